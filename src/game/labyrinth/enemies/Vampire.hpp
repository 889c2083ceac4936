#pragma once
// A vampire that walks its patrol route and chases the robot; tear gas and light drive it off.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/labyrinth/Actor.hpp"
#include "tessik/geom/Vector2.hpp"

namespace game {

class VampPatrolPoint;

class Vampire : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.enemies.Vampire";
    static constexpr const char* ART = "Vampire_Res";
    static constexpr std::uint32_t IDLE_STATE = 0;
    static constexpr std::uint32_t FLEEING_STATE = 1;
    static constexpr std::uint32_t RETURNING_STATE = 2;
    static constexpr std::uint32_t PATROLLING_STATE = 3;
    static constexpr int FLEE_TIME = 100;
    static constexpr double VAMPIRE_SPEED = 1;
    static constexpr int SFX_COOLDOWN = 2000;
    // Squared pixels between the robot and a vampire within which it hisses.
    static constexpr int HISS_RANGE_SQUARED = 10000;
    static constexpr const char* DIE_TEXT_KEY = "TMAZE_DIE_VAMPIRE";

    Vampire();
    bool isVampire() const override { return true; }
    void levelObjectCreated();
    bool canPatrol = false;
    std::uint32_t patrolId = 99;

    // Takes a point of its route, shifted by half its art so the vampire's
    // centre walks the route; kept in sequence order when it may patrol.
    void addPatrolPoint(const std::shared_ptr<VampPatrolPoint>& point);
    const std::vector<std::shared_ptr<VampPatrolPoint>>& patrolPoints() const { return m_patrolPoints; }
    bool isPatrolling() const { return m_currentState == PATROLLING_STATE; }

    void objectComplete() override;
    void collideWith(Actor& other) override;
    void reset() override;

    bool isFleeing() const { return m_currentState == FLEEING_STATE || m_currentState == RETURNING_STATE; }
    bool isTrapped() const { return m_isTrapped; }
    std::uint32_t currentState() const { return m_currentState; }
    int fleeTimer() const { return m_fleeTimer; }
    const tessik::Vector2& originalPosition() const { return m_originalPosition; }
    std::size_t currentPatrolIndex() const { return m_currentPatrolIndex; }
    bool isMovingForward() const { return m_isMovingForward; }

    // The hiss countdown that all vampires share.
    static int sfxTimer() { return sm_sfx_timer; }
    static void resetStatics() { sm_sfx_timer = -1; }

  protected:
    void update(double dt) override;
    bool move() override;
    // True when the collision picture is solid at the middle of any edge of the box.
    bool isTouchingWall() const;

  private:
    void steerHome();
    void nextPatrolPoint();
    tessik::Vector2 distanceTo(const VampPatrolPoint& point) const;
    void forgetClosest();

    static inline int sm_sfx_timer = -1;

    std::uint32_t m_currentState = IDLE_STATE;
    int m_fleeTimer = FLEE_TIME;
    tessik::Vector2 m_originalPosition;
    bool m_isTrapped = false;
    std::vector<std::shared_ptr<VampPatrolPoint>> m_patrolPoints;
    std::size_t m_currentPatrolIndex = 0;
    bool m_isMovingForward = true;
    tessik::Vector2 m_closestPos;
};

}  // namespace game
