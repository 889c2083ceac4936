/*
 * Helpers that turn reals into integers go through NumberText::toInt32, so a fraction is dropped
 * toward zero, values past 32 bits wrap and not-a-number counts as 0. The vector helpers work on
 * plain doubles and return new vectors, leaving their arguments unchanged.
 */
#include "tessik/utils/MathUtils.hpp"

#include "tessik/utils/NumberText.hpp"

namespace tessik {

std::uint32_t MathUtils::distanceSqUint(double x1, double y1, double x2, double y2) {
    // Unsigned arithmetic wraps exactly as the result is meant to.
    const auto dx = static_cast<std::uint32_t>(NumberText::toInt32(x2)) -
                    static_cast<std::uint32_t>(NumberText::toInt32(x1));
    const auto dy = static_cast<std::uint32_t>(NumberText::toInt32(y2)) -
                    static_cast<std::uint32_t>(NumberText::toInt32(y1));
    return dx * dx + dy * dy;
}

// Cuts toward zero, which equals the floor from 0 up to 2^31: 2.9 gives 2, while -1.5 gives -1.
double MathUtils::floorPos(double n) {
    return NumberText::toInt32(n);
}

double MathUtils::roundPos(double n) {
    return NumberText::toInt32(n + 0.5);
}

Vector2 MathUtils::project(const Vector2& a, const Vector2& b) {
    Vector2 out = b;
    out.scale(dotProduct(a, b) / dotProduct(b, b));
    return out;
}

std::int32_t MathUtils::absInt(std::int32_t i) {
    // s is -1 (all ones) for a negative i and 0 otherwise, so the next line changes negatives
    // only: -5 flips to 4, and 4 - (-1) gives 5.
    const std::int32_t s = i >> 31;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(i ^ s) - static_cast<std::uint32_t>(s));
}

std::int32_t MathUtils::signSwapInt(std::int32_t i) {
    return static_cast<std::int32_t>(~static_cast<std::uint32_t>(i) + 1u);
}

double MathUtils::signSwapNum(double n) {
    // Widening to double before negating lets -2147483648 come out as 2147483648.
    return -static_cast<double>(NumberText::toInt32(n));
}

std::int32_t MathUtils::modulusInt(std::int32_t a, std::int32_t b) {
    // b - 1 is a mask of the low bits: for b = 8, -3 & 7 gives 5.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) & (static_cast<std::uint32_t>(b) - 1u));
}

double MathUtils::modulusNum(double a, double b) {
    return modulusInt(NumberText::toInt32(a), NumberText::toInt32(b));
}

std::uint32_t MathUtils::modulusUint(std::uint32_t a, std::uint32_t b) {
    return a & (b - 1u);
}

double MathUtils::crossProduct(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

Vector2 MathUtils::lerp(const Vector2& a, const Vector2& b, double t) {
    return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

Vector2 MathUtils::reflect(const Vector2& v, const Vector2& n) {
    const double d = 2 * dotProduct(v, n);
    return Vector2(v.x - d * n.x, v.y - d * n.y);
}

std::int32_t MathUtils::integerHalf(double value) {
    return NumberText::toInt32(value) >> 1;
}

}  // namespace tessik
