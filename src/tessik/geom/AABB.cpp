#include "tessik/geom/AABB.hpp"

#include <cmath>

#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/MathUtils.hpp"

namespace tessik {

AABB::AABB(double x_, double y_, double width_, double height_, double offsetX_, double offsetY_)
    : platform::Rect{x_, y_, width_, height_},
      offsetX(offsetX_),
      offsetY(offsetY_),
      m_baseRect{x_ + offsetX_, y_ + offsetY_, width_, height_} {}

// Copies carry the values but keep their own base rectangle.
AABB::AABB(const AABB& other)
    : AABB(other.x, other.y, other.width, other.height, other.offsetX, other.offsetY) {}

AABB& AABB::operator=(const AABB& other) {
    x = other.x;
    y = other.y;
    width = other.width;
    height = other.height;
    offsetX = other.offsetX;
    offsetY = other.offsetY;
    return *this;
}

std::int32_t AABB::halfWidth() const {
    return MathUtils::integerHalf(width);
}

std::int32_t AABB::halfHeight() const {
    return MathUtils::integerHalf(height);
}

const platform::Rect& AABB::baseRect() const {
    m_baseRect.x = getX();
    m_baseRect.y = getY();
    m_baseRect.width = width;
    m_baseRect.height = height;
    return m_baseRect;
}

bool AABB::isCollidingWithAABB(const AABB* other) const {
    if (other == nullptr) {
        Tracer::traceLog(LOG_NULL_BOX);
        return false;
    }
    return std::fabs(centerX() - other->centerX()) < halfWidth() + other->halfWidth() &&
           std::fabs(centerY() - other->centerY()) < halfHeight() + other->halfHeight();
}

bool AABB::isCollidingWithLine(const Line& line, Vector2* pushOut) const {
    if (pushOut) *pushOut = Vector2(0, 0);

    // Integer halves for the box only: the segment counts by its exact centre and
    // half-length, or an odd-length or off-integer wall would be short or off its line.
    const double hx = extentX();
    const double hy = extentY();
    const double dX = (line.x1 + line.x2) / 2 - centerX();
    const double dY = (line.y1 + line.y2) / 2 - centerY();
    const Vector2 dir = line.direction();
    const Vector2 n = line.unitNormal();
    const double e = line.length() / 2;

    // Separating axes: the box's x and y, and the segment's normal.
    const double penX = std::fabs(dir.x) * e + hx - std::fabs(dX);
    const double penY = std::fabs(dir.y) * e + hy - std::fabs(dY);
    const double nDotD = n.x * dX + n.y * dY;
    const double penN = std::fabs(n.x) * hx + std::fabs(n.y) * hy - std::fabs(nDotD);
    if (penX < 0 || penY < 0 || penN < 0) return false;

    // A segment that only meets the box end to end does not count.
    const double worldTop = getY();
    const double worldBottom = getY() + height;
    const double worldLeft = getX();
    const double worldRight = getX() + width;
    if (line.isVertical() && (line.maxY() == worldTop || line.minY() == worldBottom)) return false;
    if (line.isHorizontal() && (line.maxX() == worldLeft || line.minX() == worldRight)) return false;

    if (pushOut) {
        // The smallest penetration wins; a later axis replaces an earlier one only
        // when strictly smaller. The box always moves away from the segment.
        bool have = false;
        double best = 0;
        Vector2 push;
        if (line.isVertical()) {
            best = penX;
            push = Vector2(dX >= 0 ? -penX : penX, 0);
            have = true;
        }
        if (line.isHorizontal() && (!have || penY < best)) {
            best = penY;
            push = Vector2(0, dY >= 0 ? -penY : penY);
            have = true;
        }
        // A point has no normal to push along.
        const bool hasNormal = n.x != 0 || n.y != 0;
        if (hasNormal && (!have || penN < best)) {
            const double s = nDotD >= 0 ? -penN : penN;
            push = Vector2(n.x * s, n.y * s);
            have = true;
        }
        *pushOut = push;
    }
    return true;
}

}  // namespace tessik
