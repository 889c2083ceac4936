/*
 * Holds a picture's pixels in one of two forms and moves between them: a premultiplied ARGB32
 * Cairo image, or a palette with one index byte a pixel. Single pixels are read from either form,
 * while a write first rebuilds the image, then takes a private copy if the pixels are shared with
 * another picture, and ends by marking the image dirty and taking a fresh version. The cached
 * opacity is checked against that version. With neither form present the picture counts as
 * disposed, which is how the creating functions notice a refused size or a failed allocation.
 */
#include "platform/display/BitmapData.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/Node.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Log.hpp"

namespace platform {

namespace {

constexpr const char* LOG_NAME = "BitmapData";

// Integer pixel span of a real rectangle: edges are rounded down, as the art
// always gives whole pixels and fractions must not grow a rectangle.
struct Span {
    int x0, y0, x1, y1;  // half-open
    // Also true for a negative width or height, which puts the end before the start.
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Both edges are floored on their own and then clipped to 0..w and 0..h: x 10.6 with width 5 gives
// columns 10 to 14, since 15.6 floors to 15, and x 0.5 with width 0.4 gives an empty span.
Span spanOf(const Rect& r, int w, int h) {
    auto clampToInt = [](double v, int lo, int hi) {
        // Infinity goes to the edge on its side and NaN to the low one. Clamping comes before the
        // cast, because casting a double that does not fit an int is undefined.
        if (!std::isfinite(v)) return v > 0 ? hi : lo;
        return static_cast<int>(std::clamp(std::floor(v), static_cast<double>(lo), static_cast<double>(hi)));
    };
    return {clampToInt(r.x, 0, w), clampToInt(r.y, 0, h), clampToInt(r.x + r.width, 0, w),
            clampToInt(r.y + r.height, 0, h)};
}

// An ARGB32 image over a buffer of our own, left as it is: Cairo would clear
// the pixels it allocates. Null (logged) when out of memory.
cairo_surface_t* unfilledSurface(int width, int height) {
    // Cairo demands its own stride for a buffer it is handed, so the row length is asked for and
    // not computed as width * 4.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(stride) * height));
    if (!data) {
        log(LogLevel::Error, LOG_NAME, "could not allocate a bitmap: out of memory");
        return nullptr;
    }
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride);
    // Cairo tells user data apart by the address of the key, so the key must be static. The
    // attached std::free runs when the last reference to the surface goes.
    static cairo_user_data_key_t ownedPixels;
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &ownedPixels, data, std::free) != CAIRO_STATUS_SUCCESS) {
        log(LogLevel::Error, LOG_NAME,
            std::string("could not allocate a bitmap: ") + cairo_status_to_string(cairo_surface_status(s)));
        // On this path the buffer was not attached to the surface, so destroying the surface
        // leaves it allocated and it is freed by hand, after the surface that points to it.
        cairo_surface_destroy(s);
        std::free(data);
        return nullptr;
    }
    return s;
}

}  // namespace

// Rounds each channel to the nearest value: 0x80FF0000 becomes 0x80800000, as (255 * 128 + 127) /
// 255 is 128. A clear pixel becomes 0 and loses its colour.
std::uint32_t premultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 0xFF) return argb;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}

// Undoes premultiply only as far as the rounding allows. At alpha 3 a channel of 100 is stored as
// 1 and comes back as (255 + 1) / 3 = 85; opaque pixels come back exactly. The cap at 255 catches
// a channel larger than its alpha.
std::uint32_t unpremultiply(std::uint32_t pixel) {
    const std::uint32_t a = pixel >> 24;
    if (a == 0xFF) return pixel;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((pixel >> 16) & 0xFF) << 16) | (ch((pixel >> 8) & 0xFF) << 8) | ch(pixel & 0xFF);
}

