#pragma once
// A plain world rectangle: left, top, width and height, y growing downwards.
// Boxes build on it, and the collision grid files objects by it.

namespace tessik {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }

    bool operator==(const Rectangle&) const = default;
};

}  // namespace tessik
