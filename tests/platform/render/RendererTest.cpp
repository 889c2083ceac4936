#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"
#include "support/RendererPair.hpp"
#include "support/Shapes.hpp"

using namespace platform;

namespace {

using testsupport::filledBox;

// A shape sliding by fractions of a pixel is shown from a picture made at
// the nearest quarter of a pixel, shared by every frame and every shape that
// comes to that phase: its edges sit up to an eighth of a pixel off. This
// holds what that costs against drawing it where it is, and that it stops
// the moment the shape does.
constexpr int SLIDE_WORST_STEP = 48;         // of a channel, at a hard edge
constexpr double SLIDE_CHANGED_SHARE = 0.5;  // of the pixels the shape paints

void expectNear(std::uint32_t got, std::uint32_t want, const char* what) {
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 2)
            << what << std::hex << ": got " << got << " want " << want;
    }
}

class RendererTest : public ::testing::Test {
  protected:
    std::shared_ptr<Stage> stage = make<Stage>();
    Renderer renderer;
    std::uint32_t at(int x, int y) { return renderer.image().getPixel(x, y); }
};

TEST_F(RendererTest, AlphaMultipliesDownAndHiddenAndOffStageNodesAreSkipped) {
    auto group = make<Container>();
    group->setAlpha(0.5);
    auto half = filledBox(10, 10, 20, 20, 0xFF0000, 0.5);
    group->addChild(half);
    stage->addChild(group);
    auto hidden = filledBox(40, 10, 20, 20, 0x000000);
    hidden->setVisible(false);
    stage->addChild(hidden);
    // Hangs over the right edge: the part on the stage is still drawn.
    stage->addChild(filledBox(1014, 700, 50, 50, 0x0000FF));
    stage->addChild(filledBox(2000, 10, 50, 50, 0x00FF00));
    auto flat = filledBox(100, 10, 20, 20, 0x00FF00);
    flat->setScaleY(0);  // must not stop the rest of the drawing
    stage->addChild(flat);
    stage->addChild(filledBox(130, 10, 20, 20, 0x00FF00));

    renderer.render(*stage);
    EXPECT_EQ(renderer.image().width(), STAGE_WIDTH);
    EXPECT_EQ(renderer.image().height(), STAGE_HEIGHT);
    EXPECT_EQ(at(0, 0), 0xFFFFFFu);
    expectNear(at(20, 20), 0xFFBFBF, "a quarter of red over white");
    EXPECT_EQ(at(50, 20), 0xFFFFFFu);
    EXPECT_EQ(at(1020, 710), 0x0000FFu);
    EXPECT_EQ(at(140, 20), 0x00FF00u);

    renderer.setStageColor(0x202020);
    group->setVisible(false);
    renderer.render(*stage);
    EXPECT_EQ(at(20, 20), 0x202020u) << "the picture is redrawn, not drawn over";
}

TEST_F(RendererTest, ColourTransformsReachShapesAndBitmapsBelow) {
    auto group = make<Container>();
    stage->addChild(group);
    group->addChild(filledBox(0, 0, 10, 10, 0x204060));
    auto pic = BitmapData::create(10, 10, true, 0xFF808080);
    pic->fillRect({5, 0, 5, 10}, 0);
    auto bmp = make<Bitmap>(pic);
    bmp->setX(20);
    group->addChild(bmp);

    ColorTransform ct;
    ct.redMultiplier = 2;
    ct.blueOffset = 100;
    group->setColorTransform(ct);
    renderer.render(*stage);
    expectNear(at(5, 5), 0x4040C4, "shape through the transform");
    expectNear(at(22, 5), 0xFF80E4, "bitmap through the transform");
    EXPECT_EQ(at(27, 5), 0xFFFFFFu) << "transparent pixels stay transparent";

    // The node's own tint comes first, the group's transform on top of it.
    bmp->setColorTransform(ColorTransform::tint(0x00FF00));
    renderer.render(*stage);
    expectNear(at(22, 5), 0x00FF64, "tint, then the group's transform");

    group->setAlpha(0.5);
    group->setColorTransform({});
    bmp->setColorTransform({});
    renderer.render(*stage);
    expectNear(at(22, 5), 0xC0C0C0, "half grey over white");
}

