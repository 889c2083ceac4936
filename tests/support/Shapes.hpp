#pragma once
// Shapes the rendering tests build their stages from.

#include <cstdint>
#include <memory>

#include "platform/display/Graphics.hpp"
#include "platform/display/Node.hpp"

namespace testsupport {

// A filled rectangle of w x h with its top-left corner at (x, y).
inline std::shared_ptr<platform::Shape> filledBox(double x, double y, double w, double h, std::uint32_t rgb,
                                                  double alpha = 1.0) {
    auto s = platform::make<platform::Shape>();
    s->setPosition(x, y);
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// A disc of radius r round (x, y), filled at `alpha` and outlined: soft edges
// both ways.
inline std::shared_ptr<platform::Shape> softDisc(double x, double y, double r, std::uint32_t rgb, double alpha) {
    auto s = platform::make<platform::Shape>();
    s->setPosition(x, y);
    s->graphics().lineStyle(3, 0x101010, 0.7);
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawCircle(0, 0, r);
    s->graphics().endFill();
    return s;
}

}  // namespace testsupport
