#pragma once
// Compositing of premultiplied ARGB pixels without Cairo, for the renderer's
// own copies of kept pictures. The results are those pixman gives, bit for
// bit, so that a picture blended here looks as one Cairo painted.

#include <cstdint>

namespace platform {

// OVER of premultiplied pixels, rounded the way pixman rounds (each channel:
// source + destination x (255 - source alpha) / 255, saturated). Two
// channels at a time: red with blue, alpha with green.
inline std::uint32_t blendOverPixel(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t ia = 255 - (src >> 24);
    std::uint32_t rb = (dst & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    rb += src & 0x00FF00FFu;
    rb = (rb | (0x01000100u - ((rb >> 8) & 0x00FF00FFu))) & 0x00FF00FFu;
    std::uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag += (src >> 8) & 0x00FF00FFu;
    ag = (ag | (0x01000100u - ((ag >> 8) & 0x00FF00FFu))) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// dst = src OVER dst for n pixels.
void blendOverRow(std::uint32_t* dst, const std::uint32_t* src, int n);

// dst = colour for n pixels: the solid runs of kept pictures are filled as
// fast as their pixels were copied.
void fillRow(std::uint32_t* dst, std::uint32_t colour, int n);

// dst = colour OVER dst for n pixels, the very pixels blendOverRow gives
// from a row of that colour.
void blendColourRow(std::uint32_t* dst, std::uint32_t colour, int n);

}  // namespace platform
