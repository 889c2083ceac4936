/*
 * Turns a window size into one scale and offset, which the point mappings then apply in opposite
 * directions, so each undoes the other.
 */
#include "platform/host/Viewport.hpp"

#include <algorithm>

#include "platform/display/Stage.hpp"

namespace platform {

Rect Viewport::stageArea() const {
    return {x, y, STAGE_WIDTH * scale, STAGE_HEIGHT * scale};
}

Point Viewport::windowToStage(double wx, double wy) const {
    return {(wx - x) / scale, (wy - y) / scale};
}

Point Viewport::stageToWindow(double sx, double sy) const {
    return {x + sx * scale, y + sy * scale};
}

Viewport fitStage(int windowWidth, int windowHeight) {
    // Returning the defaults here also keeps the scale above zero, which windowToStage divides by.
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    const double scale = std::min(static_cast<double>(windowWidth) / STAGE_WIDTH,
                                  static_cast<double>(windowHeight) / STAGE_HEIGHT);
    return {(windowWidth - STAGE_WIDTH * scale) / 2.0, 0.0, scale};
}

}  // namespace platform
