/*
 * Covers cutting level art into bitmap tiles and managing named layers on a stage. The TileMap
 * constructor draws the source, puts the tiles in its place under the same parent and detaches it;
 * after that, tiles are looked up by column and row and shown or hidden against a view rectangle.
 * The BaseGame tests work on static state: init() must supply the stage before layers can exist,
 * and the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/display/DisplayUtils.hpp"
#include "tessik/display/TileMap.hpp"

using namespace tessik;

namespace {

// Level art as the game gets it: a clip holding a picture of the given size.
std::shared_ptr<platform::Clip> art(int w, int h, std::uint32_t argb = 0xFFFF0000) {
    auto clip = platform::make<platform::Clip>();
    // The picture is a child of the clip, so cutting has to draw the clip's children too.
    clip->addChild(platform::make<platform::Bitmap>(platform::BitmapData::create(w, h, true, argb)));
    return clip;
}

TEST(TileMap, CutsWholeTilesInPlaceOfTheSource) {
    auto parent = platform::make<platform::Container>();
    auto before = platform::make<platform::Node>();
    parent->addChild(before);
    auto source = art(1280, 960);
    source->setPosition(50, 50);  // not carried over to the tiles
    parent->addChild(source);

    TileMap map(320, 320, source);
    EXPECT_EQ(map.numColumns(), 4);
    EXPECT_EQ(map.numRows(), 3);
    EXPECT_EQ(source->parent(), nullptr);
    // 1280 / 320 = 4 columns and 960 / 320 = 3 rows give twelve tiles. The sibling added earlier
    // keeps index 0 and the source itself is gone.
    ASSERT_EQ(parent->numChildren(), 1 + 12);
    // Column by column, each from the top.
    EXPECT_EQ(parent->getChildAt(1), map.getTile(0, 0));
    EXPECT_EQ(parent->getChildAt(2), map.getTile(0, 1));
    // With three tiles per column, a tile's index is 1 + 3 x column + row, so the second column
    // begins at 4.
    EXPECT_EQ(parent->getChildAt(4), map.getTile(1, 0));
    EXPECT_EQ(map.getTile(3, 2)->x(), 960);
    EXPECT_EQ(map.getTile(3, 2)->y(), 640);
    EXPECT_EQ(map.getTile(3, 2)->bitmapData()->getPixel32(319, 319), 0xFFFF0000u);
    // A column or row past either end yields null, so callers can probe the borders.
    EXPECT_FALSE(map.getTile(4, 0));
    EXPECT_FALSE(map.getTile(0, 3));
    EXPECT_FALSE(map.getTile(-1, 0));
}

TEST(TileMap, OnePixelWiderGetsAMostlyWhiteColumn) {
    // The art's last pixel column, x = 1280, opens a fifth column of tiles. That column is full
    // size: its x = 0 holds the art and the rest is opaque white.
    TileMap map(320, 320, art(1281, 960));
    ASSERT_EQ(map.numColumns(), 5);
    EXPECT_EQ(map.numRows(), 3);
    const auto& edge = *map.getTile(4, 1)->bitmapData();
    EXPECT_EQ(edge.width(), 320);
    EXPECT_EQ(edge.getPixel32(0, 10), 0xFFFF0000u);
    EXPECT_EQ(edge.getPixel32(1, 10), 0xFFFFFFFFu);
    EXPECT_EQ(edge.getPixel32(319, 319), 0xFFFFFFFFu);
}

TEST(TileMap, TransparentArtStaysTransparentInTheTiles) {
    TileMap map(10, 10, art(10, 10, 0x00000000));
    EXPECT_EQ(map.getTile(0, 0)->bitmapData()->getPixel32(5, 5), 0u)
        << "copied without blending onto the white";
}

// However the art is built, each tile holds what drawing the whole art gives
// at its place, and later writes to the art do not reach the tiles.
TEST(TileMap, TilesHoldWhatTheArtDraws) {
    struct Case {
        // Alters the finished art before it is cut. The lambdas capture nothing, so they convert
        // to this plain function pointer.
        const char* name;
        void (*change)(platform::Clip& clip, platform::Node& picture);
    };
    const Case cases[] = {
        {"a plain picture", [](platform::Clip&, platform::Node&) {}},
        {"a shifted picture", [](platform::Clip&, platform::Node& p) { p.setPosition(3, 2); }},
        {"a faded picture", [](platform::Clip&, platform::Node& p) { p.setAlpha(0.5); }},
        {"a tinted picture",
         [](platform::Clip&, platform::Node& p) {
             p.setColorTransform(platform::ColorTransform::tint(0x0000FF));
         }},
        {"a drawing over the picture",
         [](platform::Clip& c, platform::Node&) {
             auto square = platform::make<platform::Node>();
             square->graphics().beginFill(0x00FF00);
             square->graphics().drawRect(4, 4, 8, 8);
             square->graphics().endFill();
             c.addChild(square);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = art(20, 16);
        auto picture = source->getChildAt(0);
        // Keeps hold of the art's own pixels so that they can be overwritten once the tiles exist.
        const auto pixels = std::static_pointer_cast<platform::Bitmap>(picture)->bitmapData();
        for (int y = 0; y < 16; ++y) pixels->setPixel32(y, y, 0xFF00FFFF);  // tells the tiles apart
        c.change(*source, *picture);
        // Drawn before the cut and before the pixels are overwritten, so it records what the tiles
        // are expected to hold.
        const auto drawn = DisplayUtils::copyAsBitmap(source);
        ASSERT_NE(drawn, nullptr);

        TileMap map(10, 8, source);
        // Turns the art black after the cut. A tile that shared these pixels would change with
        // them and fail the comparison.
        pixels->fillRect(pixels->rect(), 0xFF000000);
        const platform::BitmapData& want = *drawn->bitmapData();
        // Adding the tile size less one makes the division round up: a width of 20 gives 29 / 10 =
        // 2 columns, while 21 would give 3.
        ASSERT_EQ(map.numColumns(), (want.width() + 9) / 10);
        ASSERT_EQ(map.numRows(), (want.height() + 7) / 8);
        // Each pixel is looked up in its tile: (13, 9) belongs to tile (1, 1), at (3, 1) inside
        // it.
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                ASSERT_EQ(map.getTile(x / 10, y / 8)->bitmapData()->getPixel32(x % 10, y % 8),
                          want.getPixel32(x, y))
                    << x << "," << y;
    }
}

TEST(TileMap, OnlyTilesOverlappingTheViewShow) {
    auto stageLike = platform::make<platform::Container>();
    auto background = platform::make<platform::Container>();
    stageLike->addChild(background);
    background->addChild(art(1280, 960));
    // The tiles take the art's place inside background, so moving background moves them along.
    TileMap map(320, 320, background->getChildAt(0));
    background->setPosition(-10, 0);  // the camera's shift counts

    // With the shift of -10 the first column covers -10 to 310 and the second begins exactly at
    // the view's right edge. Sharing an edge is no overlap, so it stays hidden.
    map.renderViewableTiles({0, 0, 310, 320});
    EXPECT_TRUE(map.getTile(0, 0)->visible());
    EXPECT_FALSE(map.getTile(1, 0)->visible()) << "touches the view's right edge only";
    EXPECT_FALSE(map.getTile(0, 1)->visible()) << "touches the view's bottom edge only";
    // A view starting at 311 lies just past the first column's end at 310, so only the second
    // column can show.
    map.renderViewableTiles({311, 0, 1, 1});
    EXPECT_FALSE(map.getTile(0, 0)->visible());
    EXPECT_TRUE(map.getTile(1, 0)->visible());
}

class BaseGameTest : public ::testing::Test {
  protected:
    void TearDown() override { BaseGame::reset(); }
    std::shared_ptr<platform::Stage> stage = platform::make<platform::Stage>();
};

TEST_F(BaseGameTest, NothingBeforeInit) {
    auto obj = platform::make<platform::Node>();
    auto holder = platform::make<platform::Container>();
    holder->addChild(obj);
    BaseGame::addLayer("UI");
    EXPECT_FALSE(BaseGame::getLayer("UI"));
    EXPECT_TRUE(BaseGame::clearLayer("UI").empty());
    // There is no such layer, and the object must then stay with its present parent instead of
    // being detached and lost.
    BaseGame::addToLayer(obj, "UI");
    EXPECT_EQ(obj->parent(), holder.get());
    EXPECT_EQ(BaseGame::stageHalfWidth(), 0u);
    // Works without init() and hands back the former parent.
    EXPECT_EQ(BaseGame::removeFromParent(obj), holder);
    EXPECT_EQ(obj->parent(), nullptr);
}

TEST_F(BaseGameTest, LayersStackInOrderAndKeepTheirPlace) {
    BaseGame::init(stage);
    EXPECT_EQ(BaseGame::stageHalfWidth(), 512u);
    EXPECT_EQ(BaseGame::stageHalfHeight(), 384u);
    for (const char* n : {"BackgroundColor", "Background", "Primary", "Player", "UI", "Debug"})
        BaseGame::addLayer(n);
    auto primary = BaseGame::getLayer("Primary");
    // Adding a name again keeps the existing container and its depth, so objects already on the
    // layer are not lost.
    BaseGame::addLayer("Primary");
    EXPECT_EQ(BaseGame::getLayer("Primary"), primary);
    EXPECT_EQ(stage->getChildIndex(primary.get()), 2);
    EXPECT_EQ(stage->numChildren(), 6);
}

TEST_F(BaseGameTest, ObjectsOnLayers) {
    BaseGame::init(stage);
    BaseGame::addLayer("Primary");
    auto a = platform::make<platform::Node>(), b = platform::make<platform::Node>(),
         c = platform::make<platform::Node>();
    BaseGame::addToLayer(a, "Primary");
    BaseGame::addToLayer(b, "Primary");
    BaseGame::addToLayer(c, "Primary");
    BaseGame::addToLayer(a, "Primary");  // moves to the top
    auto bottom = platform::make<platform::Node>();
    // Goes in below everything else. Together with the move of a, the order from the bottom is
    // bottom, b, c, a.
    BaseGame::addToLayerBackground(bottom, "Primary");
    auto layer = BaseGame::getLayer("Primary");
    EXPECT_EQ(layer->getChildAt(0), bottom);
    EXPECT_EQ(layer->getChildAt(3), a);

    auto elsewhere = platform::make<platform::Container>();
    auto other = platform::make<platform::Node>();
    elsewhere->addChild(other);
    // The object sits in another container, so removing it from this layer must leave it there.
    BaseGame::removeFromLayer(other, "Primary");
    EXPECT_EQ(other->parent(), elsewhere.get());

    // Returns the removed objects from bottom to top; the emptied layer itself stays in use.
    const auto cleared = BaseGame::clearLayer("Primary");
    ASSERT_EQ(cleared.size(), 4u);
    EXPECT_EQ(cleared[0], bottom);
    EXPECT_EQ(cleared[1], b);
    EXPECT_EQ(cleared[2], c);
    EXPECT_EQ(cleared[3], a);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(BaseGameTest, MovedLayerIsNotRemoved) {
    BaseGame::init(stage);
    BaseGame::addLayer("UI");
    BaseGame::addLayer("Debug");
    auto window = platform::make<platform::Container>();
    // Gives the layer a new parent, which takes it off the stage.
    window->addChild(BaseGame::getLayer("UI"));
    // A layer that no longer sits on the stage is left alone and can still be looked up by name.
    // Debug, still on the stage, is removed and forgotten.
    BaseGame::removeLayer("UI");
    EXPECT_TRUE(BaseGame::getLayer("UI"));
    BaseGame::removeLayer("Debug");
    EXPECT_FALSE(BaseGame::getLayer("Debug"));
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(BaseGameTest, MaskAndInputSwitches) {
    BaseGame::init(stage);
    BaseGame::addLayer("UI");
    auto layer = BaseGame::getLayer("UI");
    auto mask = platform::make<platform::Container>();
    BaseGame::maskLayer("UI", mask, true);
    EXPECT_EQ(layer->mask(), mask);
    EXPECT_TRUE(layer->cacheAsBitmap());
    // A mask that took mouse input could catch clicks meant for the layer.
    EXPECT_FALSE(mask->mouseEnabled());
    // Clears the layer's mask and also detaches the mask object from its parent.
    BaseGame::unmaskLayer("UI", mask);
    EXPECT_FALSE(layer->mask());
    EXPECT_EQ(mask->parent(), nullptr);
    BaseGame::disableLayer("UI");
    EXPECT_FALSE(layer->mouseChildren());
    BaseGame::enableLayer("UI");
    EXPECT_TRUE(layer->mouseChildren());
    BaseGame::safeMaskStage();
    auto frame = stage->getChildAt(stage->numChildren() - 1);
    // The frame lies on top and surrounds the stage area. Passing true tests the drawn shape: the
    // bounding box would also contain (10, 10), which lies in the frame's opening.
    EXPECT_FALSE(frame->hitTestPoint(10, 10, true));
    EXPECT_TRUE(frame->hitTestPoint(-10, 10, true));
}

}  // namespace
