#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Node.hpp"

using namespace platform;

namespace {

// Drawings that paint every pixel wholly or not at all may be painted in
// part; any soft edge rules that out.
struct WholePixelsCase {
    const char* what;
    std::function<void(Graphics&)> draw;
    Matrix m;
    bool whole;
};

Matrix at(double tx, double ty, double scale = 1) {
    return {scale, 0, 0, scale, tx, ty};
}

void ring(Graphics& g) {
    g.beginFill(0x3A2A1A);
    g.moveTo(0, 0), g.lineTo(100, 0), g.lineTo(100, 80), g.lineTo(0, 80), g.lineTo(0, 0);
    g.moveTo(6, 6), g.lineTo(94, 6), g.lineTo(94, 74), g.lineTo(6, 74);
    g.endFill();
}

void rects(Graphics& g) {
    g.beginFill(0x102030);
    g.drawRect(0, 0, 50, 20);
    g.endFill();
    g.beginFill(0x405060, 0.5);
    g.drawRect(10, 4, 8, 8);
    g.drawRect(12, 6, 8, 8);
    g.endFill();
}

const WholePixelsCase WHOLE_PIXELS_CASES[] = {
    {"rectangles on whole pixels", rects, at(3, 4), true},
    {"rectangles moved by half a pixel", rects, at(3.5, 4), false},
    {"rectangles moved left by half a pixel", rects, at(-2.5, 4), false},
    {"rectangles placed where every number is whole", rects, at(-3, 1e16), true},
    {"rectangles placed at no number", rects, at(3, std::numeric_limits<double>::infinity()), false},
    {"rectangles scaled by two", rects, at(3, 4, 2), true},
    {"rectangles scaled by a third", rects, at(3, 4, 1.0 / 3), false},
    {"a ring of lines along the axes", ring, at(0, 0), true},
    {"a ring whose last side closes by itself",
     [](Graphics& g) {
         g.beginFill(0);
         g.lineTo(10, 0), g.lineTo(10, 10), g.lineTo(0, 10);
         g.endFill();
     },
     at(0, 0), true},
    {"a triangle",
     [](Graphics& g) {
         g.beginFill(0);
         g.moveTo(0, 0), g.lineTo(10, 0), g.lineTo(10, 10);
         g.endFill();
     },
     at(0, 0), false},
    {"a diagonal line",
     [](Graphics& g) {
         g.beginFill(0);
         g.moveTo(0, 0), g.lineTo(10, 10), g.lineTo(0, 10);
         g.endFill();
     },
     at(0, 0), false},
    {"a rectangle with an outline",
     [](Graphics& g) {
         g.lineStyle(1, 0xFFFFFF);
         g.beginFill(0);
         g.drawRect(0, 0, 10, 10);
         g.endFill();
     },
     at(0, 0), false},
    {"lines going on from a rectangle",
     [](Graphics& g) {
         g.beginFill(0);
         g.drawRect(0, 0, 10, 10);
         g.lineTo(20, 0);
         g.endFill();
     },
     at(0, 0), false},
    {"a curve",
     [](Graphics& g) {
         g.beginFill(0);
         g.moveTo(0, 0), g.curveTo(10, 0, 10, 10), g.lineTo(0, 10);
         g.endFill();
     },
     at(0, 0), false},
    {"a circle",
     [](Graphics& g) {
         g.beginFill(0);
         g.drawCircle(10, 10, 5);
         g.endFill();
     },
     at(0, 0), false},
    {"rectangles rotated", rects, Matrix::fromTransform(0, 0, 1, 1, 30), false},
};

class WholePixelsTest : public ::testing::TestWithParam<WholePixelsCase> {};

TEST_P(WholePixelsTest, OnlyFillsOfStraightLinesBetweenWholePixelsQualify) {
    const WholePixelsCase& c = GetParam();
    Graphics g;
    c.draw(g);
    EXPECT_EQ(g.fillsWholePixels(c.m), c.whole) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Drawings, WholePixelsTest, ::testing::ValuesIn(WHOLE_PIXELS_CASES));

}  // namespace

