#include <gtest/gtest.h>

#include <functional>

#include "platform/display/Graphics.hpp"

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

}  // namespace
