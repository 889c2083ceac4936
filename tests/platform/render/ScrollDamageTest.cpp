#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "support/RendererPair.hpp"
#include "support/Shapes.hpp"

using namespace platform;

namespace {

using testsupport::differingPixels;
using testsupport::filledBox;
using testsupport::softDisc;

constexpr int TILE = 256;
// The view, as the game's window shows the level: the stage round it is
// covered by the HUD's panels.
constexpr double VIEW_X = 100, VIEW_Y = 80, VIEW_W = 704, VIEW_H = 560;

// A tile of a level's art: opaque, but for a few holes where what lies
// beneath shows through when `holes` is set.
std::shared_ptr<Bitmap> tile(int column, int row, bool holes) {
    const std::uint32_t colour = 0xFF000000u | (0x30 + column * 40) << 16 | (0x50 + row * 50) << 8 | 0x70;
    auto data = BitmapData::create(TILE, TILE, true, colour);
    for (int y = 0; y < TILE; y += 16) data->fillRect({0, double(y), double(TILE), 2}, 0xFF202020);
    if (holes) {
        data->fillRect({40, 60, 12, 9}, 0x00000000);
        data->fillRect({150, 170, 30, 20}, 0x80FFFFFF);
    }
    auto b = make<Bitmap>(data);
    b->setPosition(column * TILE, row * TILE);
    return b;
}

std::shared_ptr<BitmapData> starfield(int w, int h) {
    auto data = BitmapData::create(w, h, false, 0xFF081020);
    for (int i = 0; i < 400; ++i) data->setPixel32((i * 97) % w, (i * 57) % h, 0xFFE0E0FF);
    return data;
}

// How one scene moves a frame, and what a frame of it may cost.
struct ScrollCase {
    friend void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    double worldX, worldY;          // the world's move each frame
    double farX, farY;              // the far layer's move each frame
    bool overlay;                   // still content over the view, as a HUD puts there
    double maxRepainted;            // share of the stage painted again a frame, at most
    double minShifted, maxShifted;  // share of the stage moved with the view
};

// A labyrinth as the game shows it: a far layer, the level's tiles and its
// things on a world container the camera moves, a thing moving on its own,
// and the HUD's panels and plates over all of it. Two renderers watch it:
// one paints again only what changed (moving the pixels of the view with
// the world), the other everything, every frame.
class ScrollScene {
  protected:
    void build(bool withOverlay) {
        stage->addChild(make<Bitmap>(starfield(STAGE_WIDTH, STAGE_HEIGHT)));
        far = make<Container>();
        far->setPosition(VIEW_X, VIEW_Y);
        for (int i = 0; i < 6; ++i)
            far->addChild(softDisc(60 + i * 130, 90 + (i % 3) * 170, 36, 0x40A0FF, 0.8));
        stage->addChild(far);
        world = make<Container>();
        world->setPosition(VIEW_X - 40, VIEW_Y - 30);
        stage->addChild(world);
        // The level ends left of the view's right side, where the far layer shows.
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 3; ++r) world->addChild(tile(c, r, (c + r) % 2 == 0));
        for (int i = 0; i < 8; ++i)
            world->addChild(softDisc(90 + i * 55.0, 120 + (i % 4) * 110.0, 18 + i % 3 * 4, 0xE0C040, 1));
        auto gold = make<TextField>();
        gold->setPosition(300, 250);
        gold->setWidth(120);
        gold->setHeight(30);
        gold->setText("Vault");
        world->addChild(gold);
        walker = softDisc(400, 330, 22, 0xC03030, 1);
        world->addChild(walker);
        // The HUD: panels round the view, plates and text on them.
        stage->addChild(filledBox(0, 0, STAGE_WIDTH, VIEW_Y, 0x304050));
        stage->addChild(filledBox(0, VIEW_Y, VIEW_X, STAGE_HEIGHT - VIEW_Y, 0x304050));
        stage->addChild(filledBox(VIEW_X + VIEW_W, VIEW_Y, STAGE_WIDTH - VIEW_X - VIEW_W,
                                  STAGE_HEIGHT - VIEW_Y, 0x304050));
        stage->addChild(filledBox(VIEW_X, VIEW_Y + VIEW_H, VIEW_W, STAGE_HEIGHT - VIEW_Y - VIEW_H, 0x304050));
        stage->addChild(softDisc(880, 200, 40, 0x80C080, 0.9));
        label = make<TextField>();
        label->setPosition(840, 300);
        label->setWidth(160);
        label->setHeight(30);
        label->setText("Gold 0 / 48");
        stage->addChild(label);
        overlay = softDisc(VIEW_X + 200, VIEW_Y + 180, 30, 0xFFFFFF, 0.5);
        overlay->setVisible(withOverlay);
        stage->addChild(overlay);
        // A frame round the stage over everything, as the HUD's border is.
        auto border = make<Shape>();
        border->graphics().beginFill(0x3A2A1A);
        border->graphics().drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
        border->graphics().drawRect(6, 6, STAGE_WIDTH - 12, STAGE_HEIGHT - 12);
        border->graphics().endFill();
        stage->addChild(border);
    }

