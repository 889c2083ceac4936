#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/RasterCache.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Memory.hpp"
#include "support/RendererPair.hpp"
#include "support/Shapes.hpp"

using namespace platform;

namespace {

int largestDifference(const BitmapData& a, const BitmapData& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift : {24, 16, 8, 0})
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                 static_cast<int>((q >> shift) & 0xFF)));
        }
    return worst;
}

// A drawing kept as a picture, and the most its picture may hold for each
// byte of its pixels (0: no bound): a drawing of flat colours keeps little
// more than the soft edges between them.
struct KeptDrawing {
    const char* name;
    void (*draw)(Graphics&);
    double heldShare;
};

const KeptDrawing KEPT_DRAWINGS[] = {
    {"OutlinedPlate",
     [](Graphics& g) {
         g.lineStyle(3, 0x203040);
         g.beginFill(0xC08040);
         g.drawRect(0, 0, 600, 300);
         g.endFill();
     },
     0.125},
    {"Disc",
     [](Graphics& g) {
         g.beginFill(0x2080C0);
         g.drawCircle(180, 180, 180);
         g.endFill();
     },
     0.125},
    {"RingsOfColour",
     [](Graphics& g) {
         for (int i = 0; i < 6; ++i) {
             g.beginFill(0x301020u * static_cast<std::uint32_t>(i + 1) & 0xFFFFFF);
             g.drawCircle(200, 150, 150 - i * 22);
             g.endFill();
         }
     },
     0.5},
    // A soft plate (a backdrop at nine tenths): its inside is one colour too.
    {"SoftPlate",
     [](Graphics& g) {
         g.beginFill(0x0E1822, 0.9);
         g.drawRect(0.25, 0.5, 600, 300);
         g.endFill();
     },
     0.125},
    // Stripes narrower than a solid run: every pixel is kept.
    {"NarrowStripes",
     [](Graphics& g) {
         for (int i = 0; i < 100; ++i) {
             g.beginFill(i % 2 ? 0x40A040 : 0xA04040);
             g.drawRect(i * 4, 0, 4, 200);
             g.endFill();
         }
     },
     0},
};

class KeptDrawingTest : public ::testing::TestWithParam<KeptDrawing> {};

// Most of a flat drawing's pixels are stretches of one colour: its picture
// keeps the colour of each stretch, not its pixels, and paints the same
// whether shown whole, in part, moved, or through Cairo under a mask.
TEST_P(KeptDrawingTest, KeepsStretchesOfOneColourAsTheColourAndPaintsTheSame) {
    const KeptDrawing& c = GetParam();
    auto stage = make<Stage>();
    for (int i = 0; i < 8; ++i) stage->addChild(testsupport::filledBox(i * 128, 0, 64, 768, 0x808080));
    // Something small moving over part of it paints the picture again there only.
    auto spot = testsupport::filledBox(300, 200, 20, 20, 0x000000, 0.5);
    stage->addChild(spot);

    testsupport::RendererPair pair;
    BitmapData fresh(STAGE_WIDTH, STAGE_HEIGHT, false, 0);
    const auto frame = [&](const std::string& when) {
        pair.frame(*stage, when);
        renderStage(*stage, fresh);
        // Blending a drawing's fills into its own picture first rounds a little differently.
        EXPECT_LE(largestDifference(pair.damaged.image(), fresh), 2) << when;
    };
    frame("before the drawing");
    const std::size_t without = pair.damaged.keptPictureBytes();
    auto drawing = make<Shape>();
    c.draw(drawing->graphics());
    drawing->setPosition(150, 120);
    stage->addChildAt(drawing, stage->numChildren() - 1);
    frame("first frame");
    frame("second frame, from the picture");
    const Rect box = drawing->getBounds(stage.get());
    const double pixelBytes = box.width * box.height * 4;
    if (c.heldShare > 0) {
        EXPECT_LT(static_cast<double>(pair.damaged.keptPictureBytes() - without), pixelBytes * c.heldShare)
            << "a drawing of " << box.width << " x " << box.height;
    }
    spot->setX(340);
    frame("a spot moved over part of it");
    drawing->setPosition(170, 101);
    frame("moved by whole pixels");
    auto mask = testsupport::filledBox(200, 150, 300, 120, 0x000000);
    stage->addChild(mask);
    drawing->setMask(mask);
    frame("under a mask");
    frame("under a mask, again");
}

INSTANTIATE_TEST_SUITE_P(Drawings, KeptDrawingTest, ::testing::ValuesIn(KEPT_DRAWINGS),
                         [](const auto& info) { return std::string(info.param.name); });

// Shapes taken off the stage a while, hidden or out of its tree, keep their
// pictures for when they come back, as many as the bound on such pictures
// holds; beyond it, those visited least lately are made again.
struct AwayCase {
    const char* name;
    int shapes;
    bool detached;           // out of the stage's tree rather than hidden
    bool takenDown = false;  // a scene is taken down while they are away
};

