/*
 * Tests each pair of actors in a cell once, after dropping those that are hidden or not collidable
 * and pairs the game has no use for.
 */
#include "game/core/QuarnelDovetCollisionGrid.hpp"

namespace game {

namespace {

bool takesPart(const Actor* a) { return a && a->isCollidable() && a->visible(); }

bool pairIsTested(const Actor& a, const Actor& b) {
    if (a.isPlayer() || b.isPlayer()) return true;
    const bool vampire = a.isVampire() || b.isVampire();
    const bool repellent = a.isTearGas() || b.isTearGas() || a.isLightBeam() || b.isLightBeam();
    return vampire && repellent;
}

}  // namespace

void QuarnelDovetCollisionGrid::performCollisions(Cell& cell) {
    // Reactions may change what the grid holds; walk the cell as it was.
    const Cell objects = cell;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Actor* a = objects[i];
        if (!takesPart(a)) continue;
        // Starting at i + 1 gives three objects the pairs 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            Actor* b = objects[j];
            // Checked again for each pair, since an earlier reaction may have hidden b.
            if (b == a || !takesPart(b)) continue;
            if (pairIsTested(*a, *b)) a->checkCollision(*b);
        }
    }
}

}  // namespace game
