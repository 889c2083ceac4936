#pragma once
// Small services on display objects: bitmap copies and crops for the tile map,
// colour transforms, opacity fades driven by the per-frame tick (cutscenes,
// minigames, the minimap), the game window's background fill, colour packing,
// and a walk over a display tree for inspection.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Bitmap.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"

namespace tessik {

struct ARGB {
    std::uint32_t a = 0, r = 0, g = 0, b = 0;
    bool operator==(const ARGB&) const = default;
};

class DisplayUtils {
  public:
    static constexpr std::string_view LOG_NAME = "DisplayUtils";
    using Callback = std::function<void()>;

    // An animated clip drawn in its own coordinates into a transparent bitmap of
    // its size (a fractional size rounded up), or a copy of a bitmap's pixels.
    // Anything else, or a clip of no size, is logged and gives null.
    static std::shared_ptr<platform::Bitmap> copyAsBitmap(const platform::NodePtr& object);
    // A fresh instance of the clip's art, in its initial state.
    static std::shared_ptr<platform::Clip> copyClip(const std::shared_ptr<platform::Clip>& clip);
    // The object drawn shifted by (-x, -y) into a width x height bitmap that starts opaque white.
    static std::shared_ptr<platform::Bitmap> crop(const platform::NodePtr& object, double x, double y,
                                                  int width, int height);
    static void colorTransform(const platform::NodePtr& object, std::uint32_t colour);
    static void colorTint(const platform::NodePtr& object, std::uint32_t colour, double amount);

    // Adds the step to the opacity now and every frame until it reaches 1 or 0,
    // then calls back. A new fade of the same object replaces the running one.
    static void fade(const platform::NodePtr& object, double step, Callback onDone = {});
    static bool isFading(const platform::Node* object);

    static void changeBackgroundColor(const std::shared_ptr<platform::Container>& container,
                                      std::uint32_t colour);
    static ARGB hexToRgb(std::uint32_t colour);
    static std::uint32_t rgbToHex(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return (r << 16) + (g << 8) + b;
    }

    // Visits the container and every container below it, depth first in child order.
    static void executeContainer(const std::shared_ptr<platform::Container>& container, bool report = true,
                                 const std::function<void(platform::Container&)>& callback = {});

    // The text form of a display object in log lines.
    static std::string describe(const platform::Node* object);

    // Stops every fade without calling back (tests).
    static void reset();
};

}  // namespace tessik
