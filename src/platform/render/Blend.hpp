#pragma once
// Compositing of premultiplied ARGB pixels without Cairo, for the renderer's
// own copies of kept pictures. The results are those pixman gives, bit for
// bit, so that a picture blended here looks as one Cairo painted.

#include <cstdint>

namespace platform {

// dst = src OVER dst for n pixels.
void blendOverRow(std::uint32_t* dst, const std::uint32_t* src, int n);

}  // namespace platform
