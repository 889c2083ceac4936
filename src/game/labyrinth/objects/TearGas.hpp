#pragma once
// A pooled tear-gas cloud that the robot sprays to drive vampires off. Five are
// made when the controller is built and reused; a cloud is free while inactive.
// Fired along the robot's facing, it drifts at most 55 pixels, stops at walls,
// fades and leaves the screen about three seconds after it was sprayed.

#include <cstdint>
#include <memory>

#include "game/labyrinth/Actor.hpp"

namespace platform {
class Timer;
}

namespace game {

class TearGas : public Actor {
  public:
    static constexpr double OFFSET_X = -18;
    static constexpr double OFFSET_Y = -16;
    static constexpr double TEAR_GAS_SPEED = 4;
    static constexpr int TEAR_GAS_RANGE = 55;
    static constexpr double BEGIN_FADE_TIME = 2708;
    static constexpr double LIFE_TIME = 3125;
    static constexpr const char* ART = "TearGas_Res";

    TearGas();
    ~TearGas() override;
    bool isTearGas() const override { return true; }

    void fire(const tessik::Vector2& drawnPoint, const tessik::Vector2& worldPoint, std::uint32_t direction);
    std::uint32_t firedDirection() const { return m_firedDirection; }
    const tessik::Vector2& startPoint() const { return m_startPoint; }
    // Takes the cloud out of play: off its layer, out of the camera list, timers
    // stopped, inactive.
    virtual void retire();

  protected:
    void update(double dt) override;
    void progressiveAnimation() override;

  private:
    bool wallAhead() const;
    void onFade();
    void holdStill();

    std::uint32_t m_firedDirection = DIRECTION_NONE;
    tessik::Vector2 m_startPoint;
    std::shared_ptr<platform::Timer> m_fadeTimer;
    std::shared_ptr<platform::Timer> m_lifeTimer;
};

}  // namespace game
