#pragma once
// The credits screen: scrolling text blocks over cross-fading slides, loaded
// each time it is shown. Empty while not shown.

#include "platform/Container.hpp"

namespace game {

class Game;

class Credits : public platform::Container {
public:
    explicit Credits(Game& game) : m_game(game) {}

private:
    [[maybe_unused]] Game& m_game;
};

}  // namespace game
