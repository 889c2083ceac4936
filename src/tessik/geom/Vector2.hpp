#pragma once
// A two-dimensional vector (or point) of reals. The in-place operations
// change this vector and hand it back, so steps can be chained.

namespace tessik {

class Vector2 {
  public:
    double x = 0;
    double y = 0;

    Vector2() = default;
    Vector2(double x_, double y_) : x(x_), y(y_) {}

    double magnitude() const;
    double magnitudeSqr() const;
    // A zero vector stays (0, 0).
    Vector2& normalizeVector();
    Vector2& addition(const Vector2& v);
    Vector2& sub(const Vector2& v);
    // Component by component; a zero component of v gives an infinite or
    // not-a-number result, never an error.
    Vector2& mult(const Vector2& v);
    Vector2& div(const Vector2& v);
    Vector2& scale(double s);

    bool operator==(const Vector2&) const = default;
};

}  // namespace tessik
