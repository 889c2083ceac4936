#pragma once
// The labyrinth's collision grid: the engine grid with the game's pair rule.
// Only pairs that involve the robot, or a vampire with a tear-gas cloud or a
// light beam, are ever tested; everything else in a cell is left alone.

#include "game/labyrinth/Actor.hpp"
#include "tessik/collision/CollisionGrid.hpp"

namespace game {

class QuarnelDovetCollisionGrid : public tessik::CollisionGrid<Actor> {
public:
    explicit QuarnelDovetCollisionGrid(int levelWidth = 100, int levelHeight = 100, int cellWidth = 100,
                                       int cellHeight = 100)
        : tessik::CollisionGrid<Actor>(levelWidth, levelHeight, cellWidth, cellHeight) {}

protected:
    void performCollisions(Cell& cell) override;
};

}  // namespace game