TEST_F(RendererTest, MasksShowOnlyTheirPaintedAreaAndAreNotDrawn) {
    auto content = filledBox(0, 0, 100, 100, 0xFF0000);
    auto maskShape = make<Shape>();
    maskShape->setPosition(50, 50);
    // A mask's own colour and alpha do not matter, only its shape.
    maskShape->graphics().beginFill(0x00FF00, 0.1);
    maskShape->graphics().drawCircle(0, 0, 20);
    maskShape->graphics().endFill();
    stage->addChild(content);
    stage->addChild(maskShape);
    content->setMask(maskShape);

    renderer.render(*stage);
    EXPECT_EQ(at(50, 50), 0xFF0000u);
    EXPECT_EQ(at(10, 10), 0xFFFFFFu);
    EXPECT_EQ(at(95, 50), 0xFFFFFFu);
    EXPECT_EQ(at(50, 25), 0xFFFFFFu) << "outside the circle, inside its box";

    // Moving the mask moves the window onto the content.
    maskShape->setPosition(80, 20);
    renderer.render(*stage);
    EXPECT_EQ(at(50, 50), 0xFFFFFFu);
    EXPECT_EQ(at(80, 20), 0xFF0000u);
    EXPECT_EQ(at(80, 110), 0xFFFFFFu) << "the mask is never painted itself";

    content->setMask(nullptr);
    renderer.render(*stage);
    EXPECT_EQ(at(10, 10), 0xFF0000u);
    expectNear(at(80, 20), 0xE61A00, "a shape that is no longer a mask is drawn again");
}

}  // namespace

namespace {

// The largest difference of any channel between two pictures of one size.
int largestDifference(const BitmapData& a, const BitmapData& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift : {24, 16, 8, 0}) {
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            }
        }
    }
    return worst;
}

TEST_F(RendererTest, KeptPicturesOfStillShapesMatchAFreshDrawing) {
    std::vector<std::shared_ptr<Shape>> shapes;
    auto group = make<Container>();
    group->setPosition(100.25, 50.5);
    group->setRotation(17);
    group->setAlpha(0.8);
    stage->addChild(group);
    for (int i = 0; i < 12; ++i) {
        auto s = make<Shape>();
        s->graphics().lineStyle(2, 0x000000, 0.5);
        s->graphics().beginFill(0x102030 * (i + 1) & 0xFFFFFF, i % 2 ? 0.6 : 1.0);
        s->graphics().drawCircle(0, 0, 10 + i);
        s->graphics().drawRect(-5, -5, 30, 12);
        s->graphics().endFill();
        s->setPosition(i * 37.3, (i % 4) * 41.7);
        group->addChild(s);
        shapes.push_back(s);
    }
    // Rings keep only their painted pixels; under a mask Cairo paints them,
    // from the whole picture made again.
    for (int i = 0; i < 2; ++i) {
        auto ring = make<Shape>();
        ring->graphics().lineStyle(3, 0x2040C0, i ? 0.7 : 1.0);
        ring->graphics().drawCircle(0, 0, 90);
        ring->setPosition(600 + i * 200, 500);
        stage->addChild(ring);
        if (i) {
            auto mask = make<Shape>();
            mask->graphics().beginFill(0x000000);
            mask->graphics().drawRect(700, 400, 250, 120);
            stage->addChild(mask);
            ring->setMask(mask);
        }
    }
    BitmapData fresh(STAGE_WIDTH, STAGE_HEIGHT, false, 0xFFFFFFFF);
    auto compare = [&](const char* when, int bound = 2) {
        renderer.render(*stage);
        renderStage(*stage, fresh);
        // Blending a shape's fills into its own picture first rounds a little differently.
        EXPECT_LE(largestDifference(renderer.image(), fresh), bound) << when;
    };
    compare("first frame");
    compare("second frame: the pictures are made");
    compare("third frame: the pictures are used");
    EXPECT_GT(renderer.keptPictureBytes(), 0u);
    // Whole-pixel and fractional moves, a new drawing, a new colour transform and alpha.
    shapes[0]->setX(shapes[0]->x() + 3);
    shapes[1]->setX(shapes[1]->x() + 0.4);
    shapes[2]->graphics().clear();
    shapes[2]->graphics().beginFill(0xFF00FF);
    shapes[2]->graphics().drawRect(0, 0, 40, 40);
    shapes[3]->setColorTransform(ColorTransform::tint(0x00FFFF));
    shapes[4]->setAlpha(0.3);
    shapes[5]->setVisible(false);
    shapes[6]->removeFromParent();
    // The shape moved by a fraction slides: it shows the picture at the nearest phase.
    compare("after the changes", SLIDE_WORST_STEP);
    compare("after the changes, kept");
    compare("after the changes, from the pictures");
}

}  // namespace

