#pragma once
// Where the stage sits in a window of any size: scaled uniformly to fit,
// centred horizontally and aligned to the top. Pointer positions in the
// window are mapped back through the same placement.

#include "platform/display/Geometry.hpp"

namespace platform {

struct Viewport {
    double x = 0;  // the stage's top-left corner in window pixels
    double y = 0;
    double scale = 1;

    // The stage's rectangle in the window.
    Rect stageArea() const;
    // A window pixel position in stage coordinates (outside the stage's area
    // too: the stage decides what a far-away pointer means).
    Point windowToStage(double wx, double wy) const;
    Point stageToWindow(double sx, double sy) const;
};

// The placement of the stage in a window of this size; a window of no size
// keeps the scale at 1.
Viewport fitStage(int windowWidth, int windowHeight);

}  // namespace platform