// The sides are checked first, so the 64-bit product cannot overflow. Both limits matter: 16384 x
// 4096 just passes, while 16384 x 16384 has allowed sides but four times too many pixels.
bool BitmapData::sizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= BITMAP_MAX_SIDE && height <= BITMAP_MAX_SIDE &&
           width * height <= BITMAP_MAX_PIXELS;
}

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : m_transparent(transparent) {
    if (!sizeAllowed(width, height)) {
        log(LogLevel::Error, LOG_NAME,
            "refused a bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
        return;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        log(LogLevel::Error, LOG_NAME,
            std::string("could not allocate a bitmap: ") + cairo_status_to_string(cairo_surface_status(s)));
        cairo_surface_destroy(s);
        return;
    }
    // Surface and size must be set before fillRect, which does nothing on a disposed picture and
    // clips to the size.
    m_surface = s;
    m_width = width;
    m_height = height;
    fillRect(rect(), fillArgb);
}

// Leaves the pixels as malloc gave them, so whoever uses this must write each one before it is
// read.
BitmapData::BitmapData(int width, int height, bool transparent, Unfilled) : m_transparent(transparent) {
    if (!sizeAllowed(width, height)) {
        log(LogLevel::Error, LOG_NAME,
            "refused a bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
        return;
    }
    cairo_surface_t* s = unfilledSurface(width, height);
    if (!s) return;
    m_surface = s;
    m_width = width;
    m_height = height;
}

std::shared_ptr<BitmapData> BitmapData::createUnfilled(int width, int height, bool transparent) {
    std::shared_ptr<BitmapData> b(new BitmapData(width, height, transparent, Unfilled{}));
    if (b->isDisposed()) return nullptr;
    return b;
}

std::shared_ptr<BitmapData> BitmapData::shareRegion(BitmapData& source, int x, int y, int width, int height) {
    // Regions point into image memory, so a source kept as colours needs its image back first. If
    // that fails, the null surface is caught by the next check.
    if (source.m_colours) source.makeImage();
    // Written as a subtraction because x + width could overflow an int for large arguments.
    if (!source.m_surface || width < 1 || height < 1 || x < 0 || y < 0 || x > source.m_width - width ||
        y > source.m_height - height)
        return nullptr;
    // The first region makes the source a lender: an extra reference to its image goes into a
    // shared pointer. A region cut from a region passes on the same pointer, so it is the original
    // image that stays alive.
    if (!source.m_sharedPixels)
        source.m_sharedPixels = std::shared_ptr<cairo_surface_t>(cairo_surface_reference(source.m_surface),
                                                                 cairo_surface_destroy);
    cairo_surface_flush(source.m_surface);
    const int stride = cairo_image_surface_get_stride(source.m_surface);
    // The region keeps the source's stride, so its rows lie inside the source's rows. With a
    // stride of 400 bytes, a region at (10, 2) starts at byte 2 * 400 + 10 * 4 = 840.
    unsigned char* corner = cairo_image_surface_get_data(source.m_surface) +
                            static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(corner, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    std::shared_ptr<BitmapData> region(new BitmapData(s));
    region->m_transparent = source.m_transparent;
    region->m_sharedPixels = source.m_sharedPixels;
    // Every part of an opaque picture is opaque: the region need not scan its pixels.
    if (source.m_opaqueVersion == source.m_version && source.m_opaque) {
        // A source found not to be opaque passes nothing on, since a part of it may still be.
        region->m_opaque = true;
        region->m_opaqueVersion = region->m_version;
    }
    return region;
}

std::shared_ptr<BitmapData> BitmapData::adopt(cairo_surface_t* surface) {
    if (!surface) return nullptr;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // The caller has given up its reference in either case, so a surface that fails the checks is
    // destroyed here.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || !sizeAllowed(w, h)) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::shared_ptr<BitmapData>(new BitmapData(surface));
}

// Does no checks itself: adopt and shareRegion look at the surface's status before they come here.
BitmapData::BitmapData(cairo_surface_t* adopted)
    : m_width(cairo_image_surface_get_width(adopted)),
      m_height(cairo_image_surface_get_height(adopted)),
      m_transparent(true),
      m_surface(adopted) {}

BitmapData::~BitmapData() {
    dispose();
}

std::shared_ptr<BitmapData> BitmapData::create(int width, int height, bool transparent,
                                               std::uint32_t fillArgb) {
    auto b = std::make_shared<BitmapData>(width, height, transparent, fillArgb);
    if (b->isDisposed()) return nullptr;
    return b;
}

void BitmapData::dispose() {
    // A region's surface points into memory owned by m_sharedPixels, so it goes before that owner
    // is released. When a lender is disposed, its regions still hold the owner and keep their
    // pixels.
    if (m_surface) cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_colours.reset();
    m_sharedPixels.reset();
    m_width = m_height = 0;
    // Images cached for the old version must not be taken for this now empty picture.
    m_version = freshRevision();
    // The bitmaps that show this picture lose their content without hearing of it.
    Node::contentChangedEverywhere();
}

std::shared_ptr<BitmapData> BitmapData::fromColours(int width, int height, std::vector<std::uint32_t> palette,
                                                    std::vector<std::uint8_t> indices) {
    if (!sizeAllowed(width, height) || palette.empty() || palette.size() > 256 ||
        indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    // Only 0 and fully opaque values pass, as these are the same premultiplied or plain. A clear
    // value that still carries colour, such as 0x00FFFFFF, is refused too.
    for (const std::uint32_t c : palette)
        if (c != 0 && c < 0xFF000000u) return nullptr;
    // Checked once here because getPixel32 and makeImage look up the palette without a bounds
    // check.
    for (const std::uint8_t i : indices)
        if (i >= palette.size()) return nullptr;
    std::shared_ptr<BitmapData> b(new BitmapData(width, height, true, Unfilled{}));
    if (b->isDisposed()) return nullptr;
    // The constructor was used for its size check and fields; its image is dropped at once and the
    // colours take its place.
    cairo_surface_destroy(b->m_surface);
    b->m_surface = nullptr;
    b->m_colours = std::make_unique<Colours>(Colours{std::move(palette), std::move(indices)});
    return b;
}

std::optional<std::uint8_t> BitmapData::paletteIndex(std::vector<std::uint32_t>& palette, std::uint32_t colour) {
    if (colour != 0 && colour < 0xFF000000u) return std::nullopt;
    // The search comes before the size check, so a full palette still answers for the colours it
    // has. New ones go at the end, which keeps indices already handed out valid.
    auto found = std::find(palette.begin(), palette.end(), colour);
    if (found == palette.end()) {
        if (palette.size() == 256) return std::nullopt;
        found = palette.insert(palette.end(), colour);
    }
    return static_cast<std::uint8_t>(found - palette.begin());
}

bool BitmapData::keepAsColours() {
    if (m_colours) return true;
    // The pixels of a picture that lends them to regions stay where they are.
    if (!m_surface || m_sharedPixels) return false;
    // Built on the side: if a pixel cannot be kept, the function returns with the image untouched.
    // The version stays the same on success, as no pixel changes its value.
    auto colours = std::make_unique<Colours>();
    colours->indices.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    cairo_surface_flush(m_surface);
    // A picture read for its colours has few, in long stretches: one look-up a stretch.
    std::uint32_t last = 0;
    std::uint8_t lastIndex = 0;
    // Needed because the first pixel may be 0, the starting value of last, while the palette is
    // still empty.
    bool any = false;
    for (int y = 0; y < m_height; ++y) {
        const std::uint32_t* in = row(y);
        std::uint8_t* out =
            colours->indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
        for (int x = 0; x < m_width;) {
            const std::uint32_t v = in[x];
            int end = x + 1;
            while (end < m_width && in[end] == v) ++end;
            if (!any || v != last) {
                // A soft pixel keeps its image: reading and writing it rounds.
                const std::optional<std::uint8_t> index = paletteIndex(colours->palette, v);
                if (!index) return false;
                last = v;
                lastIndex = *index;
                any = true;
            }
            // Writes a whole stretch at once: for a row A A A B this is three bytes for A, then
            // one for B. The last value carries over to the next row, so a plain area needs a
            // single look-up.
            std::memset(out + x, lastIndex, static_cast<std::size_t>(end - x));
            x = end;
        }
    }
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_colours = std::move(colours);
    return true;
}

// Const because reading through surface() may need it; only the mutable fields change. Palette
// values are valid premultiplied pixels and are copied as they are, so the version stays too.
void BitmapData::makeImage() const {
    cairo_surface_t* s = unfilledSurface(m_width, m_height);
    if (!s) return;  // logged; the pixels stay kept as colours
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < m_height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* in =
            m_colours->indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
        for (int x = 0; x < m_width; ++x) out[x] = m_colours->palette[in[x]];
    }
    cairo_surface_mark_dirty(s);
    m_surface = s;
    m_colours.reset();
}

// Needs an image and a y inside it. The pointer is good only until the surface is replaced, so
// writers call this after beginWrite.
std::uint32_t* BitmapData::row(int y) const {
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) *
                                                       cairo_image_surface_get_stride(m_surface));
}

void BitmapData::ownPixels() {
    if (!m_sharedPixels) return;
    // The lender draws from the very image that is shared, while a region has a surface of its own
    // over part of that image's memory.
    const bool lender = m_sharedPixels.get() == m_surface;
    if (m_sharedPixels.use_count() == 1) {
        // Nobody else shows these pixels any more. A region keeps the image
        // that owns them alive.
        if (lender) m_sharedPixels.reset();
        return;
    }
    cairo_surface_t* own = unfilledSurface(m_width, m_height);
    if (!own) return;  // logged; the write goes where it would have gone
    cairo_surface_flush(m_surface);
    const int inStride = cairo_image_surface_get_stride(m_surface),
              outStride = cairo_image_surface_get_stride(own);
    const unsigned char* in = cairo_image_surface_get_data(m_surface);
    unsigned char* out = cairo_image_surface_get_data(own);
    // Row by row, since a region's stride is that of the wider picture it was cut from and the
    // copy's is its own.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(out + static_cast<std::ptrdiff_t>(y) * outStride,
                    in + static_cast<std::ptrdiff_t>(y) * inStride, static_cast<std::size_t>(m_width) * 4);
    cairo_surface_mark_dirty(own);
    cairo_surface_destroy(m_surface);
    m_surface = own;
    m_sharedPixels.reset();
}