namespace {

// What a case puts over a striped background and a soft red disc: the frame
// renderer leaves out what opaque content hides; nothing of that may show.
struct CoverCase {
    const char* what;
    double x, y, scale, alpha;
    bool seeThroughPixel;  // one pixel of the picture is transparent
    bool opaqueRect;       // a vector rectangle instead of a picture
    bool masked;
    double underShift = 0, underScale = 1;  // the big picture below, moved by a fraction or scaled
    bool underSmoothed = false;
};

const CoverCase COVER_CASES[] = {
    {"an opaque picture on whole pixels", 100, 80, 1, 1, false, false, false},
    {"an opaque picture at a fraction of a pixel", 100.5, 80.25, 1, 1, false, false, false},
    {"an opaque picture scaled", 90, 70, 1.5, 1, false, false, false},
    {"a picture with one see-through pixel", 100, 80, 1, 1, true, false, false},
    {"an opaque picture at half alpha", 100, 80, 1, 0.5, false, false, false},
    {"an opaque picture under a mask", 100, 80, 1, 1, false, false, true},
    {"an opaque vector rectangle", 100.5, 80.5, 1, 1, false, true, false},
    {"a picture over one at a fraction of a pixel", 100, 80, 1, 1, false, false, false, 0.375},
    // The copy of what such a picture covers wholly must pick the pixel Cairo samples.
    {"a picture over one moved by half a pixel", 100, 80, 1, 1, false, false, false, 0.5},
    {"a picture over one moved by just under half", 100, 80, 1, 1, false, false, false, 0.4999},
    {"a picture over one moved by just over half", 100, 80, 1, 1, false, false, false, 0.5001},
    {"a picture over one off the stage's edge", 100, 80, 1, 1, false, false, false, -30.75},
    {"a picture over one scaled", 100, 80, 1, 1, false, false, false, 0.25, 1.3},
    {"a picture over one scaled and smoothed", 100, 80, 1, 1, false, false, false, 0.6, 0.9, true},
};

class RendererCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(RendererCoverTest, HiddenContentIsLeftOutWithoutChangingAPixel) {
    const CoverCase& c = GetParam();
    auto stage = make<Stage>();
    // A big picture below, to be hidden in part.
    auto stripes = BitmapData::create(900, 700, false, 0xFF204060);
    for (int y = 0; y < 700; y += 20) stripes->fillRect({0, double(y), 900, 10}, 0xFFC08020);
    for (int x = 0; x < 900; x += 30) stripes->fillRect({double(x), 0, 7, 700}, 0xFF30A050);
    auto under = make<Bitmap>(stripes);
    under->setPosition(20 + c.underShift, 10 + c.underShift);
    under->setScaleX(c.underScale);
    under->setScaleY(c.underScale);
    under->setSmoothing(c.underSmoothed);
    stage->addChild(under);
    auto disc = make<Shape>();
    disc->graphics().beginFill(0xCC2020, 0.8);
    disc->graphics().drawCircle(250, 200, 120);
    disc->graphics().endFill();
    stage->addChild(disc);

    std::shared_ptr<Node> cover;
    if (c.opaqueRect) {
        cover = filledBox(c.x, c.y, 400, 300, 0x2E8B57);
    } else {
        auto pixels = BitmapData::create(400, 300, true, 0xFF2E8B57);
        if (c.seeThroughPixel) pixels->setPixel32(200, 150, 0);
        cover = make<Bitmap>(pixels);
        cover->setPosition(c.x, c.y);
    }
    cover->setScaleX(c.scale);
    cover->setScaleY(c.scale);
    cover->setAlpha(c.alpha);
    stage->addChild(cover);
    if (c.masked) {
        auto mask = filledBox(150, 100, 200, 150, 0x000000);
        stage->addChild(mask);
        cover->setMask(mask);
    }

    Renderer renderer;
    const BitmapData& kept = renderer.render(*stage);
    BitmapData fresh(STAGE_WIDTH, STAGE_HEIGHT, false);
    renderStage(*stage, fresh);
    // The disc is shown from its kept picture, whose soft edge may round a
    // step apart from drawing it; every other pixel is exactly the same.
    auto onTheDiscsEdge = [](int x, int y) {
        const double r = std::hypot(x + 0.5 - 250, y + 0.5 - 200);
        return r > 118 && r < 122;
    };
    int differing = 0;
    for (int y = 0; y < STAGE_HEIGHT; ++y) {
        for (int x = 0; x < STAGE_WIDTH; ++x) {
            const std::uint32_t p = kept.getPixel32(x, y), q = fresh.getPixel32(x, y);
            if (p == q) continue;
            int worst = 0;
            for (int shift : {24, 16, 8, 0})
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            differing += !onTheDiscsEdge(x, y) || worst > 2;
        }
    }
    EXPECT_EQ(differing, 0) << c.what;
    if (std::string_view(c.what) == "an opaque picture on whole pixels" ||
        std::string_view(c.what) == "a picture over one at a fraction of a pixel") {
        // The stage colour, the stripes and the disc are not painted under it.
        const double drawn = 1024.0 * 768 + 900 * 700 + 400 * 300;
        EXPECT_LT(renderer.lastOverdraw() * 1024 * 768, drawn - 300 * 250);
    }
}

INSTANTIATE_TEST_SUITE_P(Covers, RendererCoverTest, ::testing::ValuesIn(COVER_CASES));

}  // namespace

