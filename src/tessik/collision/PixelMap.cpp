/*
 * Keeps a static registry from a name to a bitmap and the pixel data taken from it, and answers
 * probes, scans and edits by name. Single-pixel calls look up the entry and go straight to its
 * pixels, while palette, area, replace and swap walk the map through forEachPixel. Edits write
 * into the data obtained from the registered bitmap, not into a private copy. clearMap takes a map
 * down fully, whereas reset only drops the registry's references.
 */
#include "tessik/collision/PixelMap.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "platform/display/Container.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace tessik {

std::map<std::string, PixelMap::Entry, std::less<>> PixelMap::ms_maps;
std::set<std::string, std::less<>> PixelMap::ms_unsetWarned;

namespace {
void log(const std::string& message) {
    Tracer::traceLog(message, PixelMap::LOG_NAME);
}
}  // namespace

void PixelMap::logAbsent(std::string_view name) {
    log("Map does not exist, name = " + std::string(name));
}

// The returned pointer leads into the registry, so it holds only until that name is erased. The
// transparent comparator lets a string_view be looked up without building a string.
const PixelMap::Entry* PixelMap::find(std::string_view name) {
    auto it = ms_maps.find(name);
    return it == ms_maps.end() ? nullptr : &it->second;
}

const PixelMap::Entry* PixelMap::findOrLog(std::string_view name) {
    const Entry* e = find(name);
    if (!e) logAbsent(name);
    return e;
}

void PixelMap::addMap(const std::string& name, std::shared_ptr<platform::Bitmap> bitmap) {
    const platform::LoadPhaseScope phase(platform::LoadPhase::Collision);
    // A new registration, even one without a picture, re-arms the one-time warning of
    // isCollidingAt.
    ms_unsetWarned.erase(name);
    if (!bitmap || !bitmap->bitmapData()) {
        // The level-select map registers no picture: no map must be left under the name.
        ms_maps.erase(name);
        logAbsent(name);
        return;
    }
    bitmap->setVisible(false);
    // The pixel data is taken before the bitmap is moved into the entry below.
    auto pixels = bitmap->bitmapData();
    // Only its colours are read: a level's map was kept so as it decoded.
    pixels->keepAsColours();
    ms_maps[name] = Entry{std::move(bitmap), std::move(pixels)};
}

bool PixelMap::exists(std::string_view name) {
    return findOrLog(name) != nullptr;
}

std::shared_ptr<platform::Bitmap> PixelMap::getMap(std::string_view name) {
    if (!exists(name)) {
        logAbsent(name);
        return nullptr;
    }
    return find(name)->bitmap;
}

// Uses find instead of findOrLog, because the latter would log on every probe of an absent map.
bool PixelMap::isCollidingAt(std::string_view name, int x, int y) {
    const Entry* e = find(name);
    if (!e) {
        if (ms_unsetWarned.find(name) != ms_unsetWarned.end()) return false;
        ms_unsetWarned.emplace(name);
        logAbsent(name);
        log("Warning! PixelMap was not set, name = " + std::string(name));
        return false;
    }
    // Relies on getPixel giving 0 outside the picture, so coordinates need no range check here.
    return e->pixels->getPixel(x, y) != 0;
}

// An absent map gives 0, which a caller cannot tell from a black pixel except by the log.
std::uint32_t PixelMap::getColorAt(std::string_view name, int x, int y) {
    const Entry* e = findOrLog(name);
    if (!e) {
        log("Warning! PixelMap was not set - not resolving color.");
        return 0;
    }
    return e->pixels->getPixel(x, y);
}

void PixelMap::setColorAt(std::string_view name, int x, int y, std::uint32_t colour) {
    const Entry* e = findOrLog(name);
    if (!e) {
        log("Warning! PixelMap was not set - not resolving color.");
        return;
    }
    // The mask drops the top byte, so 0xFF112233 is stored as 0x112233.
    e->pixels->setPixel(x, y, colour & 0xFFFFFF);
}

// Compares whole values without masking: a listed 0xFF112233 does not match 0x112233.
bool PixelMap::checkColor(const std::vector<std::uint32_t>& colours, std::uint32_t colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// Each pixel is read just before its own visit, so a visitor may rewrite the pixel it is given
// without disturbing the rest of the walk.
void PixelMap::forEachPixel(const Entry& e, std::optional<platform::Rect> region,
                            const std::function<void(int, int, std::uint32_t)>& visit) {
    const platform::BitmapData& px = *e.pixels;
    int x0 = 0, y0 = 0, x1 = px.width(), y1 = px.height();
    if (region) {
        // Whole pixels: the region's own columns and rows, clipped to the map.
        const auto rx = static_cast<long long>(std::floor(region->x));
        const auto ry = static_cast<long long>(std::floor(region->y));
        const auto rw = static_cast<long long>(std::floor(region->width));
        const auto rh = static_cast<long long>(std::floor(region->height));
        // The starts are clamped while x1 and y1 still hold the map's size, so they must come
        // before the ends. On a map 100 wide, x -5 with width 20 covers columns 0 to 14, and x 95
        // with width 20 covers 95 to 99. A negative width counts as 0 and visits nothing.
        x0 = static_cast<int>(std::clamp<long long>(rx, 0, x1));
        y0 = static_cast<int>(std::clamp<long long>(ry, 0, y1));
        x1 = static_cast<int>(std::clamp<long long>(rx + std::max(rw, 0LL), 0, x1));
        y1 = static_cast<int>(std::clamp<long long>(ry + std::max(rh, 0LL), 0, y1));
    }
    // Column by column from the left, each from the top.
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) visit(x, y, px.getPixel(x, y));
}

