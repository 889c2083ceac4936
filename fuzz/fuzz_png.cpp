// Feeds arbitrary bytes to the PNG reader. A picture that decodes is cut into
// shared regions, written through one of them and written out again: nothing
// may crash, a write must not reach the picture it was cut from, and what the
// writer makes must read back at the same size. The reader of pictures read
// for their colours alone must agree with it on every pixel.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/display/BitmapData.hpp"
#include "platform/render/Png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto picture = platform::decodePngQuietly(bytes);
    const auto colours = platform::decodePngAsColoursQuietly(bytes);
    if (!picture != !colours) std::abort();
    if (!picture) return 0;
    const int w = picture->width(), h = picture->height();
    if (w < 1 || h < 1 || colours->width() != w || colours->height() != h) std::abort();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (colours->getPixel32(x, y) != picture->getPixel32(x, y)) std::abort();
    (void)picture->isOpaque();
    const std::uint32_t corner = picture->getPixel32(w - 1, h - 1);

    const auto region = platform::BitmapData::shareRegion(*picture, w / 2, h / 2, w - w / 2, h - h / 2);
    if (!region || region->getPixel32(region->width() - 1, region->height() - 1) != corner) std::abort();
    region->fillRect(region->rect(), corner ^ 0xFF00FF00u);
    if (picture->getPixel32(w - 1, h - 1) != corner) std::abort();

    const auto written = platform::encodePng(*picture);
    if (!written) return 0;
    const auto back = platform::decodePngQuietly(*written);
    if (!back || back->width() != w || back->height() != h) std::abort();
    return 0;
}