namespace {

// The i-th of four soft-edged shapes of the kinds a menu holds still:
// outlined discs, half-transparent, turned, in a row from (x, y).
std::shared_ptr<Shape> softShape(int i, double x, double y) {
    auto s = make<Shape>();
    s->graphics().lineStyle(1.5, 0x203040, 0.8);
    s->graphics().beginFill(0x2E8B57 + 0x101010 * i, i % 2 ? 0.7 : 1.0);
    s->graphics().drawCircle(0, 0, 9.5 + 3 * i);
    s->graphics().endFill();
    s->setPosition(x + 45 * i, y);
    s->setRotation(11.0 * i);
    return s;
}

std::shared_ptr<Container> stillShapes(double x, double y) {
    auto group = make<Container>();
    group->setPosition(x, y);
    for (int i = 0; i < 4; ++i) group->addChild(softShape(i, 30.3, 20.7));
    return group;
}

TEST_F(RendererTest, AStillScreenShowsTheSamePixelsFromItsFirstFrame) {
    stage->addChild(stillShapes(100.25, 80.5));
    auto expectStill = [&](const char* when) {
        renderer.render(*stage);
        BitmapData first(STAGE_WIDTH, STAGE_HEIGHT, false, 0);
        first.copyPixels(renderer.image(), renderer.image().rect(), {0, 0});
        renderer.takeChangedBox();
        for (int frame = 2; frame <= 3; ++frame) {
            renderer.render(*stage);
            EXPECT_EQ(largestDifference(renderer.image(), first), 0) << when << ", frame " << frame;
            EXPECT_FALSE(renderer.takeChangedBox()) << when << ", frame " << frame << " painted again";
        }
    };
    expectStill("the first frames");
    // Shapes that appear later keep their first pixels as well.
    stage->addChild(stillShapes(400.6, 300.1));
    expectStill("after new shapes appear");
}

}  // namespace

