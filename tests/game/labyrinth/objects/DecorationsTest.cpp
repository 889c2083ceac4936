/*
 * Checks that scenery built from level data shows the right art at the right place and takes no
 * part in movement or collision. One table drives the shared checks: each actor is built at (500,
 * 400) and completed, its position is compared with that point plus an offset, and one animation
 * pass must yield the expected label. Mirroring is tested separately, on treasures that are built
 * but not completed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/objects/Guano.hpp"
#include "game/labyrinth/objects/LevelObjects.hpp"
#include "game/labyrinth/objects/Torch.hpp"
#include "game/labyrinth/objects/Treasure.hpp"
#include "game/labyrinth/objects/Vent.hpp"

namespace game::testing {
namespace {

using Decorations = RobotWorld;

struct Shown {
    std::shared_ptr<Actor> actor;
    const char* symbol;
    double offsetX, offsetY;
    const char* label;  // the frame the animation pass shows
};

TEST_F(Decorations, ShowTheirArtAndNeitherMoveNorMeetAnything) {
    // Built ahead of the table because its expected offsets come from its own art: centred on x,
    // with the bottom on the given y. Art 20 wide and 60 high would put it at (490, 340).
    const auto torch = complete(buildFromFile<Torch>(500, 400));
    ASSERT_TRUE(torch->resource());
    const Shown cases[] = {
        {complete(buildFromFile<Treasure>(500, 400)), "Treasure_Res", -24, -38, "Idle"},
        {complete(buildFromFile<Vent>(500, 400, {{"isVertical", true}})), "VentVertical_Res", 0, 0, "1"},
        {complete(buildFromFile<Vent>(500, 400, {{"isVertical", false}})), "VentHorizontal_Res", 0, 0, "1"},
        {complete(buildFromFile<Guano>(500, 400)), "Guano_Res", 0, 0, "1"},
        {torch, "Torch_Res", -torch->resource()->width() / 2, -torch->resource()->height(), "1"},
    };
    auto robot = makePlayer(2);
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.symbol);
        ASSERT_TRUE(c.actor->resource());
        EXPECT_EQ(c.actor->resource()->symbolName(), c.symbol);
        EXPECT_EQ(c.actor->getX(), 500 + c.offsetX);
        EXPECT_EQ(c.actor->getY(), 400 + c.offsetY);
        EXPECT_TRUE(c.actor->isUpdatable() && c.actor->isAnimatable());
        EXPECT_FALSE(c.actor->isMovable() || c.actor->isCollidable());
        // The label is read after this pass, since it is the pass that selects the frame.
        c.actor->doAnimation(0);
        EXPECT_EQ(c.actor->lastActionLabel(), c.label);
    }
    // A vent without its property has nothing to show.
    EXPECT_FALSE(complete(buildFromFile<Vent>(500, 400))->hasAsset());
}

TEST_F(Decorations, TreasureMirrorsOnlyWhenAsked) {
    const auto plain = buildFromFile<Treasure>(0, 0, {{"horzFlip", false}});
    const auto mirrored = buildFromFile<Treasure>(0, 0, {{"horzFlip", true}});
    EXPECT_EQ(plain->resource()->scaleX(), 1);
    EXPECT_EQ(mirrored->resource()->scaleX(), -1);
    EXPECT_TRUE(mirrored->horzFlip());
}

}  // namespace
}  // namespace game::testing
