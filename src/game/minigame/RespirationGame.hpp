#pragma once
// The respiration minigame that answers a respiration failure. Until it is
// built it hands the labyrinth straight back, as the game's end would.

#include <memory>

#include "game/minigame/MiniGame.hpp"

namespace platform {
class Timer;
}

namespace game {

class RespirationGame : public MiniGame {
  public:
    static constexpr const char* GAME_TYPE = "RESPIRATION";
    RespirationGame();
    ~RespirationGame() override;
    void init() override;

  private:
    std::shared_ptr<platform::Timer> m_handBack;
};

}  // namespace game
