#pragma once
// The named collision pictures of the game. A pixel of any colour but black is
// solid; map pixel (x, y) is world point (x, y). Each level registers its
// collision picture as "COLLISION", and the robot and its enemies probe it at
// the edges of their boxes several times a frame, so a probe is one lookup and
// one pixel read. The other operations serve inspection and editing of maps.
// A map's pixels are kept as colours when they fit (BitmapData::keepAsColours):
// a byte a pixel; showing or editing the map gives it its whole image back.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Geometry.hpp"

namespace tessik {

class PixelMap {
  public:
    static constexpr std::string_view LOG_NAME = "[PixelMap]";

    // Registers the bitmap under the name (replacing an earlier one) and hides
    // it. Without a bitmap the name is left with no map at all.
    static void addMap(const std::string& name, std::shared_ptr<platform::Bitmap> bitmap);
    static bool exists(std::string_view name);
    static std::shared_ptr<platform::Bitmap> getMap(std::string_view name);

    // Free outside the picture. A name with no map answers free; its warning is
    // logged at the first probe only, until the name is registered again, since
    // a level without its picture is probed many times a frame.
    static bool isCollidingAt(std::string_view name, int x, int y);
    static std::uint32_t getColorAt(std::string_view name, int x, int y);
    static void setColorAt(std::string_view name, int x, int y, std::uint32_t colour);
    static bool checkColor(const std::vector<std::uint32_t>& colours, std::uint32_t colour);
    static std::optional<std::vector<std::uint32_t>> getPalette(std::string_view name);
    static std::optional<platform::Rect> getArea(std::string_view name, std::uint32_t colour);
    // A region covers the columns x to x + width - 1 and the rows y to y + height - 1,
    // clipped to the map; none means the whole map.
    static void replaceColorAt(std::string_view name, std::optional<platform::Rect> region,
                               std::uint32_t oldColour, std::uint32_t newColour);
    static void swapColorAt(std::string_view name, std::optional<platform::Rect> region,
                            std::uint32_t colourA, std::uint32_t colourB);

    static std::vector<std::string> getMapNames();
    static void clearMap(std::string_view name);
    static void clearMaps();
    static void showMap(std::string_view name, double opacity = 1);
    static void hideMap(std::string_view name);
    static void showMaps(double opacity = 1);
    static void hideMaps();

    // Forgets every map without touching its pixels (tests).
    static void reset();

  private:
    struct Entry {
        std::shared_ptr<platform::Bitmap> bitmap;
        std::shared_ptr<platform::BitmapData> pixels;
    };
    static const Entry* find(std::string_view name);
    static const Entry* findOrLog(std::string_view name);
    static void logAbsent(std::string_view name);
    static void forEachPixel(const Entry& e, std::optional<platform::Rect> region,
                             const std::function<void(int, int, std::uint32_t)>& visit);

    static std::map<std::string, Entry, std::less<>> ms_maps;
    static std::set<std::string, std::less<>> ms_unsetWarned;  // names whose missing map was reported
};

}  // namespace tessik
