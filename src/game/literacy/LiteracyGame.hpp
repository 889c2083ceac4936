#pragma once
// The vault lock of the current level: two wheels of word parts to set so that
// they complete a spoken sentence. Until the lock itself is built this is the
// part the vault reaches: one lock per level, and its opening over the paused
// labyrinth.

#include "platform/Container.hpp"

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

  private:
    Game& m_baseGame;
    int m_level = 0;
    bool m_isShown = false;
};

}  // namespace game
