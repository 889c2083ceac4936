/*
 * Composites rows of premultiplied pixels, with shortcuts for opaque and all-zero sources. With
 * SSE2 the blending functions take four pixels per step and leave the last zero to three to a
 * scalar loop; without it that loop does the whole row. Both routes round alike, so a pixel's
 * result does not depend on its place in the row.
 */
#include "platform/render/Blend.hpp"

#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

void blendOverRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time; (t + 128) * 257 >> 16 is the same rounding as above.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i half = _mm_set1_epi16(0x0080), scale = _mm_set1_epi16(0x0101),
                  full = _mm_set1_epi16(0x00FF);
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // The mask is full only when all four alphas are 255; a mixed group takes the blend below,
        // which leaves its opaque pixels equal to the source.
        const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alphaMask), alphaMask));
        if (alphas == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        // Tests whole pixels, not just alpha: colour with zero alpha still adds to the
        // destination.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, zero)) == 0xFFFF) continue;
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const auto blendHalf = [&](__m128i s16, __m128i d16) {
            __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            // At most 255 * 255 + 128 = 65153, so 16 unsigned bits suffice. For destination 200
            // and alpha 128: 200 * 127 + 128 = 25528, and 25528 * 257 >> 16 = 100.
            const __m128i t = _mm_adds_epu16(_mm_mullo_epi16(d16, _mm_xor_si128(a, full)), half);
            return _mm_mulhi_epu16(t, scale);
        };
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        // The saturating add holds a channel at 255 where source colour exceeds its alpha, instead
        // of wrapping.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t src = s[i];
        if (src >= 0xFF000000u) {
            d[i] = src;
        } else if (src != 0) {
            d[i] = blendOverPixel(src, d[i]);
        }
    }
}

void blendColourRow(std::uint32_t* d, std::uint32_t colour, int n) {
    if (colour >= 0xFF000000u) {
        fillRow(d, colour, n);
        return;
    }
    if (colour == 0) return;
    int i = 0;
#if defined(__SSE2__)
    // As blendOverRow, with the source's alpha and pixels worked out once.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x0080), scale = _mm_set1_epi16(0x0101);
    const __m128i src = _mm_set1_epi32(static_cast<int>(colour));
    // One factor serves every channel, as the whole row shares the colour's alpha.
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = _mm_mulhi_epu16(
            _mm_adds_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), inverse), half), scale);
        const __m128i hi = _mm_mulhi_epu16(
            _mm_adds_epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), inverse), half), scale);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; i < n; ++i) d[i] = blendOverPixel(colour, d[i]);
}

void fillRow(std::uint32_t* d, std::uint32_t colour, int n) {
    // The C library's fill of wide characters, four bytes each here, is as
    // fast as its copy.
    static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
    // n must not be negative: the cast would make it a huge count.
    std::wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(colour), static_cast<std::size_t>(n));
}

}  // namespace platform
