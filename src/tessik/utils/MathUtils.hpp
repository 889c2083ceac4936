#pragma once
// Number and vector helpers shared by enemies, the minimap, the minigames and
// the tweens. The angle factors are the fixed values the game was tuned with,
// not pi/180 and 180/pi.

#include <cstdint>

#include "tessik/geom/Vector2.hpp"

namespace tessik {

class MathUtils {
  public:
    static constexpr double RADIANS_MULTIPLIER = 0.0174532925;
    static constexpr double DEGREES_MULTIPLIER = 57.2957795;

    static double absNum(double n) { return n < 0 ? -n : n; }
    static double dotProduct(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // Real arguments are cut to signed 32-bit integers; the sum wraps modulo 2^32.
    static std::uint32_t distanceSqUint(double x1, double y1, double x2, double y2);
    static double floorPos(double n);
    static double roundPos(double n);
    static double degreesToRadians(double d) { return d * RADIANS_MULTIPLIER; }
    static double radiansToDegrees(double r) { return r * DEGREES_MULTIPLIER; }
    // The projection of a onto b; b must not be the zero vector.
    static Vector2 project(const Vector2& a, const Vector2& b);
    static bool isEven(std::int32_t i) { return (i & 1) == 0; }
    static bool isOdd(std::int32_t i) { return (i & 1) != 0; }
    // The most negative integer comes back unchanged.
    static std::int32_t absInt(std::int32_t i);
    static std::int32_t signSwapInt(std::int32_t i);
    static double signSwapNum(double n);
    // The remainder by a power of two b, non-negative for a negative a.
    static std::int32_t modulusInt(std::int32_t a, std::int32_t b);
    static double modulusNum(double a, double b);
    static std::uint32_t modulusUint(std::uint32_t a, std::uint32_t b);
    // The z of the 3D cross product: a.x * b.y - a.y * b.x.
    static double crossProduct(const Vector2& a, const Vector2& b);
    // a + (b - a) * t.
    static Vector2 lerp(const Vector2& a, const Vector2& b, double t);
    // v mirrored on the line whose unit normal is n: v - 2 (v . n) n.
    static Vector2 reflect(const Vector2& v, const Vector2& n);

    // The integer half used for every centre and midpoint: truncate toward zero
    // to a signed 32-bit integer, then halve rounding down (29.9 gives 14, -3 gives -2).
    static std::int32_t integerHalf(double value);
};

}  // namespace tessik