std::optional<std::vector<std::uint32_t>> PixelMap::getPalette(std::string_view name) {
    const Entry* e = findOrLog(name);
    if (!e) return std::nullopt;
    std::vector<std::uint32_t> palette;
    std::unordered_set<std::uint32_t> seen;
    // The set answers whether a colour is new, while the vector keeps the order of first
    // appearance, column by column.
    forEachPixel(*e, std::nullopt, [&](int, int, std::uint32_t c) {
        if (seen.insert(c).second) palette.push_back(c);
    });
    return palette;
}

std::optional<platform::Rect> PixelMap::getArea(std::string_view name, std::uint32_t colour) {
    const Entry* e = findOrLog(name);
    if (!e) return std::nullopt;
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    forEachPixel(*e, std::nullopt, [&](int x, int y, std::uint32_t c) {
        if (c != (colour & 0xFFFFFF)) return;
        // Coordinates are never negative, so -1 marks that no match has been found yet.
        if (minX < 0) {
            minX = maxX = x;
            minY = maxY = y;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    });
    // A colour that does not occur gives an empty rectangle; no value at all means that the map is
    // absent.
    if (minX < 0) return platform::Rect{0, 0, 0, 0};
    // Both end pixels belong to the area, hence the + 1: columns 3 to 7 are 5 wide.
    return platform::Rect{double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

void PixelMap::replaceColorAt(std::string_view name, std::optional<platform::Rect> region,
                              std::uint32_t oldColour, std::uint32_t newColour) {
    const Entry* e = findOrLog(name);
    if (!e) return;
    forEachPixel(*e, region, [&](int x, int y, std::uint32_t c) {
        if (c == (oldColour & 0xFFFFFF)) e->pixels->setPixel(x, y, newColour & 0xFFFFFF);
    });
}

void PixelMap::swapColorAt(std::string_view name, std::optional<platform::Rect> region, std::uint32_t colourA,
                           std::uint32_t colourB) {
    const Entry* e = findOrLog(name);
    if (!e) return;
    const std::uint32_t a = colourA & 0xFFFFFF, b = colourB & 0xFFFFFF;
    // Both directions are handled in one pass. Replacing a by b and then b by a would turn every
    // pixel of either colour into a.
    forEachPixel(*e, region, [&](int x, int y, std::uint32_t c) {
        if (c == a) {
            e->pixels->setPixel(x, y, b);
        } else if (c == b) {
            e->pixels->setPixel(x, y, a);
        }
    });
}

// Names come out in sorted order, as copies that stay valid while maps are removed.
std::vector<std::string> PixelMap::getMapNames() {
    std::vector<std::string> names;
    for (const auto& [name, e] : ms_maps) names.push_back(name);
    return names;
}

void PixelMap::clearMap(std::string_view name) {
    if (auto warned = ms_unsetWarned.find(name); warned != ms_unsetWarned.end()) ms_unsetWarned.erase(warned);
    auto it = ms_maps.find(name);
    if (it == ms_maps.end()) return;
    // Moving the entry out keeps the bitmap and pixels alive past the erase, so the name is
    // already gone when they are detached and disposed.
    Entry e = std::move(it->second);
    ms_maps.erase(it);
    if (e.bitmap) e.bitmap->removeFromParent();
    if (e.pixels) e.pixels->dispose();
}

void PixelMap::clearMaps() {
    // Walks a copy of the names, since clearMap erases from the registry and would invalidate an
    // iterator into it.
    for (const std::string& name : getMapNames()) clearMap(name);
}

void PixelMap::showMap(std::string_view name, double opacity) {
    const Entry* e = findOrLog(name);
    if (!e) return;
    // Visibility and opacity are set on the bitmap itself; nothing here adds it to a parent.
    e->bitmap->setVisible(true);
    e->bitmap->setAlpha(opacity);
}

void PixelMap::hideMap(std::string_view name) {
    const Entry* e = findOrLog(name);
    if (e) e->bitmap->setVisible(false);
}

void PixelMap::showMaps(double opacity) {
    for (const std::string& name : getMapNames()) showMap(name, opacity);
}

void PixelMap::hideMaps() {
    for (const std::string& name : getMapNames()) hideMap(name);
}

void PixelMap::reset() {
    // Other holders of a bitmap or its pixels keep them usable, as nothing is disposed.
    ms_maps.clear();
    ms_unsetWarned.clear();
}

}  // namespace tessik