    void frame(const std::string& what) { pair.frame(*stage, what); }

    std::shared_ptr<Stage> stage = make<Stage>();
    std::shared_ptr<Container> far, world;
    std::shared_ptr<Shape> walker, overlay;
    std::shared_ptr<TextField> label;
    testsupport::RendererPair pair;
    Renderer& damaged = pair.damaged;
    Renderer& everything = pair.everything;
};

class ScrollDamageTest : public ::testing::TestWithParam<ScrollCase>, protected ScrollScene {
  protected:
    void SetUp() override { build(GetParam().overlay); }
};

TEST_P(ScrollDamageTest, AScrollingViewPaintsWhatPaintingEverythingPaintsAndLittleElse) {
    const ScrollCase& c = GetParam();
    for (const char* what : {"the first frame", "a still frame: the pictures are made", "a still frame"})
        frame(what);
    double repainted = 0, shifted = 0;
    constexpr int FRAMES = 6;
    for (int f = 0; f < FRAMES; ++f) {
        world->setPosition(world->x() + c.worldX, world->y() + c.worldY);
        far->setPosition(far->x() + c.farX, far->y() + c.farY);
        // The thing walks against the world's move, half a step.
        walker->setX(walker->x() + (f % 2 ? 3 : -2));
        damaged.takeChangedBox();
        frame(std::string(c.name) + ", frame " + std::to_string(f));
        // A window copies the changed box: the moved pixels are in it.
        const std::optional<Rect> changed = damaged.takeChangedBox();
        const double changedShare =
            changed ? changed->width * changed->height / (STAGE_WIDTH * STAGE_HEIGHT) : 0;
        EXPECT_GE(changedShare, damaged.lastShifted()) << c.name << ", frame " << f;
        repainted = std::max(repainted, damaged.lastRepainted());
        shifted += damaged.lastShifted() / FRAMES;
    }
    EXPECT_LE(repainted, c.maxRepainted) << c.name;
    EXPECT_GE(shifted, c.minShifted) << c.name;
    EXPECT_LE(shifted, c.maxShifted) << c.name;
    // Then the world holds still: its pixels stay, only the walker is painted
    // (once what was drawn directly while it moved is kept again).
    frame(std::string(c.name) + ", the view holding still");
    EXPECT_EQ(damaged.lastShifted(), 0) << c.name;
    walker->setX(walker->x() + 1);
    frame(std::string(c.name) + ", the walker alone moving");
    EXPECT_EQ(damaged.lastShifted(), 0) << c.name;
    EXPECT_LT(damaged.lastRepainted(), 0.03) << c.name;
}

