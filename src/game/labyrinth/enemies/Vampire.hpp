#pragma once
// A vampire that walks its patrol route and chases the robot; tear gas and light drive it off.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/labyrinth/Actor.hpp"

namespace game {

class VampPatrolPoint;

class Vampire : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.enemies.Vampire";
    bool isVampire() const override { return true; }
    void levelObjectCreated();
    bool canPatrol = false;
    std::uint32_t patrolId = 99;

    // Takes a point of its route, shifted by half its art so the vampire's
    // centre walks the route; kept in sequence order when it may patrol.
    void addPatrolPoint(const std::shared_ptr<VampPatrolPoint>& point);
    const std::vector<std::shared_ptr<VampPatrolPoint>>& patrolPoints() const { return m_patrolPoints; }
    bool isPatrolling() const { return m_isPatrolling; }

  private:
    std::vector<std::shared_ptr<VampPatrolPoint>> m_patrolPoints;
    bool m_isPatrolling = false;
};

}  // namespace game
