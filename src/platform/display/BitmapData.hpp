#pragma once
// A picture in memory: 8-bit alpha, red, green and blue per pixel. The game
// reads collision pixels from it, cuts level art into tiles with it and draws
// display nodes into it. Bitmaps are shared (a Bitmap node and a pixel map may
// hold the same one); dispose() frees the pixels while others still hold the
// object, after which it reads as an empty 0 x 0 picture.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/display/Revision.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Node;

// Larger pictures are refused: no art of the game comes near this, and a
// bogus size from a file must not make us allocate gigabytes.
constexpr int BITMAP_MAX_SIDE = 16384;
constexpr std::int64_t BITMAP_MAX_PIXELS = 64LL * 1024 * 1024;

class BitmapData {
  public:
    // A picture of the given size filled with `fillArgb` (0xAARRGGBB). An opaque
    // bitmap (transparent false) keeps every pixel's alpha at 0xFF. Sizes below
    // 1 or beyond the limits give a disposed (0 x 0) bitmap and a log line.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Null (logged) when the size is refused.
    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              std::uint32_t fillArgb = 0xFFFFFFFF);
    static bool sizeAllowed(std::int64_t width, std::int64_t height);
    // A picture whose pixels are not cleared: for one that is about to be
    // written whole (copied into, decoded into). Null (logged) when the size
    // is refused.
    static std::shared_ptr<BitmapData> createUnfilled(int width, int height, bool transparent = true);
    // A picture that shows the rectangle (x, y, width, height) of `source`
    // without copying its pixels, so cutting a large picture into parts costs
    // neither time nor memory. Whichever of the two is written to first takes
    // a copy of its pixels then: neither ever sees the other's writes. Null
    // when the source is disposed or the rectangle is not wholly inside it.
    static std::shared_ptr<BitmapData> shareRegion(BitmapData& source, int x, int y, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rect rect() const { return {0, 0, static_cast<double>(m_width), static_cast<double>(m_height)}; }
    bool transparent() const { return m_transparent; }
    bool isDisposed() const { return m_surface == nullptr && !m_colours; }

    // Keeps the pixels as a byte each and a palette, a quarter of the image,
    // when each pixel is opaque or clear and there are at most 256 colours
    // among them: for a picture only ever read (a collision map), so that it
    // costs a quarter of the memory. True when the pixels are so kept after
    // the call. Reads read the palette; anything that needs the image
    // (drawing it, writing to it, its surface) makes the image again first,
    // and it stays.
    bool keepAsColours();
    bool keptAsColours() const { return m_colours != nullptr; }
    // A picture kept as colours from the start: each pixel's index into the
    // palette (opaque or clear values, at most 256), row by row. Null when
    // the size is refused or the indices do not fit it.
    static std::shared_ptr<BitmapData> fromColours(int width, int height, std::vector<std::uint32_t> palette,
                                                   std::vector<std::uint8_t> indices);
    // Where `colour` stands in a palette of such a picture, added at the end
    // when new: none for a soft colour, which a byte a pixel cannot keep, or
    // for a 257th colour.
    static std::optional<std::uint8_t> paletteIndex(std::vector<std::uint32_t>& palette, std::uint32_t colour);

    // 0xRRGGBB; a fully transparent pixel, or one outside the picture, reads as black.
    std::uint32_t getPixel(int x, int y) const;
    // 0xAARRGGBB, not premultiplied; 0 for a fully transparent pixel or outside.
    std::uint32_t getPixel32(int x, int y) const;
    // Sets the colour and keeps the pixel's alpha.
    void setPixel(int x, int y, std::uint32_t rgb);
    void setPixel32(int x, int y, std::uint32_t argb);
    // Replaces (does not blend) the pixels of the rectangle, clipped to the picture.
    void fillRect(const Rect& r, std::uint32_t argb);
    // Copies the source rectangle to destPoint as it is, alpha included, without
    // blending. Parts outside either picture are skipped. Copying within one
    // picture with overlapping rectangles works.
    void copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint);
    // Draws a node and its children over the picture. The node's own transform,
    // alpha, colour transform and visibility are ignored (the matrix places it);
    // its children's are applied. Only the clip rectangle, when given, is touched.
    // Smoothing filters bitmaps that the matrix scales or rotates.
    void draw(const Node& source, const Matrix& matrix = {}, std::optional<Rect> clipRect = std::nullopt,
              bool smoothing = false);
    // Frees the pixels now; the object stays valid and reads as 0 x 0.
    void dispose();

    // A fresh revision at every change of the pixels, so derived images can be cached.
    std::uint64_t version() const { return m_version; }
    // Whether every pixel is fully opaque (an opaque bitmap always is); found
    // out once per version of the pixels.
    bool isOpaque() const;

    // --- for the runtime layer ---
    // Takes over a premultiplied ARGB32 Cairo image as a transparent picture;
    // null (the surface destroyed) when it is not one or its size is refused.
    static std::shared_ptr<BitmapData> adopt(cairo_surface_t* surface);
    // The Cairo image behind the picture (premultiplied ARGB32), null once disposed.
    // Drawn on directly only when the picture is one's own making, never one
    // that shares its pixels (shareRegion): the methods above keep those apart.
    cairo_surface_t* surface() const {
        if (m_colours) makeImage();
        return m_surface;
    }
    // Tell the bitmap that its surface was drawn on directly.
    void markDirty();

  private:
    struct Unfilled {};
    BitmapData(int width, int height, bool transparent, Unfilled);
    // Takes over a checked ARGB32 image.
    explicit BitmapData(cairo_surface_t* adopted);
    std::uint32_t* row(int y) const;
    // Gives pixels kept as colours their image back.
    void makeImage() const;
    // Before a write: a picture whose pixels are shared takes a copy of its own.
    void ownPixels();
    void beginWrite();
    void endWrite();

    int m_width = 0;
    int m_height = 0;
    bool m_transparent = true;
    // Null while the pixels are kept as colours, or once disposed.
    mutable cairo_surface_t* m_surface = nullptr;
    // The pixels kept as colours: each one's index into the palette of their
    // values (premultiplied and plain alike, each opaque or clear), row by row.
    struct Colours {
        std::vector<std::uint32_t> palette;
        std::vector<std::uint8_t> indices;
    };
    mutable std::unique_ptr<Colours> m_colours;
    // Set while pixels are shared: the image that owns them, held by the picture
    // that lent them and by every region that shows them.
    std::shared_ptr<cairo_surface_t> m_sharedPixels;
    std::uint64_t m_version = freshRevision();
    mutable std::optional<std::uint64_t> m_opaqueVersion;  // the version m_opaque was found for
    mutable bool m_opaque = false;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

// Premultiplied Cairo pixel <-> plain 0xAARRGGBB.
std::uint32_t premultiply(std::uint32_t argb);
std::uint32_t unpremultiply(std::uint32_t pixel);

}  // namespace platform
