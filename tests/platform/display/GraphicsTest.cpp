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