// The order matters: ownPixels copies from the image, so the image must exist, and it may replace
// m_surface, so the flush that Cairo wants before direct access comes last.
void BitmapData::beginWrite() {
    if (m_colours) makeImage();
    ownPixels();
    cairo_surface_flush(m_surface);
}

void BitmapData::endWrite() {
    cairo_surface_mark_dirty(m_surface);
    m_version = freshRevision();
}

bool BitmapData::isOpaque() const {
    if (isDisposed()) return false;
    if (!m_transparent) return true;
    // At most 256 palette entries to look at, so this answer is not cached.
    if (m_colours) {
        return std::all_of(m_colours->palette.begin(), m_colours->palette.end(),
                           [](std::uint32_t c) { return c >= 0xFF000000u; });
    }
    if (m_opaqueVersion == m_version) return m_opaque;
    cairo_surface_flush(m_surface);
    bool opaque = true;
    for (int y = 0; y < m_height && opaque; ++y) {
        const std::uint32_t* r = row(y);
        std::uint32_t all = 0xFF000000u;
        // The AND of a row keeps alpha 0xFF only if each pixel has it: one pixel at 0x80 leaves
        // 0x80000000. The outer loop then stops after that row.
        for (int x = 0; x < m_width; ++x) all &= r[x];
        opaque = all == 0xFF000000u;
    }
    m_opaque = opaque;
    m_opaqueVersion = m_version;
    return opaque;
}

