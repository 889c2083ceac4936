#pragma once

// A small PNG reader for tests that look at the generated pictures (collision
// bitmaps, minimaps): 8-bit grey, grey-alpha, RGB and RGBA, not interlaced.
// Every length and count is checked; a file it cannot read gives nullopt.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first

    // Black means free space in a collision bitmap; a fully transparent pixel reads as black.
    bool isBlack(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return rgba[i + 3] == 0 || (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0);
    }
};

namespace detail {

inline std::uint32_t readBe32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

inline int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace detail

inline std::optional<PngImage> decodePng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return std::nullopt;
    std::size_t at = 8;
    std::uint32_t width = 0, height = 0;
    int channels = 0;
    bool haveHeader = false;
    std::vector<std::uint8_t> compressed;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = detail::readBe32(bytes, at);
        if (length > bytes.size() - at - 12) return std::nullopt;
        const std::string kind(bytes.begin() + at + 4, bytes.begin() + at + 8);
        const std::size_t data = at + 8;
        if (kind == "IHDR") {
            if (length != 13) return std::nullopt;
            width = detail::readBe32(bytes, data);
            height = detail::readBe32(bytes, data + 4);
            const int depth = bytes[data + 8], colour = bytes[data + 9], interlace = bytes[data + 12];
            if (depth != 8 || interlace != 0 || width == 0 || height == 0 || width > 16384 || height > 16384)
                return std::nullopt;
            switch (colour) {
                case 0:
                    channels = 1;
                    break;
                case 2:
                    channels = 3;
                    break;
                case 4:
                    channels = 2;
                    break;
                case 6:
                    channels = 4;
                    break;
                default:
                    return std::nullopt;
            }
            haveHeader = true;
        } else if (kind == "IDAT") {
            compressed.insert(compressed.end(), bytes.begin() + data, bytes.begin() + data + length);
        } else if (kind == "IEND") {
            break;
        }
        at = data + length + 4;  // skip the CRC
    }
    if (!haveHeader || compressed.empty()) return std::nullopt;

    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size())
        return std::nullopt;

    std::vector<std::uint8_t> pixels(stride * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* out = &pixels[y * stride];
        const std::uint8_t* up = y > 0 ? &pixels[(y - 1) * stride] : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(channels) ? out[i - channels] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= static_cast<std::size_t>(channels)) ? up[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = detail::paeth(a, b, c);
                    break;
                default:
                    return std::nullopt;
            }
            out[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
    }

    PngImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t p = 0; p < static_cast<std::size_t>(width) * height; ++p) {
        const std::uint8_t* s = &pixels[p * channels];
        std::uint8_t* d = &image.rgba[p * 4];
        if (channels <= 2) {
            d[0] = d[1] = d[2] = s[0];
            d[3] = channels == 2 ? s[1] : 255;
        } else {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = channels == 4 ? s[3] : 255;
        }
    }
    return image;
}

inline std::optional<PngImage> loadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes);
}

}  // namespace testsupport