namespace {

// Where a drawing of whole-pixel boxes paints, box by box of the target.
struct PaintsWithinCase {
    const char* what;
    Rect box;
    bool paints;
};

const PaintsWithinCase PAINTS_WITHIN_CASES[] = {
    {"inside the frame, beside the middle fill", {10, 10, 20, 15}, false},
    {"a box over the frame's left side", {2, 20, 10, 10}, true},
    {"a box on the frame's top side only", {30, 0, 10, 6}, true},
    {"a box beside the frame's inner edge", {6, 6, 10, 10}, false},
    {"a box just outside the frame", {100, 0, 20, 20}, false},
    {"the box inside the frame's middle fill", {44, 34, 4, 4}, true},
    {"a box over the middle fill's edge", {38, 34, 4, 4}, true},
};

class PaintsWithinTest : public ::testing::TestWithParam<PaintsWithinCase> {};

TEST_P(PaintsWithinTest, AFrameOfBoxesPaintsOnlyItsSides) {
    const PaintsWithinCase& c = GetParam();
    Graphics g;
    ring(g);  // a frame 6 pixels wide round 100 x 80
    g.beginFill(0x808080, 0.5);
    g.drawRect(40, 30, 20, 20);
    g.endFill();
    // Placed one pixel in: every box is in target pixels.
    EXPECT_EQ(g.paintsWithin({1, 0, 0, 1, 1, 1}, Rect{c.box.x + 1, c.box.y + 1, c.box.width, c.box.height}),
              c.paints)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(Boxes, PaintsWithinTest, ::testing::ValuesIn(PAINTS_WITHIN_CASES));

// The renderer asks a frame of boxes where it paints for every damaged box of
// every frame, and copies of it (an animation's poses) ask too: its sides are
// worked out once for its drawing, under any placement, until it is drawn on.
TEST(PaintsWithinTest, SidesAreWorkedOutOncePerDrawing) {
    Graphics g;
    ring(g);
    const Graphics copy = g;
    const std::size_t before = Graphics::sidesWorkedOut();
    for (const Matrix& m : {at(1, 1), at(-3, 40), at(7, 7, 2)}) {
        EXPECT_TRUE(g.fillsWholePixels(m));
        EXPECT_TRUE(copy.fillsWholePixels(m));
        EXPECT_FALSE(g.paintsWithin(m, Rect{m.tx + 20 * m.a, m.ty + 20 * m.d, 10, 10}));
        EXPECT_TRUE(copy.paintsWithin(m, Rect{m.tx, m.ty, 8, 8}));
    }
    EXPECT_FALSE(g.fillsWholePixels(at(0.5, 0)));
    EXPECT_EQ(Graphics::sidesWorkedOut() - before, 1u);
    // Drawn on, it is another drawing; the copy keeps the old one's sides.
    g.beginFill(0);
    g.drawRect(40, 30, 20, 20);
    g.endFill();
    EXPECT_TRUE(g.paintsWithin(at(0, 0), Rect{44, 34, 4, 4}));
    EXPECT_FALSE(copy.paintsWithin(at(0, 0), Rect{44, 34, 4, 4}));
    EXPECT_EQ(Graphics::sidesWorkedOut() - before, 2u);
}

}  // namespace

namespace {

// A drawing's bounds are what it paints: a move of the pen paints nothing,
// so neither the pen's start at the origin nor a move left hanging widens
// them, and nothing there is hit.
struct BoundsCase {
    const char* what;
    std::function<void(Graphics&)> draw;
    std::optional<Rect> bounds;
    Point onIt;  // a point the drawing paints
};

const BoundsCase BOUNDS_CASES[] = {
    {"a filled rectangle",
     [](Graphics& g) {
         g.beginFill(0x204060);
         g.drawRect(500, 400, 98, 48);
         g.endFill();
     },
     Rect{500, 400, 98, 48},
     {520, 420}},
    {"a stroked rectangle",
     [](Graphics& g) {
         g.lineStyle(2, 0x000000);
         g.beginFill(0x204060);
         g.drawRect(500, 400, 98, 48);
         g.endFill();
     },
     Rect{499, 399, 100, 50},
     {499.5, 420}},
    {"a stroked circle",
     [](Graphics& g) {
         g.lineStyle(4, 0x000000);
         g.drawCircle(300, 200, 20);
     },
     Rect{278, 178, 44, 44},
     {280, 200}},
    {"a line away from the origin",
     [](Graphics& g) {
         g.lineStyle(2, 0x000000);
         g.moveTo(100, 50);
         g.lineTo(140, 90);
     },
     Rect{99, 49, 42, 42},
     {120, 70}},
    {"a line style set after the pen moved",
     [](Graphics& g) {
         g.moveTo(100, 50);
         g.lineStyle(2, 0x000000);
         g.lineTo(140, 50);
     },
     Rect{99, 49, 42, 2},
     {120, 50}},
    {"a rectangle, then a move that draws nothing",
     [](Graphics& g) {
         g.lineStyle(2, 0x000000);
         g.drawRect(200, 100, 10, 10);
         g.moveTo(900, 700);
     },
     Rect{199, 99, 12, 12},
     {199.5, 105}},
    {"a move and nothing else",
     [](Graphics& g) {
         g.lineStyle(2, 0x000000);
         g.moveTo(50, 50);
     },
     std::nullopt,
     {50, 50}},
};

class BoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoundsTest, CoverWhatIsPaintedAndNothingMore) {
    const BoundsCase& c = GetParam();
    auto shape = make<Shape>();
    c.draw(shape->graphics());
    const std::optional<Rect> b = shape->graphics().bounds();
    ASSERT_EQ(b.has_value(), c.bounds.has_value()) << c.what;
    if (b) {
        EXPECT_DOUBLE_EQ(b->x, c.bounds->x) << c.what;
        EXPECT_DOUBLE_EQ(b->y, c.bounds->y) << c.what;
        EXPECT_DOUBLE_EQ(b->width, c.bounds->width) << c.what;
        EXPECT_DOUBLE_EQ(b->height, c.bounds->height) << c.what;
    }
    // Every painted pixel lies within the bounds, and the origin, where
    // the pen started, is neither painted nor hit.
    auto picture = BitmapData::create(1024, 768, true, 0);
    picture->draw(*shape);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            if ((picture->getPixel32(x, y) >> 24) == 0) continue;
            ASSERT_TRUE(b && x + 1 > b->x && x < b->right() && y + 1 > b->y && y < b->bottom())
                << c.what << ": painted at " << x << ", " << y;
        }
    EXPECT_EQ(picture->getPixel32(0, 0), 0u) << c.what;
    EXPECT_FALSE(shape->graphics().hitTest(0, 0)) << c.what;
    EXPECT_FALSE(shape->graphics().hitTest(0.5, 0.5)) << c.what;
    EXPECT_EQ(shape->graphics().hitTest(c.onIt.x, c.onIt.y), b.has_value()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Drawings, BoundsTest, ::testing::ValuesIn(BOUNDS_CASES));

}  // namespace

