#pragma once
// The vault lock of the current level: two wheels of word parts to set so that
// they complete a spoken sentence. Until the wheels are built the lock opens
// over the paused labyrinth and counts as solved: 2500 ms later it hands the
// level's progression and password on and goes back to the map, as a solved
// lock does, so a player can go on through the levels.

#include <memory>

#include "platform/Container.hpp"
#include "platform/Timer.hpp"

namespace game {

class Game;

class LiteracyGame : public platform::Container {
  public:
    // Built by the level's vault for the level being built.
    explicit LiteracyGame(Game& game);

    // Opens the lock: the labyrinth pauses beneath it.
    void showLiteracyGame();
    // Starts the vault tutorial unless the wheels already show the answer.
    void viewTutorial() {}

    int level() const { return m_level; }
    bool isShown() const { return m_isShown; }

    static constexpr double HAND_BACK_MS = 2500;
    // The level progression of a solved lock: the highest unlocked level gets
    // this level's password on the HUD and rises 1 -> 3 -> 5 -> 6.
    void winPrize();
    // Closes the lock, resumes the labyrinth and returns to the map, completed.
    void returnToGame();

  private:
    Game& m_baseGame;
    std::shared_ptr<platform::Timer> m_handBackTimer;
    int m_level = 0;
    bool m_isShown = false;
};

}  // namespace game
