#pragma once
// A pooled glucose cube that the robot throws to lure bats away. Five are made
// when the controller is built and reused; a cube is free while inactive. It
// flies toward its target, lands there or at the first wall, and rests for a
// while; the first bat that reaches it cuts its rest short.

#include <memory>

#include "game/labyrinth/Actor.hpp"

namespace platform {
class Timer;
}

namespace game {

class Glucose : public Actor {
  public:
    static constexpr double GLUCOSE_SPEED = 6;
    static constexpr double ORIG_POS_OFFSET = 12;
    static constexpr double LONG_DEATH_TIME = 4167;
    static constexpr double DEATH_TIME = 833;
    static constexpr double OFFSET_X = -8;
    static constexpr double OFFSET_Y = 8;
    static constexpr const char* ART = "Food_Res";

    Glucose();
    ~Glucose() override;

    void fire(const tessik::Vector2& drawnPoint, const tessik::Vector2& worldPoint,
              const tessik::Vector2& target);
    bool isAtDestination() const { return m_isAtDestination; }
    bool isResting() const { return m_isDying; }
    const std::shared_ptr<platform::Timer>& deathTimer() const { return m_deathTimer; }
    void collideWith(Actor& other) override { (void)other; }
    void triggerDeath();
    // Takes the cube out of play: off its layer, out of the camera list, its
    // timer stopped, inactive.
    virtual void retire();

  protected:
    bool move() override;

  private:
    void land(double restMs);
    void endOfLife();
    bool edgeInWall() const;

    std::shared_ptr<platform::Timer> m_deathTimer;
    bool m_isDying = false;
    tessik::Vector2 m_destinationPos;
    tessik::Vector2 m_closestPos;
    bool m_isAtDestination = false;
};

}  // namespace game