namespace {

// Only circles round one centre look alike at every angle; only a turn (or
// mirroring) scaled alike along both axes keeps them circles.
struct UnturnedCase {
    const char* what;
    std::function<void(Graphics&)> draw;
    double rotation, scaleX, scaleY;
    std::optional<Point> centre;  // where the circles' centre lies, when they qualify
};

void disc(Graphics& g, double x, double y, double r) {
    g.beginFill(0xC03020, 0.8);
    g.drawCircle(x, y, r);
    g.endFill();
}

const UnturnedCase UNTURNED_CASES[] = {
    {"a disc round its origin, turned", [](Graphics& g) { disc(g, 0, 0, 12); }, 30, 1, 1, Point{0, 0}},
    {"outlined rings round one centre, turned and scaled",
     [](Graphics& g) {
         g.lineStyle(2, 0x101010);
         disc(g, 5, -3, 12);
         g.lineStyle(std::nullopt);
         disc(g, 5, -3, 20);
     },
     -75, 1.5, 1.5, Point{5, -3}},
    {"a disc off its origin, mirrored", [](Graphics& g) { disc(g, 12, 0, 8); }, 0, -1, 1, Point{12, 0}},
    {"a disc, not turned", [](Graphics& g) { disc(g, 0, 0, 12); }, 0, 1, 1, std::nullopt},
    {"a disc, turned and stretched", [](Graphics& g) { disc(g, 0, 0, 12); }, 30, 2, 1, std::nullopt},
    {"two discs apart", [](Graphics& g) { disc(g, -12, 0, 8), disc(g, 12, 0, 8); }, 30, 1, 1, std::nullopt},
    {"an ellipse",
     [](Graphics& g) {
         g.beginFill(0xC03020);
         g.drawEllipse(-10, -5, 20, 10);
     },
     30, 1, 1, std::nullopt},
    {"a disc with a bar",
     [](Graphics& g) {
         disc(g, 0, 0, 12);
         g.beginFill(0x808080);
         g.drawRect(-2, -20, 4, 40);
     },
     30, 1, 1, std::nullopt},
    {"a line round nothing",
     [](Graphics& g) {
         g.lineStyle(2, 0x101010);
         g.moveTo(0, 0), g.lineTo(10, 0);
     },
     30, 1, 1, std::nullopt},
};

class UnturnedTest : public ::testing::TestWithParam<UnturnedCase> {};

TEST_P(UnturnedTest, OnlyCirclesRoundOneCentreShedTheirTurn) {
    const UnturnedCase& c = GetParam();
    Graphics g;
    c.draw(g);
    const Matrix m = Matrix::fromTransform(200.25, 100.5, c.scaleX, c.scaleY, c.rotation);
    const std::optional<Matrix> placed = g.unturned(m);
    ASSERT_EQ(placed.has_value(), c.centre.has_value()) << c.what;
    if (!placed) return;
    const double s = std::abs(c.scaleX);
    EXPECT_EQ(placed->a, s) << c.what;
    EXPECT_EQ(placed->d, s) << c.what;
    EXPECT_EQ(placed->b, 0) << c.what;
    EXPECT_EQ(placed->c, 0) << c.what;
    // The circles stay where the placement puts them.
    const Point want = m.apply(*c.centre), got = placed->apply(*c.centre);
    EXPECT_NEAR(got.x, want.x, 1e-9) << c.what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Drawings, UnturnedTest, ::testing::ValuesIn(UNTURNED_CASES));

}  // namespace