namespace {

// A clip whose every frame makes its children anew from the same art: each
// frame's shapes are new nodes sharing their drawing with the last frame's.
struct RemakeCase {
    const char* name;
    double dx, dy;     // how far each new child sits from the one it replaces
    bool redraw;       // the new child draws anew instead of sharing the drawing
    bool newPictures;  // the new children need pictures of their own
    bool painted;      // the frame paints something again
};

const RemakeCase REMAKE_CASES[] = {
    {"SamePlace", 0, 0, false, false, false},
    {"WholePixelsOn", 3, -2, false, false, true},
    {"FractionOn", 0.25, 0, false, true, true},
    {"NewDrawing", 0, 0, true, true, true},
};

class RendererRemakeTest : public ::testing::TestWithParam<RemakeCase> {};

TEST_P(RendererRemakeTest, AChildMadeAnewWithItsDrawingKeepsItsPicture) {
    const RemakeCase& c = GetParam();
    auto stage = make<Stage>();
    auto clip = make<Container>();
    // Fractions a double holds exactly, so that a whole-pixel move keeps them.
    clip->setPosition(120.25, 90.5);
    stage->addChild(clip);
    std::vector<std::shared_ptr<Shape>> art;
    for (int i = 0; i < 4; ++i) art.push_back(softShape(i, 30.375, 20.75));
    // Two of the shapes share one drawing and one placement, as two copies of
    // one symbol do: each keeps a picture of its own.
    art[1]->graphics() = art[0]->graphics();
    art[1]->setPosition(art[0]->x(), art[0]->y() + 60);
    art[1]->setRotation(art[0]->rotation());
    std::vector<NodePtr> shown;
    auto remake = [&](double dx, double dy, bool redraw) {
        for (const NodePtr& old : shown) clip->removeChild(old.get());
        shown.clear();
        for (const std::shared_ptr<Shape>& from : art) {
            auto s = make<Shape>();
            s->graphics() = from->graphics();
            if (redraw) {
                s->graphics().beginFill(0x8040C0, 0.9);
                s->graphics().drawCircle(4, 4, 6.5);
            }
            s->setPosition(from->x() + dx, from->y() + dy);
            s->setRotation(from->rotation());
            clip->addChild(s);
            shown.push_back(s);
        }
    };
    Renderer renderer;
    remake(0, 0, false);
    renderer.render(*stage);
    renderer.render(*stage);
    const std::uint64_t made = renderer.keptPicturesMade();
    renderer.takeChangedBox();
    BitmapData before(STAGE_WIDTH, STAGE_HEIGHT, false, 0);
    before.copyPixels(renderer.image(), renderer.image().rect(), {0, 0});

    remake(c.dx, c.dy, c.redraw);
    renderer.render(*stage);
    EXPECT_EQ(renderer.keptPicturesMade() > made, c.newPictures);
    EXPECT_EQ(renderer.takeChangedBox().has_value(), c.painted);
    if (!c.painted) {
        EXPECT_EQ(largestDifference(renderer.image(), before), 0);
    }
    // Against a renderer that meets these children for the first time, and
    // against the direct drawing.
    Renderer first;
    first.render(*stage);
    EXPECT_EQ(largestDifference(renderer.image(), first.image()), 0);
    BitmapData fresh(STAGE_WIDTH, STAGE_HEIGHT, false, 0);
    renderStage(*stage, fresh);
    EXPECT_LE(largestDifference(renderer.image(), fresh), 2);
    // Made anew again the same way, nothing more is made nor painted (a
    // drawing made anew is new content each time).
    if (c.redraw) return;
    const std::uint64_t after = renderer.keptPicturesMade();
    remake(c.dx, c.dy, c.redraw);
    renderer.render(*stage);
    EXPECT_EQ(renderer.keptPicturesMade(), after);
    EXPECT_FALSE(renderer.takeChangedBox());
}

INSTANTIATE_TEST_SUITE_P(Remakes, RendererRemakeTest, ::testing::ValuesIn(REMAKE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A node coming into view beside one drawn the last frame with the same
// drawing at the same placement (a level's coins) gets a copy of that one's
// picture instead of drawing its own; the pixels are those it would draw. A
// twin at another fraction of a pixel, another scale or another alpha makes
// its own.
struct TwinCase {
    const char* name;
    std::shared_ptr<Shape> (*make)();
    double dx, dy;        // where the twin goes, from the first
    double scale, alpha;  // of the twin
    bool copied;
};

std::shared_ptr<Shape> mostlyClearDisc() {
    return testsupport::softDisc(0, 0, 30, 0x3060C0, 1.0);
}

// Soft all over: the whole picture is kept, not its runs alone.
std::shared_ptr<Shape> halfSeenPlate() {
    auto s = make<Shape>();
    s->graphics().beginFill(0x20A060, 0.5);
    s->graphics().drawRect(0.25, 0.25, 60, 40);
    s->graphics().endFill();
    return s;
}

const TwinCase TWIN_CASES[] = {
    {"packed_beside", mostlyClearDisc, 120, 0, 1, 1, true},
    {"packed_below", mostlyClearDisc, -40, 90, 1, 1, true},
    {"whole_picture", halfSeenPlate, 200, 33, 1, 1, true},
    {"another_fraction", mostlyClearDisc, 120.5, 0, 1, 1, false},
    {"another_scale", mostlyClearDisc, 120, 0, 1.5, 1, false},
    {"another_alpha", halfSeenPlate, 200, 0, 1, 0.5, false},
};

class RendererTwinTest : public ::testing::TestWithParam<TwinCase> {};

TEST_P(RendererTwinTest, ANodeLikeOneDrawnTheLastFrameCopiesItsPicture) {
    const TwinCase& c = GetParam();
    auto stage = make<Stage>();
    stage->addChild(filledBox(0, 0, 1024, 768, 0xE0D8C8));
    std::shared_ptr<Shape> first = c.make();
    first->setPosition(300.25, 200.5);
    stage->addChild(first);
    Renderer renderer;
    renderer.render(*stage);
    renderer.render(*stage);
    const std::uint64_t made = renderer.keptPicturesMade();

    std::shared_ptr<Shape> twin = make<Shape>();
    twin->graphics() = first->graphics();
    twin->setPosition(first->x() + c.dx, first->y() + c.dy);
    twin->setScaleX(c.scale);
    twin->setScaleY(c.scale);
    twin->setAlpha(c.alpha);
    stage->addChild(twin);
    renderer.render(*stage);
    EXPECT_EQ(renderer.keptPicturesMade() == made, c.copied);
    // Against a renderer that draws both for the first time.
    Renderer fresh;
    fresh.render(*stage);
    EXPECT_EQ(largestDifference(renderer.image(), fresh.image()), 0);
    // The copy is the twin's own: it stays when the first goes.
    stage->removeChild(first.get());
    renderer.render(*stage);
    renderer.render(*stage);
    Renderer after;
    after.render(*stage);
    EXPECT_EQ(largestDifference(renderer.image(), after.image()), 0) << "the first gone";
}

INSTANTIATE_TEST_SUITE_P(Twins, RendererTwinTest, ::testing::ValuesIn(TWIN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// An animation shows its poses by turns, each time as new nodes: a pose that
// comes back within a second finds the pictures of its last showing, and one
// that stays away longer lets them go.
TEST(RendererAnimation, APoseThatComesBackSoonFindsItsPictures) {
    auto stage = make<Stage>();
    auto clip = make<Container>();
    clip->setPosition(200.25, 140.5);
    stage->addChild(clip);
    std::vector<std::vector<std::shared_ptr<Shape>>> poses(3);
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 3; ++i) poses[p].push_back(softShape(p * 3 + i, 40.375 + 10 * p, 20.75));
    // Something else moves all along, so that every frame is looked at.
    auto ticker = filledBox(10, 700, 20, 20, 0x206020);
    stage->addChild(ticker);
    std::vector<NodePtr> shown;
    auto show = [&](int pose) {
        ticker->setX(ticker->x() + 1);
        for (const NodePtr& old : shown) clip->removeChild(old.get());
        shown.clear();
        if (pose < 0) return;
        for (const std::shared_ptr<Shape>& from : poses[pose]) {
            auto s = make<Shape>();
            s->graphics() = from->graphics();
            s->setPosition(from->x(), from->y());
            s->setRotation(from->rotation());
            clip->addChild(s);
            shown.push_back(s);
        }
    };
    Renderer renderer;
    // Against a renderer that meets the pose for the first time.
    auto frame = [&](int pose, const char* compared = nullptr) {
        show(pose);
        renderer.render(*stage);
        if (!compared) return;
        Renderer first;
        first.render(*stage);
        EXPECT_EQ(largestDifference(renderer.image(), first.image()), 0) << compared;
    };
    for (int pose : {0, 1, 2}) frame(pose);
    const std::uint64_t made = renderer.keptPicturesMade();
    for (int round = 0; round < 4; ++round)
        for (int pose : {0, 1, 2, 1}) frame(pose);
    frame(0, "the poses again");
    for (int i = 0; i < 20; ++i) frame(-1);
    frame(2, "back after a short pause");
    EXPECT_EQ(renderer.keptPicturesMade(), made) << "a pose shown again made new pictures";
    for (int i = 0; i < 40; ++i) frame(-1);
    frame(0, "back after a long pause");
    EXPECT_GT(renderer.keptPicturesMade(), made) << "pictures of a long-gone pose were kept";
}

}  // namespace

namespace {

// An atom's disc and glow: outlined circles round one centre, soft and
// half-transparent, at a fraction of a pixel.
std::shared_ptr<Shape> atomShape(double x, double y) {
    auto s = make<Shape>();
    s->graphics().beginFill(0xFF6A50, 0.25);
    s->graphics().drawCircle(0, 0, 21);
    s->graphics().endFill();
    s->graphics().lineStyle(2, 0x601010);
    s->graphics().beginFill(0xD02020);
    s->graphics().drawCircle(0, 0, 14);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

struct SpinCase {
    const char* name;
    double scaleX, scaleY;
    bool keepsPixels;  // the spin changes nothing on the stage
};

const SpinCase SPIN_CASES[] = {
    {"Spinning", 1, 1, true},
    {"SpinningScaled", 1.5, 1.5, true},
    {"SpinningMirrored", -1, 1, true},
    {"SpinningStretched", 2, 1, false},
};

class RendererSpinTest : public ::testing::TestWithParam<SpinCase> {};

TEST_P(RendererSpinTest, CirclesSpinningAboutTheirCentreKeepTheirPicture) {
    const SpinCase& c = GetParam();
    auto stage = make<Stage>();
    auto atom = atomShape(300.3, 200.6);
    atom->setScaleX(c.scaleX);
    atom->setScaleY(c.scaleY);
    stage->addChild(atom);
    Renderer renderer;
    renderer.render(*stage);
    renderer.render(*stage);
    BitmapData unturned(STAGE_WIDTH, STAGE_HEIGHT, false, 0);
    renderStage(*stage, unturned);
    const std::uint64_t made = renderer.keptPicturesMade();
    renderer.takeChangedBox();
    for (double angle = 7.5; angle < 360; angle += 41) {
        atom->setRotation(angle);
        renderer.render(*stage);
        EXPECT_EQ(renderer.takeChangedBox().has_value(), !c.keepsPixels) << angle;
        BitmapData fresh(STAGE_WIDTH, STAGE_HEIGHT, false, 0);
        renderStage(*stage, fresh);
        EXPECT_LE(largestDifference(renderer.image(), fresh), 2) << angle;
        if (c.keepsPixels) {
            EXPECT_EQ(largestDifference(fresh, unturned), 0) << angle;
        }
    }
    if (c.keepsPixels) {
        EXPECT_EQ(renderer.keptPicturesMade(), made);
    }
}

INSTANTIATE_TEST_SUITE_P(Spins, RendererSpinTest, ::testing::ValuesIn(SPIN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

std::shared_ptr<Shape> turnedBar(double x, double y) {
    auto s = make<Shape>();
    s->graphics().lineStyle(1, 0x000000);
    s->graphics().beginFill(0xF0F0F0);
    s->graphics().drawRect(-20, -4, 40, 8);
    s->graphics().endFill();
    s->setPosition(x, y);
    s->setRotation(23);
    return s;
}

TEST(SlidingShapes, AreShownFromPicturesAtTheNearestPhaseWithinTheirBound) {
    auto stage = make<Stage>();
    stage->addChild(filledBox(0, 0, STAGE_WIDTH, STAGE_HEIGHT, 0x14283C));
    std::vector<NodePtr> sliding = {atomShape(100.1, 100.2), turnedBar(300.3, 120.7)};
    for (int i = 0; i < 4; ++i) sliding.push_back(softShape(i, 100.6 + 40 * i, 300.45));
    for (const NodePtr& s : sliding) stage->addChild(s);
    BitmapData empty(STAGE_WIDTH, STAGE_HEIGHT, false, 0), fresh(STAGE_WIDTH, STAGE_HEIGHT, false, 0);
    {
        auto bare = make<Stage>();
        bare->addChild(filledBox(0, 0, STAGE_WIDTH, STAGE_HEIGHT, 0x14283C));
        renderStage(*bare, empty);
    }
    Renderer renderer;
    renderer.render(*stage);
    renderer.render(*stage);
    int worst = 0;
    long long changed = 0, painted = 0;
    // There and back over the same fractions, twice: a phase's picture is
    // made when a shape comes to it a second time, and the last way back
    // finds every picture made.
    constexpr int PASSES = 4;
    std::uint64_t madeBeforeLastPass = 0;
    for (int pass = 0; pass < PASSES; ++pass) {
        if (pass == PASSES - 1) madeBeforeLastPass = renderer.keptPicturesMade();
        for (int step = 1; step <= (pass ? 11 : 12); ++step) {
            const double dx = (pass % 2 ? -1 : 1) * 0.173, dy = (pass % 2 ? -1 : 1) * 0.0625;
            for (const NodePtr& s : sliding) s->setPosition(s->x() + dx, s->y() + dy);
            renderer.render(*stage);
            renderStage(*stage, fresh);
            worst = std::max(worst, largestDifference(renderer.image(), fresh));
            for (int y = 0; y < STAGE_HEIGHT; ++y) {
                for (int x = 0; x < STAGE_WIDTH; ++x) {
                    painted += fresh.getPixel32(x, y) != empty.getPixel32(x, y);
                    changed += renderer.image().getPixel32(x, y) != fresh.getPixel32(x, y);
                }
            }
        }
    }
    EXPECT_GT(worst, 2) << "the shapes were drawn where they are, not from the phases";
    EXPECT_LE(worst, SLIDE_WORST_STEP);
    EXPECT_LE(static_cast<double>(changed) / static_cast<double>(painted), SLIDE_CHANGED_SHARE);
    std::printf("sliding: worst step %d, %.1f %% of the painted pixels changed\n", worst,
                100.0 * static_cast<double>(changed) / static_cast<double>(painted));
    EXPECT_EQ(renderer.keptPicturesMade(), madeBeforeLastPass) << "the last pass found its pictures";
    // Held still, the shapes show their own pixels again at once.
    renderer.render(*stage);
    renderStage(*stage, fresh);
    EXPECT_LE(largestDifference(renderer.image(), fresh), 2);
    Renderer first;
    first.render(*stage);
    EXPECT_EQ(largestDifference(renderer.image(), first.image()), 0);
}

// An animation that draws its atoms and bonds anew at every frame, each
// frame's shapes new ones with their places in their drawings, shown three
// times as large: what follows a shape drawn the frame before, moved, is shown
// from the picture at its nearest phase, the pictures shared by every frame
// and every shape of one outline, instead of a picture of its own made for
// one frame.
class MovedShapes : public ::testing::Test {
  protected:
    static constexpr double SCALE = 3;
    static constexpr int MOLECULES = 6;

    void SetUp() override {
        stage->addChild(filledBox(0, 0, STAGE_WIDTH, STAGE_HEIGHT, 0x0E1822));
        field->setScale(SCALE);
        field->setPosition(12.5, 7.25);
        stage->addChild(field);
    }
    // The animation's frame k: each molecule a bond between two atoms, the
    // molecules flying out of the middle.
    void showFrame(int k) {
        field->removeChildren();
        for (int i = 0; i < MOLECULES; ++i) {
            const double a = (60 * i + 15) * 3.14159265358979 / 180, d = 12 + 1.55 * k;
            const double x = 110 + d * std::cos(a), y = 90 + d * 0.8 * std::sin(a);
            auto bond = make<Shape>();
            bond->graphics().lineStyle(1, 0x555555);
            bond->graphics().beginFill(0x9A9A9A);
            bond->graphics().moveTo(x - 11, y - 1);
            bond->graphics().lineTo(x + 11, y - 1);
            bond->graphics().lineTo(x + 11, y + 1);
            bond->graphics().lineTo(x - 11, y + 1);
            bond->graphics().endFill();
            field->addChild(bond);
            for (double side : {-11.0, 11.0}) {
                auto atom = make<Shape>();
                atom->graphics().lineStyle(1, 0x7A1010);
                atom->graphics().beginFill(0xD8312B);
                atom->graphics().drawCircle(x + side, y, 4.5);
                atom->graphics().endFill();
                field->addChild(atom);
            }
        }
    }
    static constexpr int SHAPES = MOLECULES * 3;

    std::shared_ptr<Stage> stage = make<Stage>();
    std::shared_ptr<Container> field = make<Container>();
};

TEST_F(MovedShapes, FollowingShapesShareThePicturesAtTheirPhasesWithinTheSlidingBound) {
    constexpr int FRAMES = 36;
    testsupport::RendererPair pair;
    Renderer& renderer = pair.damaged;
    BitmapData fresh(STAGE_WIDTH, STAGE_HEIGHT, false, 0);
    int worst = 0;
    long long changed = 0, painted = 0;
    std::uint64_t madeAtHalf = 0;
    for (int k = 1; k <= FRAMES; ++k) {
        if (k == FRAMES / 2) madeAtHalf = renderer.keptPicturesMade();
        showFrame(k);
        pair.frame(*stage, "frame " + std::to_string(k));
        renderStage(*stage, fresh);
        worst = std::max(worst, largestDifference(renderer.image(), fresh));
        // Round the molecules, wherever they fly.
        for (int y = 0; y < 520; ++y) {
            for (int x = 0; x < 700; ++x) {
                const std::uint32_t want = fresh.getPixel32(x, y);
                painted += want != 0xFF0E1822u;
                changed += renderer.image().getPixel32(x, y) != want;
            }
        }
    }
    // Before, every shape made a picture of its own every frame.
    const std::uint64_t madeLater = renderer.keptPicturesMade() - madeAtHalf;
    EXPECT_LE(madeLater, static_cast<std::uint64_t>(SHAPES)) << "the later frames made pictures of their own";
    EXPECT_GT(worst, 2) << "the shapes were drawn where they are, not from the phases";
    EXPECT_LE(worst, SLIDE_WORST_STEP);
    EXPECT_LE(static_cast<double>(changed) / static_cast<double>(painted), SLIDE_CHANGED_SHARE);
    std::printf(
        "moved: worst step %d, %.1f %% of the painted pixels changed, %llu pictures made in the "
        "last %d frames\n",
        worst, 100.0 * static_cast<double>(changed) / static_cast<double>(painted),
        static_cast<unsigned long long>(madeLater), FRAMES - FRAMES / 2 + 1);
    // The animation's last frame held: its shapes show their own pixels.
    pair.frame(*stage, "held");
    renderStage(*stage, fresh);
    EXPECT_LE(largestDifference(renderer.image(), fresh), 2);
    Renderer first;
    first.render(*stage);
    EXPECT_EQ(largestDifference(renderer.image(), first.image()), 0);
}

TEST_F(MovedShapes, AShapeNewBesideTheOnesItLooksLikeShowsItsOwnPicture) {
    // Shapes that come and stay, not following one that went, paint as the
    // first frame of a still screen does.
    Renderer renderer;
    showFrame(3);
    renderer.render(*stage);
    auto extra = make<Shape>();
    extra->graphics().lineStyle(1, 0x7A1010);
    extra->graphics().beginFill(0xD8312B);
    extra->graphics().drawCircle(40.3, 30.7, 4.5);
    extra->graphics().endFill();
    field->addChild(extra);
    renderer.render(*stage);
    Renderer first;
    first.render(*stage);
    EXPECT_EQ(largestDifference(renderer.image(), first.image()), 0);
}

}  // namespace
