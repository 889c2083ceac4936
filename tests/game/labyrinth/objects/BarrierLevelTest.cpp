// Bridges and flimsy walls as a real level file builds them: their art, their
// place in the controller's lists and the barrier lines the walls lay.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/core/BootedGame.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/objects/Bridge.hpp"
#include "game/labyrinth/objects/FlimsyWall.hpp"
#include "tessik/content/elements/LevelVector.hpp"

namespace game::test {
namespace {

class BarrierLevel : public BootedGame {
  protected:
    // The cast picks the objects by their real type from everything the level made, so objects of
    // classes derived from T are returned too.
    template <class T>
    static std::vector<std::shared_ptr<T>> all() {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& a : Actor::ENTITIES)
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
        return out;
    }

    // Pointers are compared, so this asks for the very same object and not for an equal one.
    static bool in(const std::vector<std::shared_ptr<Actor>>& list, const std::shared_ptr<Actor>& a) {
        return std::find(list.begin(), list.end(), a) != list.end();
    }

    // A wall without its line gives null here, which counts as not listed and fails the check
    // without a crash.
    static bool listed(const std::shared_ptr<tessik::LevelVector>& v) {
        return v && std::find(Game::s_vectorMapAr.begin(), Game::s_vectorMapAr.end(), v) !=
                        Game::s_vectorMapAr.end();
    }
};

TEST_F(BarrierLevel, ALavaLevelBuildsItsBridgesAndWallsFromTheFile) {
    startOnMap();
    game().unloadLevel();
    game().loadLevel(9, false);
    // The level loads over several frames, so the test waits until both the map and the robot
    // exist and gives up after 300.
    ASSERT_TRUE(runUntil([] { return Global::tileMap && Game::s_player; }, 300));
    runFrames(2);

    const auto walls = all<FlimsyWall>();
    const auto bridges = all<Bridge>();
    // Without these two checks a file that built nothing would pass, since the loops below would
    // have nothing to test.
    ASSERT_FALSE(walls.empty());
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(Game::s_vectorMapAr.size(), 2 * walls.size()) << "two lines per wall, none for whole bridges";
    for (const auto& w : walls) {
        ASSERT_TRUE(w->resource());
        EXPECT_EQ(w->resource()->symbolName(),
                  w->isVertical() ? "VertFlimsyWallLava_Res" : "HorzFlimsyWallLava_Res");
        EXPECT_TRUE(listed(w->firstSegment()) && listed(w->secondSegment()));
        EXPECT_TRUE(in(game().collideList(), w) && in(game().updateList(), w));
        // Walls and bridges take contacts and updates but never change place, so they must stay
        // out of the movement pass.
        EXPECT_FALSE(in(game().moveList(), w));
    }
    for (const auto& b : bridges) {
        ASSERT_TRUE(b->resource());
        EXPECT_EQ(b->resource()->symbolName(), b->isVertical() ? "Bridge_Res" : "BridgeH_Res");
        EXPECT_FALSE(b->m_bridgeCollapsed);
        EXPECT_TRUE(in(game().collideList(), b) && in(game().updateList(), b));
        EXPECT_FALSE(in(game().moveList(), b));
    }

    game().unloadLevel();
    // The barrier lines sit in a static list, which would outlive the level if unloading did not
    // empty it.
    EXPECT_TRUE(Game::s_vectorMapAr.empty());
}

}  // namespace
}  // namespace game::test