const AwayCase AWAY_CASES[] = {
    {"HiddenWithinTheBound", 4, false},
    {"DetachedWithinTheBound", 4, true},
    {"HiddenBeyondTheBound", 10, false},
    {"DetachedBeyondTheBound", 10, true},
    // Nodes that outlive a scene taken down are not awaited any more.
    {"HiddenOverATakeDown", 4, false, true},
    {"DetachedOverATakeDown", 4, true, true},
};

void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name;
}

class AwayTest : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwayTest, ShapesBackFromAwayFindTheirPicturesWithinTheBound) {
    const AwayCase& c = GetParam();
    auto stage = make<Stage>();
    auto layer = make<Container>();
    stage->addChild(layer);
    // Stripes too narrow to keep as colours: each picture holds all its pixels.
    std::vector<std::shared_ptr<Shape>> shapes;
    for (int i = 0; i < c.shapes; ++i) {
        auto s = make<Shape>();
        for (int k = 0; k < 100; ++k) {
            s->graphics().beginFill(k % 2 ? 0x40A040 : 0xA04040 + static_cast<std::uint32_t>(i));
            s->graphics().drawRect(k * 4, 0, 4, 380);
            s->graphics().endFill();
        }
        s->setPosition(20 + 60 * i, 20 + 30 * i);
        layer->addChild(s);
        shapes.push_back(s);
    }
    // Something else changes every frame, so that every frame is drawn.
    auto ticker = testsupport::filledBox(10, 740, 10, 10, 0x206020);
    stage->addChild(ticker);
    testsupport::RendererPair pair;
    auto frame = [&](const std::string& what) {
        ticker->setX(ticker->x() + 1);
        pair.frame(*stage, what);
    };
    frame("all shown");
    const std::size_t each = pair.damaged.keptPictureBytes() / static_cast<std::size_t>(c.shapes);
    const std::size_t fitting =
        c.takenDown ? 0 : std::min<std::size_t>(RasterCache::MAX_PARKED_BYTES / each, c.shapes);
    for (const auto& s : shapes) {
        if (c.detached) {
            layer->removeChild(s.get());
        } else {
            s->setVisible(false);
        }
    }
    for (int f = 0; f < 32; ++f) frame("away");
    EXPECT_LE(pair.damaged.keptPictureBytes(), RasterCache::MAX_PARKED_BYTES + 64 * 1024);
    if (c.takenDown) {
        platform::letGoOfTakenDownScenesNextFrame();
        frame("after the take-down");
        EXPECT_LT(pair.damaged.keptPictureBytes(), each);
    }
    const std::uint64_t made = pair.damaged.keptPicturesMade();
    for (const auto& s : shapes) {
        if (c.detached) {
            layer->addChild(s);
        } else {
            s->setVisible(true);
        }
    }
    frame("back");
    EXPECT_EQ(pair.damaged.keptPicturesMade() - made, static_cast<std::uint64_t>(c.shapes) - fitting)
        << fitting << " pictures of " << each << " bytes fit";
    Renderer first;
    first.render(*stage);
    EXPECT_EQ(largestDifference(pair.damaged.image(), first.image()), 0);
}

INSTANTIATE_TEST_SUITE_P(Away, AwayTest, ::testing::ValuesIn(AWAY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The pictures of nodes gone wait a while for a node that shows the same (an
// animation's poses come back as new nodes); a scene taken down brings none
// of its nodes back, so its pictures do not wait.
TEST(GoneTest, PicturesOfNodesGoneWaitUnlessTheirSceneIsTakenDown) {
    for (const bool takenDown : {false, true}) {
        SCOPED_TRACE(takenDown ? "taken down" : "still standing");
        auto stage = make<Stage>();
        auto shape = make<Shape>();
        // A picture small enough to wait for a successor.
        for (int k = 0; k < 10; ++k) {
            shape->graphics().beginFill(k % 2 ? 0x40A040 : 0xA04040);
            shape->graphics().drawRect(k * 4, 0, 4, 60);
            shape->graphics().endFill();
        }
        shape->setPosition(100, 100);
        stage->addChild(shape);
        auto ticker = testsupport::filledBox(10, 740, 10, 10, 0x206020);
        stage->addChild(ticker);
        Renderer renderer;
        auto frame = [&] {
            ticker->setX(ticker->x() + 1);
            renderer.render(*stage);
        };
        frame();
        frame();
        const std::size_t shown = renderer.keptPictureBytes();
        stage->removeChild(shape.get());
        shape.reset();
        if (takenDown) platform::letGoOfTakenDownScenesNextFrame();
        frame();
        if (takenDown) {
            EXPECT_LT(renderer.keptPictureBytes(), shown / 2);
        } else {
            EXPECT_GE(renderer.keptPictureBytes(), shown);
        }
    }
}

}  // namespace
