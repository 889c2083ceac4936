#pragma once
// The bounding box of every labyrinth object: a rectangle kept at the object's
// anchor, placed in the world by fixed offsets so that it lies under the art.
// Centres use integer halves, as the game's collision tuning assumes.

#include <cstdint>

#include "platform/display/Geometry.hpp"
#include "tessik/geom/Line.hpp"
#include "tessik/geom/Vector2.hpp"

namespace tessik {

class AABB : public platform::Rect {
    // The base is the display tree's rectangle, so a box stands wherever one is expected.
  public:
    static constexpr const char* LOG_NULL_BOX = "Warning: otherBox is null for collision";

    double offsetX = 0;
    double offsetY = 0;

    AABB(double x = 0, double y = 0, double width = 0, double height = 0, double offsetX = 0,
         double offsetY = 0);
    AABB(const AABB& other);
    AABB& operator=(const AABB& other);

    double getX() const { return x + offsetX; }
    double getY() const { return y + offsetY; }
    std::int32_t halfWidth() const;
    std::int32_t halfHeight() const;
    std::int32_t extentX() const { return halfWidth(); }
    std::int32_t extentY() const { return halfHeight(); }
    double centerX() const { return getX() + halfWidth(); }
    double centerY() const { return getY() + halfHeight(); }
    // The world rectangle; the box's one kept rectangle is refreshed and returned,
    // so reading it allocates nothing (copy it to keep the values).
    const platform::Rect& baseRect() const;

    // Strict overlap of the integer halves: touching boxes do not collide. A null
    // box answers no, with a log line.
    bool isCollidingWithAABB(const AABB* other) const;
    // Separating-axis test of the box against the whole segment, touching counted,
    // except a segment that only meets the box end to end. On a hit, pushOut (when
    // given) gets the smallest move that takes the box out along the segment's
    // normal until they just touch; otherwise (0, 0).
    bool isCollidingWithLine(const Line& line, Vector2* pushOut = nullptr) const;
    // The plain rectangle test on x, y, width, height, without the offsets.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool containsPoint(const Vector2& p) const { return contains(p.x, p.y); }

  private:
    mutable platform::Rect m_baseRect;
};

}  // namespace tessik
