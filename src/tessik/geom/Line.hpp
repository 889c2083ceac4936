#pragma once
// A segment between two points. Every derived value is computed from the four
// public fields when read, so a segment that is moved is never stale.

#include <cstdint>

#include "tessik/geom/Vector2.hpp"

namespace tessik {

class Line {
  public:
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    Line() = default;
    Line(double x1_, double y1_, double x2_, double y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}

    bool isVertical() const { return x1 == x2; }
    bool isHorizontal() const { return y1 == y2; }
    double dx() const { return x2 - x1; }
    double dy() const { return y2 - y1; }
    double minX() const { return x1 < x2 ? x1 : x2; }
    double maxX() const { return x1 > x2 ? x1 : x2; }
    double minY() const { return y1 < y2 ? y1 : y2; }
    double maxY() const { return y1 > y2 ? y1 : y2; }
    // Integer halves of the sums: from x 1 to 2 the midpoint is 1, from -1 to -2 it is -2.
    std::int32_t midpointX() const;
    std::int32_t midpointY() const;
    // (-dy, dx), not normalised.
    Vector2 normal() const { return Vector2(-dy(), dx()); }
    double slope() const { return dy() / dx(); }
    // (dx, dy) normalised; (0, 0) for a point.
    Vector2 direction() const;
    double dirX() const { return direction().x; }
    double dirY() const { return direction().y; }
    // (dirY, -dirX): the opposite way from normal().
    Vector2 unitNormal() const;
    double length() const;
    std::int32_t extent() const;

    // Whether two segments meet (end points and collinear overlap included).
    static bool testSegmentVsSegment(const Line& a, const Line& b);
};

}  // namespace tessik
