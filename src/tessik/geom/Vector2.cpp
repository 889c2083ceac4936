/*
 * Arithmetic on a pair of reals, where normalizeVector takes its length from magnitude and the
 * in-place operations return this same vector.
 */
#include "tessik/geom/Vector2.hpp"

#include <cmath>

#include "tessik/utils/MathUtils.hpp"

namespace tessik {

double Vector2::magnitude() const {
    return std::sqrt(MathUtils::dotProduct(*this, *this));
}

double Vector2::magnitudeSqr() const {
    return x * x + y * y;
}

Vector2& Vector2::normalizeVector() {
    // The length is taken before either component changes, so both are divided by the same value:
    // (3, 4) has length 5 and becomes (0.6, 0.8).
    const double m = magnitude();
    if (m != 0) {
        x /= m;
        y /= m;
    }
    return *this;
}

Vector2& Vector2::addition(const Vector2& v) {
    x += v.x;
    y += v.y;
    return *this;
}

Vector2& Vector2::sub(const Vector2& v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

Vector2& Vector2::mult(const Vector2& v) {
    x *= v.x;
    y *= v.y;
    return *this;
}

Vector2& Vector2::div(const Vector2& v) {
    x /= v.x;
    y /= v.y;
    return *this;
}

Vector2& Vector2::scale(double s) {
    x *= s;
    y *= s;
    return *this;
}

}  // namespace tessik