// The view is half the stage: a frame that moves it paints again the strip
// that comes into view, the walker and what shows through the tiles' holes,
// at both its boxes, counted in blocks of 8 pixels: a sixteenth of the stage
// or a little more (in blocks of 16, the strip of a few pixels took in 16 or
// 32, and a frame about a tenth).
const ScrollCase SCROLLS[] = {
    {"across", -4, 0, 0, 0, false, 0.06, 0.25, 0.40},
    {"down", 0, 4, 0, 0, false, 0.06, 0.25, 0.40},
    {"both ways", 6, -5, 0, 0, false, 0.06, 0.25, 0.40},
    {"under a still overlay", -4, 4, 0, 0, true, 0.07, 0.25, 0.40},
    {"over a far layer moving at half the rate", -4, -4, -2, -2, false, 0.08, 0.25, 0.40},
    // Moved by fractions the kept pictures do not fit: everything that moved
    // is painted again, as before.
    {"by a fraction of a pixel", -2.5, 0, 0, 0, false, 1, 0, 0},
    // Nothing of the view is left to keep.
    {"further than the stage", -1100, 0, 0, 0, false, 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Scrolls, ScrollDamageTest, ::testing::ValuesIn(SCROLLS),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

class ScrollWanderTest : public ::testing::Test, protected ScrollScene {
  protected:
    void SetUp() override { build(true); }
};

// Every kind of change at once, in no planned order: the view steps by whole
// pixels, by fractions and far, the far layer at a rate of its own, things
// come, go, fade and change places, a tile's pixels and the HUD's text
// change, a masked thing moves with the world; every frame is what
// painting everything paints.
TEST_F(ScrollWanderTest, EveryFrameOfARandomWalkIsWhatPaintingEverythingPaints) {
    auto masked = filledBox(200, 200, 90, 60, 0x20C0A0);
    auto mask = softDisc(240, 230, 30, 0x000000, 1);
    world->addChild(masked);
    world->addChild(mask);
    masked->setMask(mask);
    for (const char* what : {"the first frame", "a still frame", "a still frame"}) frame(what);
    std::mt19937 random(2026);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int tiles = 6;
    int shifted = 0;
    for (int f = 0; f < 40; ++f) {
        const int kind = pick(10);
        const double dx = kind < 6         ? pick(13) - 6
                          : kind < 8       ? (pick(9) - 4) * 0.75
                          : kind < 9       ? 0
                          : world->x() > 0 ? -300
                                           : 300;
        const double dy = kind < 6 ? pick(13) - 6 : kind < 8 ? (pick(5) - 2) * 0.5 : 0;
        // A step by a fraction is taken back by the next step by whole pixels,
        // as a camera that rounds would do.
        const bool whole = dx == std::floor(dx) && dy == std::floor(dy);
        world->setPosition(whole ? std::round(world->x()) + dx : world->x() + dx,
                           whole ? std::round(world->y()) + dy : world->y() + dy);
        far->setPosition(far->x() + std::round(dx / 2), far->y() + std::round(dy / 2));
        walker->setX(walker->x() + pick(7) - 3);
        switch (pick(8)) {
            case 0:
                world->addChild(softDisc(50 + pick(400), 50 + pick(600), 10 + pick(20), 0xA0A0FF, 1));
                break;
            case 1:
                if (world->numChildren() > tiles + 4)
                    world->removeChildAt(tiles + pick(world->numChildren() - tiles - 3));
                break;
            case 2:
                world->getChildAt(tiles + pick(world->numChildren() - tiles))->setAlpha(0.3 + pick(7) * 0.1);
                break;
            case 3:
                world->setChildIndex(world->getChildAt(pick(world->numChildren())).get(),
                                     pick(world->numChildren()));
                break;
            case 4:
                overlay->setVisible(!overlay->visible());
                break;
            case 5: {
                auto tilePicture = static_cast<Bitmap*>(world->getChildAt(pick(tiles)).get());
                tilePicture->bitmapData()->fillRect({double(pick(200)), double(pick(200)), 20, 12},
                                                    pick(2) ? 0x00000000 : 0xFFC02020);
                break;
            }
            case 6:
                label->setText("Gold " + std::to_string(f) + " / 48");
                break;
            default:
                break;
        }
        frame("step " + std::to_string(f));
        shifted += damaged.lastShifted() > 0;
    }
    EXPECT_GT(shifted, 10) << "most whole-pixel steps move the view's pixels";
}

}  // namespace

namespace {

// Where the view's edge runs along a tile on whole pixels, with the still far
// layer beside it (a level's left edge), a frame paints again only the strip
// the tile uncovers: a picture on whole pixels touches its own pixels and no
// column beside them, so the far layer there is no damage.
TEST(ScrollEdgeTest, ATileOnWholePixelsMovesWithoutAColumnOfTheFarLayerBesideIt) {
    auto stage = make<Stage>();
    stage->addChild(make<Bitmap>(starfield(STAGE_WIDTH, STAGE_HEIGHT)));
    auto world = make<Container>();
    // Off the blocks of damage on both axes, as the game's camera puts it.
    world->setPosition(228, 300);
    world->addChild(tile(0, 0, false));
    stage->addChild(world);
    testsupport::RendererPair pair;
    pair.frame(*stage, "the first frame");
    // The strip the tile uncovers below it, in blocks of 8 pixels: two rows
    // of blocks at most, over the tile's width and a block.
    constexpr double STRIP = 2.0 * 8 * (TILE + 8);
    for (int f = 0; f < 8; ++f) {
        world->setY(world->y() - 4);
        pair.frame(*stage, "frame " + std::to_string(f));
        EXPECT_GT(pair.damaged.lastShifted(), 0) << "frame " << f;
        EXPECT_LE(pair.damaged.lastRepainted() * STAGE_WIDTH * STAGE_HEIGHT, STRIP) << "frame " << f;
    }
}

}  // namespace
