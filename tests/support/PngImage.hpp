#pragma once

// The generated pictures (collision bitmaps, minimaps) as the game reads
// them: decoded by the runtime's own PNG decoder, reduced to what the level
// tests ask, namely which pixels are black.

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "platform/render/Png.hpp"

namespace testsupport {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> black;  // width * height, top row first

    // Black is free space in a collision bitmap; a fully transparent pixel reads as black.
    bool isBlack(int x, int y) const { return black[static_cast<std::size_t>(y) * width + x] != 0; }
};

inline std::optional<PngImage> loadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bitmap = platform::decodePng(bytes);
    if (!bitmap || bitmap->isDisposed()) return std::nullopt;
    PngImage image;
    image.width = bitmap->width();
    image.height = bitmap->height();
    image.black.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.black[static_cast<std::size_t>(y) * image.width + x] = bitmap->getPixel(x, y) == 0 ? 1 : 0;
    return image;
}

}  // namespace testsupport
