#pragma once
// The host of the synthesis minigames: the recipe menu, the recipe games, the
// automatic synthesis and the respiration game. Never displayed itself.

#include <string>

#include "platform/Container.hpp"

namespace game {

class SynthesisGame : public platform::Container {
public:
    SynthesisGame() { setPosition(0, 0); }
    bool hasSynthGameStarted() const { return m_hasStarted; }
    std::string getGameType() const { return "NULL"; }

private:
    bool m_hasStarted = false;
};

}  // namespace game
