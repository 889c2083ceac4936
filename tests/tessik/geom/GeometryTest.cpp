/*
 * Checks the box, segment and vector arithmetic that collisions are built on. Much of it turns on
 * half sizes being cut to integers: a box 29 wide reaches 14 either way from its centre, so its
 * centre, its overlap tests and its push-out distances follow from 14 and not from 14.5. The
 * collision tests run tables of positions around the exact edge, and check both the hit and the
 * vector that would move the box clear. The line and vector tests then pin the derived values and
 * the degenerate input, such as zero length and division by zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tessik/geom/AABB.hpp"
#include "tessik/geom/Line.hpp"
#include "tessik/geom/Vector2.hpp"
#include "tessik/support/LogCapture.hpp"

namespace tessik {
namespace {

// Absolute tolerance for results that pass through a division or a square root; values that are
// exact in a double are compared with EXPECT_EQ instead.
constexpr double EPS = 1e-9;

void expectNear(const Vector2& v, double x, double y) {
    EXPECT_NEAR(v.x, x, EPS);
    EXPECT_NEAR(v.y, y, EPS);
}

TEST(AABBTest, HalvesAndCentreUseIntegerHalves) {
    // 29 / 2 = 14.5 and 29.9 / 2 = 14.95 both come down to 14, so a fraction in the width does not
    // move the centre.
    for (double width : {29.0, 29.9}) {
        AABB box(0, 0, width, 26);
        EXPECT_EQ(box.halfWidth(), 14);
        EXPECT_EQ(box.extentX(), 14);
        EXPECT_EQ(box.halfHeight(), 13);
        EXPECT_EQ(box.centerX(), 14);
        EXPECT_EQ(box.centerY(), 13);
    }
    // Halving rounds down, not towards zero: -1.5 becomes -2.
    EXPECT_EQ(AABB(0, 0, -3, 0).halfWidth(), -2);
}

TEST(AABBTest, OffsetsPlaceTheBoxInTheWorld) {
    AABB box(0, 0, 29, 26, -15, -32);
    EXPECT_EQ(box.getX(), -15);
    EXPECT_EQ(box.getY(), -32);
    // The centre is offset plus integer half: -15 + 14 = -1, and below it -32 + 13 = -19.
    EXPECT_EQ(box.centerX(), -1);
    EXPECT_EQ(box.centerY(), -19);
    const platform::Rect& first = box.baseRect();
    EXPECT_EQ(first, (platform::Rect{-15, -32, 29, 26}));
    box.x = 10;
    // baseRect() hands out the same object on each call, so a reference kept from earlier shows
    // the new position after this call: 10 - 15 = -5. A caller that needs the old values must copy
    // them.
    EXPECT_EQ(&box.baseRect(), &first);
    EXPECT_EQ(first.x, -5);
    // The plain point test ignores the offsets.
    EXPECT_TRUE(box.contains(10, 0));
    // 39 is 10 + 29, the right edge with the offsets left out; a point there is not inside.
    EXPECT_FALSE(box.containsPoint(Vector2(39, 0)));
}

TEST(AABBTest, BoxAgainstBoxIsStrict) {
    struct Case {
        double secondX;
        double secondY;
        bool colliding;
    } cases[] = {{28, 0, false},                  // one pixel of overlap, but the integer halves say no
                 {27, 0, true},  {29, 0, false},  // edges touch
                 {0, 26, false},                  // edges touch vertically
                 {0, 25, true},  {-27, -25, true}};
    // Two such boxes hit when their centres are less than 14 + 14 = 28 apart across and 13 + 13 =
    // 26 apart down. A distance of 28 is therefore a miss and 27 a hit.
    const AABB a(0, 0, 29, 26);
    for (const auto& c : cases) {
        const AABB b(c.secondX, c.secondY, 29, 26);
        EXPECT_EQ(a.isCollidingWithAABB(&b), c.colliding) << c.secondX << "," << c.secondY;
        // Swapping the boxes must not change the answer.
        EXPECT_EQ(b.isCollidingWithAABB(&a), c.colliding);
    }
}

TEST(AABBTest, NullBoxLogsAndMisses) {
    test::LogCapture log;
    EXPECT_FALSE(AABB(0, 0, 10, 10).isCollidingWithAABB(nullptr));
    EXPECT_EQ(log.lines(), (std::vector<test::LogLine>{{"Warning: otherBox is null for collision", ""}}));
}

// The robot's box: 29 x 26 with its world left and top at (100, 100), centre (114, 113).
struct SegmentCase {
    const char* name;
    Line segment;
    bool hit;
    Vector2 push;
};

// The push is the half size less the distance from the centre to the line, directed away from the
// line. A wall at 127 is 13 from the centre at 114, so 14 - 13 = 1 pushes left; a floor at 120 is
// 7 below 113, so 13 - 7 = 6 pushes up. A side wall exactly 14 away still counts as a hit with
// nothing to push, while a wall whose end only touches the top or bottom edge is a miss.
TEST(AABBTest, BoxAgainstSegment) {
    const SegmentCase cases[] = {
        {"world left on a vertical wall", Line(100, 90, 100, 140), true, {0, 0}},
        {"right side (integer edge) touching a vertical wall", Line(128, 90, 128, 140), true, {0, 0}},
        {"one past the integer right edge", Line(129, 90, 129, 140), false, {0, 0}},
        {"right edge 2 past a wall: pushed back 1", Line(127, 50, 127, 150), true, {-1, 0}},
        {"wall inside the left half pushes right", Line(105, 50, 105, 150), true, {5, 0}},
        {"end touching the top edge", Line(110, 80, 110, 100), false, {0, 0}},
        {"end one into the top edge", Line(110, 80, 110, 101), true, {10, 0}},
        {"end touching the bottom edge", Line(110, 126, 110, 140), false, {0, 0}},
        {"long wall through the box, midpoint far away", Line(114, 0, 114, 400), true, {-14, 0}},
        {"floor through the lower half pushes up", Line(90, 120, 140, 120), true, {0, -6}},
        {"ceiling on the top edge", Line(90, 100, 140, 100), true, {0, 0}},
        {"floor ending on the world left", Line(60, 110, 100, 110), false, {0, 0}},
        {"floor starting on the world right", Line(129, 110, 160, 110), false, {0, 0}},
        {"floor above the box", Line(90, 90, 140, 90), false, {0, 0}},
        {"point inside", Line(105, 105, 105, 105), true, {5, 0}},
        {"off-integer wall on the left half", Line(104.5, 90, 104.5, 140), true, {4.5, 0}},
    };
    const AABB box(100, 100, 29, 26);
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a miss that left the caller's vector unwritten
        // would fail: on a miss it has to be set to zero.
        Vector2 push(99, 99);
        EXPECT_EQ(box.isCollidingWithLine(c.segment, &push), c.hit) << c.name;
        EXPECT_NEAR(push.x, c.push.x, EPS) << c.name;
        EXPECT_NEAR(push.y, c.push.y, EPS) << c.name;
        EXPECT_EQ(box.isCollidingWithLine(c.segment), c.hit) << c.name;
    }
}

TEST(AABBTest, AnOddLengthWallMeetsABoxAtASubPixelPosition) {
    // Walls of length 5 from 0; a box edge at 4.5 overlaps one by half a pixel.
    struct Case {
        Line wall;
        AABB box;
        bool hit;
    };
    // Integer halves would lose these hits: a wall from 0 to 5 with midpoint 2 and extent 2 would
    // end at 4, short of the box edge at 4.5.
    const Case cases[] = {
        {Line(5, 0, 5, 5), AABB(0, 4.5, 10, 10), true},
        {Line(5, 0, 5, 5), AABB(0, 5.5, 10, 10), false},
        {Line(0, 5, 5, 5), AABB(4.5, 0, 10, 10), true},
        {Line(0, 5, 5, 5), AABB(5.5, 0, 10, 10), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.box.isCollidingWithLine(c.wall), c.hit) << c.wall.x2 << "," << c.wall.y2 << " box at "
                                                            << c.box.x << "," << c.box.y;
}

TEST(AABBTest, PushOutLeavesTheBoxTouchingTheWall) {
    // Right edge 2 past a wall: after the push the centre lies hx left of it and
    // the wall still meets the box, with nothing more to push.
    AABB box(100, 100, 29, 26);
    const Line wall(127, 50, 127, 150);
    Vector2 push;
    // The push is -1, which takes box.x to 99 and the centre to 113, 14 short of the wall.
    ASSERT_TRUE(box.isCollidingWithLine(wall, &push));
    box.x += push.x;
    EXPECT_EQ(wall.x1 - box.centerX(), 14);
    ASSERT_TRUE(box.isCollidingWithLine(wall, &push));
    expectNear(push, 0, 0);
}

TEST(AABBTest, SlantedSegments) {
    const Line diagonal(0, 0, 200, 200);
    Vector2 push;
    const AABB onIt(86, 87, 29, 26);  // centre (100, 100)
    ASSERT_TRUE(onIt.isCollidingWithLine(diagonal, &push));
    // Out along the normal by the box's reach on it: (14 + 13) / sqrt(2) each way.
    expectNear(push, -13.5, 13.5);
    const AABB beside(136, 37, 29, 26);  // centre (150, 50): inside the bounds, off the line
    // The centre is 100 / sqrt(2), about 70.7, from the diagonal, far more than the box's reach of
    // about 19.1, so overlapping bounds alone must not count as a hit.
    EXPECT_FALSE(beside.isCollidingWithLine(diagonal, &push));
    expectNear(push, 0, 0);
}

TEST(LineTest, DerivedValues) {
    const Line l(0, 0, 3, 4);
    expectNear(l.direction(), 0.6, 0.8);
    expectNear(l.unitNormal(), 0.8, -0.6);
    // normal() keeps the segment's length and points the opposite way to unitNormal(), so the two
    // cannot be swapped without turning a sign.
    EXPECT_EQ(l.normal(), Vector2(-4, 3));
    EXPECT_EQ(l.length(), 5);
    EXPECT_EQ(l.extent(), 2);
    EXPECT_NEAR(l.slope(), 4.0 / 3.0, EPS);
    EXPECT_EQ(l.minX(), 0);
    EXPECT_EQ(l.maxY(), 4);

    // A segment of no length has no direction: it answers zero instead of dividing by its length,
    // and counts as both vertical and horizontal. Its slope is 0 / 0, hence NaN.
    const Line point(7, 7, 7, 7);
    EXPECT_EQ(point.direction(), Vector2(0, 0));
    EXPECT_EQ(point.length(), 0);
    EXPECT_TRUE(point.isVertical());
    EXPECT_TRUE(point.isHorizontal());
    EXPECT_TRUE(std::isnan(point.slope()));
    EXPECT_TRUE(std::isinf(Line(1, 0, 1, 5).slope()));

    EXPECT_EQ(Line(1, 0, 2, 0).midpointX(), 1);
    // The sum -3 halves to -2, rounding down as the box halves do.
    EXPECT_EQ(Line(-1, 0, -2, 0).midpointX(), -2);
    EXPECT_EQ(Line(0, 1.5, 0, 1.6).midpointY(), 1);  // 3.1 truncates to 3, halves to 1
}

TEST(LineTest, SegmentAgainstSegment) {
    EXPECT_TRUE(Line::testSegmentVsSegment(Line(0, 0, 10, 10), Line(0, 10, 10, 0)));
    EXPECT_TRUE(Line::testSegmentVsSegment(Line(0, 0, 10, 0), Line(10, 0, 20, 5)));  // shared end
    EXPECT_TRUE(Line::testSegmentVsSegment(Line(0, 0, 10, 0), Line(5, 0, 20, 0)));   // collinear overlap
    // All four ends lie on one straight line here, so only the gap between 10 and 11 tells the
    // segments apart.
    EXPECT_FALSE(Line::testSegmentVsSegment(Line(0, 0, 10, 0), Line(11, 0, 20, 0)));
    EXPECT_FALSE(Line::testSegmentVsSegment(Line(0, 0, 10, 0), Line(0, 1, 10, 1)));
}

TEST(Vector2Test, InPlaceOperations) {
    Vector2 v(3, 4);
    EXPECT_EQ(v.magnitude(), 5);
    EXPECT_EQ(v.magnitudeSqr(), 25);
    expectNear(v.normalizeVector(), 0.6, 0.8);
    // The zero vector stays zero; dividing by its magnitude would give NaN.
    EXPECT_EQ(Vector2().normalizeVector(), Vector2(0, 0));
    // The calls apply from left to right: (4, 6), (3, 5), (6, 15), then (3, 7.5).
    EXPECT_EQ(Vector2(1, 2).addition(Vector2(3, 4)).sub(Vector2(1, 1)).mult(Vector2(2, 3)).scale(0.5),
              Vector2(3, 7.5));
    const Vector2 d = Vector2(1, 0).div(Vector2(0, 0));
    EXPECT_TRUE(std::isinf(d.x));
    EXPECT_TRUE(std::isnan(d.y));
}

}  // namespace
}  // namespace tessik