namespace {

// An atom as the art draws it, its place in its drawing, and a bond: a
// four-cornered bar whose corners are worked out from where it lies, so its
// moved copies come out a rounding apart.
void atomAt(Graphics& g, double x, double y, double r = 4.5, std::uint32_t rgb = 0xD8312B, double line = 1) {
    g.lineStyle(line, 0x7A1010);
    g.beginFill(rgb);
    g.drawCircle(x, y, r);
    g.endFill();
}

void bondAt(Graphics& g, double x, double y) {
    g.lineStyle(1, 0x555555);
    g.beginFill(0x9A9A9A);
    g.moveTo(x - 8 + 0.1, y + 6 + 0.3);
    g.lineTo(x + 0.1, y + 0.3);
    g.lineTo(x - 0.1, y - 0.3);
    g.lineTo(x - 8 - 0.1, y + 6 - 0.3);
    g.lineTo(x - 8 + 0.1, y + 6 + 0.3);
    g.endFill();
}

struct OutlineCase {
    const char* what;
    std::function<void(Graphics&)> first, second;
    bool same;  // the two share an outline
};

const OutlineCase OUTLINE_CASES[] = {
    {"an atom moved", [](Graphics& g) { atomAt(g, 10, 20); },
     [](Graphics& g) { atomAt(g, 123.4567, 98.7654); }, true},
    {"a bond moved, its corners a rounding apart", [](Graphics& g) { bondAt(g, 118.7603279, 103.8067488); },
     [](Graphics& g) { bondAt(g, 131.1751026, 109.474929); }, true},
    {"a wider atom", [](Graphics& g) { atomAt(g, 10, 20); }, [](Graphics& g) { atomAt(g, 10, 20, 5); },
     false},
    {"another colour", [](Graphics& g) { atomAt(g, 10, 20); },
     [](Graphics& g) { atomAt(g, 10, 20, 4.5, 0x3C3C3C); }, false},
    {"another line width", [](Graphics& g) { atomAt(g, 10, 20); },
     [](Graphics& g) { atomAt(g, 40, 20, 4.5, 0xD8312B, 2); }, false},
    {"two atoms moved apart by another step", [](Graphics& g) { atomAt(g, 10, 20), atomAt(g, 30, 20); },
     [](Graphics& g) { atomAt(g, 50, 20), atomAt(g, 71, 20); }, false},
    {"a bar moved by a thousandth", [](Graphics& g) { bondAt(g, 10, 10); },
     [](Graphics& g) {
         g.lineStyle(1, 0x555555);
         g.beginFill(0x9A9A9A);
         g.moveTo(12 + 0.1, 26 + 0.3);
         g.lineTo(20 + 0.1, 20 + 0.3);
         g.lineTo(20 - 0.1, 20 - 0.3);
         g.lineTo(12 - 0.1, 26 - 0.3);
         g.lineTo(12 + 0.1 + 0.001, 26 + 0.3);
         g.endFill();
     },
     false},
};

class OutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineTest, DrawingsMovedAlikeShareAnOutline) {
    const OutlineCase& c = GetParam();
    Graphics a, b;
    c.first(a);
    c.second(b);
    const auto oa = a.outline(), ob = b.outline();
    ASSERT_TRUE(oa && ob) << c.what;
    EXPECT_EQ(oa->key == ob->key, c.same) << c.what;
    // A copy shares its drawing's outline; drawing on it makes another.
    Graphics copy = a;
    EXPECT_EQ(copy.outline()->key, oa->key) << c.what;
    copy.drawRect(0, 0, 4, 4);
    EXPECT_NE(copy.outline()->key, oa->key) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Drawings, OutlineTest, ::testing::ValuesIn(OUTLINE_CASES));

