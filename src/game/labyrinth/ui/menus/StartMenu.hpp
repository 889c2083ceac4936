#pragma once
// The title screen with its Play and Credits buttons and the title music. It
// stays on the stage for the whole run and is empty while not shown.

#include <memory>

#include "platform/Clip.hpp"
#include "platform/Container.hpp"

namespace game {

class Game;

class StartMenu : public platform::Container {
public:
    explicit StartMenu(Game& game);
    void showMenu();
    void hideMenu();
    bool isShown() const { return m_isShown; }

private:
    Game& m_game;
    std::shared_ptr<platform::Clip> m_art;
    bool m_isShown = false;
};

}  // namespace game
