#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/render/Blend.hpp"

using namespace platform;

namespace {

// Premultiplied: no channel above the alpha.
std::uint32_t premultiplied(std::mt19937& rng, std::uint32_t alpha) {
    std::uint32_t p = alpha << 24;
    for (int shift : {16, 8, 0}) p |= (alpha ? rng() % (alpha + 1) : 0) << shift;
    return p;
}

// Rows of every kind the renderer's kept pictures have: clear, opaque and
// soft stretches, of lengths that leave every remainder after four pixels.
TEST(Blend, OverGivesCairosPixelsBitForBit) {
    std::mt19937 rng(7);
    constexpr int W = 64, H = 256;
    std::vector<std::uint32_t> src(W * H), dst(W * H);
    for (int y = 0; y < H; ++y) {
        const int stretch = 1 + y % 13;
        for (int x = 0; x < W; ++x) {
            const int kind = (x / stretch + y) % 4;
            const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
            src[y * W + x] = premultiplied(rng, alpha);
            // Half the rows over an opaque stage, half over see-through pixels.
            dst[y * W + x] = premultiplied(rng, y % 2 ? 255 : rng() % 256);
        }
    }
    std::vector<std::uint32_t> cairoDst = dst, ours = dst;
    const int stride = W * 4;
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(src.data()),
                                                             CAIRO_FORMAT_ARGB32, W, H, stride);
    cairo_surface_t* d = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(cairoDst.data()), CAIRO_FORMAT_ARGB32, W, H, stride);
    cairo_t* cr = cairo_create(d);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(d);
    cairo_surface_destroy(d);
    cairo_surface_destroy(s);

    for (int y = 0; y < H; ++y) {
        // Blended in pieces as the kept pictures' runs cut a row.
        const int cut = y % 7;
        blendOverRow(ours.data() + y * W, src.data() + y * W, cut);
        blendOverRow(ours.data() + y * W + cut, src.data() + y * W + cut, W - cut);
    }
    int differing = 0;
    for (int i = 0; i < W * H; ++i) {
        if (ours[i] != cairoDst[i] && differing++ < 5)
            ADD_FAILURE() << "pixel " << i % W << "," << i / W << std::hex << ": src " << src[i] << " dst "
                          << dst[i] << " cairo " << cairoDst[i] << " ours " << ours[i];
    }
    EXPECT_EQ(differing, 0);
}

// A soft run of one colour is blended as that colour: the pixels of a row of
// it, whatever the alpha and the length.
TEST(Blend, OverOfOneColourGivesTheRowsPixels) {
    std::mt19937 rng(11);
    for (const std::uint32_t alpha : {0u, 1u, 90u, 128u, 229u, 254u, 255u}) {
        const std::uint32_t colour = premultiplied(rng, alpha);
        for (int n = 0; n <= 13; ++n) {
            std::vector<std::uint32_t> dst(n), row(n, colour);
            for (auto& p : dst) p = premultiplied(rng, n % 2 ? 255 : rng() % 256);
            std::vector<std::uint32_t> want = dst, got = dst;
            blendOverRow(want.data(), row.data(), n);
            blendColourRow(got.data(), colour, n);
            EXPECT_EQ(got, want) << std::hex << "colour " << colour << std::dec << ", " << n << " pixels";
        }
    }
}

}  // namespace