// Forgetting the forms (a scene taken down) must never let two forms share a
// key: a drawing keeps the key it has, and the same form asked about again
// gets a new one, not the key of some other form.
TEST(OutlineTest, FormsForgottenHandNoKeyOutTwice) {
    Graphics atom, bond;
    atomAt(atom, 10, 20);
    bondAt(bond, 30, 30);
    const std::uint64_t atomKey = atom.outline()->key, bondKey = bond.outline()->key;
    Graphics::forgetOutlineForms();
    EXPECT_EQ(Graphics::outlineFormCount(), 0u);
    EXPECT_EQ(atom.outline()->key, atomKey);
    Graphics bondAgain, atomAgain;
    bondAt(bondAgain, 60, 70);
    atomAt(atomAgain, 5, 5);
    const std::uint64_t keys[] = {atomKey, bondKey, bondAgain.outline()->key, atomAgain.outline()->key};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j) EXPECT_NE(keys[i], keys[j]) << i << " and " << j;
    EXPECT_EQ(Graphics::outlineFormCount(), 2u);
    // Moved alike after the forgetting, they share again.
    Graphics atomThird;
    atomAt(atomThird, 50, 5);
    EXPECT_EQ(atomThird.outline()->key, atomAgain.outline()->key);
}

TEST(OutlineTest, ADrawingWithoutPointsHasNone) {
    Graphics g;
    EXPECT_FALSE(g.outline());
    g.beginFill(0x102030);
    g.endFill();
    EXPECT_FALSE(g.outline());
    atomAt(g, 5, 5);
    ASSERT_TRUE(g.outline());
    EXPECT_EQ(g.outline()->anchor.x, 0.5);
    EXPECT_EQ(g.outline()->anchor.y, 0.5);
}

}  // namespace