void BitmapData::markDirty() {
    if (m_surface) endWrite();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (isDisposed() || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    // Opaque and clear values read the same premultiplied or plain, so no conversion is needed.
    if (m_colours)
        return m_colours
            ->palette[m_colours->indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                         static_cast<std::size_t>(x)]];
    cairo_surface_flush(m_surface);
    return unpremultiply(row(y)[x]);
}

std::uint32_t BitmapData::getPixel(int x, int y) const {
    return getPixel32(x, y) & 0xFFFFFF;
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (isDisposed() || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Forced before premultiply, which then returns the colour unchanged.
    if (!m_transparent) argb |= 0xFF000000u;
    beginWrite();
    row(y)[x] = premultiply(argb);
    endWrite();
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (isDisposed() || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // The alpha is the pixel's own; only the colour changes.
    const std::uint32_t alpha = getPixel32(x, y) & 0xFF000000u;
    // On a clear pixel the alpha stays 0, so premultiply stores 0 and the new colour is not kept.
    setPixel32(x, y, alpha | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    if (isDisposed()) return;
    const Span s = spanOf(r, m_width, m_height);
    // Leaving before beginWrite means that an empty fill neither copies shared pixels nor changes
    // the version.
    if (s.empty()) return;
    if (!m_transparent) argb |= 0xFF000000u;
    const std::uint32_t p = premultiply(argb);
    beginWrite();
    for (int y = s.y0; y < s.y1; ++y) std::fill(row(y) + s.x0, row(y) + s.x1, p);
    endWrite();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint) {
    if (isDisposed() || source.isDisposed()) return;
    Span s = spanOf(sourceRect, source.m_width, source.m_height);
    if (s.empty()) return;
    // The destination corner moves with whatever the source clipping cut off the rectangle.
    const double dx0 = std::floor(destPoint.x) + (s.x0 - std::floor(sourceRect.x));
    const double dy0 = std::floor(destPoint.y) + (s.y0 - std::floor(sourceRect.y));
    if (!std::isfinite(dx0) || !std::isfinite(dy0)) return;
    // Clip against the destination.
    long long dx = static_cast<long long>(std::clamp(dx0, -1e9, 1e9));
    long long dy = static_cast<long long>(std::clamp(dy0, -1e9, 1e9));
    if (dx < 0) {
        // Columns left of the destination are skipped in the source: at dx = -4 a span of 0 to 10
        // becomes 4 to 10. The minimum stops x0 at x1, which leaves an empty span when nothing
        // remains.
        s.x0 += static_cast<int>(std::min<long long>(-dx, s.x1 - s.x0));
        dx = 0;
    }
    if (dy < 0) {
        s.y0 += static_cast<int>(std::min<long long>(-dy, s.y1 - s.y0));
        dy = 0;
    }
    s.x1 = static_cast<int>(std::min<long long>(s.x1, s.x0 + (m_width - dx)));
    s.y1 = static_cast<int>(std::min<long long>(s.y1, s.y0 + (m_height - dy)));
    if (s.empty()) return;

    // surface() also rebuilds the image of a source kept as colours, which row() below needs.
    // beginWrite may then replace this picture's image, so row pointers are fetched inside the
    // loop.
    cairo_surface_flush(source.surface());
    beginWrite();
    const int w = s.x1 - s.x0;
    // Row order chosen so that a copy within one picture never reads a row it already wrote.
    const bool upward = (&source == this) && dy > s.y0;
    // Going through a buffer makes sideways overlap within one row work, where a direct memcpy
    // would be undefined.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(w));
    for (int i = 0; i < s.y1 - s.y0; ++i) {
        const int k = upward ? (s.y1 - s.y0 - 1 - i) : i;
        std::memcpy(line.data(), source.row(s.y0 + k) + s.x0, line.size() * sizeof(std::uint32_t));
        std::uint32_t* out = row(static_cast<int>(dy) + k) + dx;
        if (m_transparent) {
            std::memcpy(out, line.data(), line.size() * sizeof(std::uint32_t));
        } else {
            // An opaque picture takes the colour and stays opaque.
            for (int j = 0; j < w; ++j) out[j] = unpremultiply(line[j]) | 0xFF000000u;
        }
    }
    endWrite();
}

void BitmapData::draw(const Node& source, const Matrix& matrix, std::optional<Rect> clipRect,
                      bool smoothing) {
    if (isDisposed()) return;
    if (m_colours) makeImage();
    // Must come before cairo_create, as the context would otherwise draw into the shared image.
    ownPixels();
    cairo_t* cr = cairo_create(m_surface);
    if (clipRect) {
        // Set while the context still has its identity matrix, so the rectangle is in this
        // picture's pixels. Unlike in fillRect, fractions are not floored.
        cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
        cairo_clip(cr);
    }
    Rect area = clipRect ? *clipRect : rect();
    drawNodeContents(cr, source, matrix, area, smoothing);
    cairo_destroy(cr);
    markDirty();
}

}  // namespace platform
