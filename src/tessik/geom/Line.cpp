/*
 * Derived geometry of a segment, computed from its end points, and a test of whether two segments
 * meet. That test combines the turn signs from orientation with the bounds check in onSegment,
 * which settles the collinear cases.
 */
#include "tessik/geom/Line.hpp"

#include <algorithm>
#include <cmath>

#include "tessik/utils/MathUtils.hpp"

namespace tessik {

std::int32_t Line::midpointX() const {
    return MathUtils::integerHalf(x1 + x2);
}

std::int32_t Line::midpointY() const {
    return MathUtils::integerHalf(y1 + y2);
}

Vector2 Line::direction() const {
    Vector2 d(dx(), dy());
    d.normalizeVector();
    return d;
}

Vector2 Line::unitNormal() const {
    const Vector2 d = direction();
    return Vector2(d.y, -d.x);
}

double Line::length() const {
    return std::sqrt(dx() * dx() + dy() * dy());
}

std::int32_t Line::extent() const {
    return MathUtils::integerHalf(length());
}

namespace {

// Sign of the turn from (a -> b) to (a -> c).
int orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    // Cross product of the two offsets: for a (0, 0), b (4, 0), c (2, 3) it is 4 * 3 - 0 * 2 = 12,
    // so the sign is 1.
    const double v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    return (v > 0) - (v < 0);
}

// Meaningful only for a point already known to be collinear with s: (1, 3) passes for the segment
// (0, 0) to (4, 4) without lying on it.
bool onSegment(const Line& s, double px, double py) {
    return px >= s.minX() && px <= s.maxX() && py >= s.minY() && py <= s.maxY();
}

}  // namespace

bool Line::testSegmentVsSegment(const Line& a, const Line& b) {
    const int o1 = orientation(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
    const int o2 = orientation(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    const int o3 = orientation(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
    const int o4 = orientation(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && onSegment(a, b.x1, b.y1)) return true;
    if (o2 == 0 && onSegment(a, b.x2, b.y2)) return true;
    if (o3 == 0 && onSegment(b, a.x1, a.y1)) return true;
    if (o4 == 0 && onSegment(b, a.x2, a.y2)) return true;
    return false;
}

}  // namespace tessik
