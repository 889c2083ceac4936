#include "platform/display/Bitmap.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RenderContext.hpp"

namespace platform {

namespace {

std::uint32_t channel(double v, double mul, double off) {
    const double r = std::round(v * mul + off);
    return static_cast<std::uint32_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// A transform that touches nothing but alpha can be painted with an alpha factor.
bool onlyScalesAlpha(const ColorTransform& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
           ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

// Unscaled, unrotated and moved by whole pixels only.
bool placedOnWholePixels(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) &&
           m.y0 == std::floor(m.y0);
}

// The picture's rectangle cut down to the boxes that show, as rectangles of
// its own space: filled without a clip, each pixel gets the coverage it gets
// from the whole rectangle, soft edges included, where a clip would have
// Cairo rasterise those edges another way. Only for unrotated pictures.
bool addShownPart(cairo_t* cr, const std::vector<Rect>* shows, double w, double h) {
    if (!shows) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx == 0 || m.yy == 0) return false;
    for (const Rect& box : *shows) {
        double x0 = (box.x - m.x0) / m.xx, x1 = (box.right() - m.x0) / m.xx;
        double y0 = (box.y - m.y0) / m.yy, y1 = (box.bottom() - m.y0) / m.yy;
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        x0 = std::max(x0, 0.0), y0 = std::max(y0, 0.0), x1 = std::min(x1, w), y1 = std::min(y1, h);
        if (x1 > x0 && y1 > y0) cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    }
    return true;
}

}  // namespace

std::uint32_t transformPixel(std::uint32_t argb, const ColorTransform& ct) {
    return (channel(argb >> 24, ct.alphaMultiplier, ct.alphaOffset) << 24) |
           (channel((argb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset) << 16) |
           (channel((argb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset) << 8) |
           channel(argb & 0xFF, ct.blueMultiplier, ct.blueOffset);
}

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : m_data(std::move(data)), m_smoothing(smoothing) {}

Bitmap::~Bitmap() = default;

std::optional<Rect> Bitmap::contentBounds() const {
    if (!m_data || m_data->isDisposed()) return std::nullopt;
    return m_data->rect();
}

std::uint64_t Bitmap::contentRevision() const {
    return m_data && !m_data->isDisposed() ? m_data->version() : 0;
}

bool Bitmap::hitTestContent(double localX, double localY) const {
    if (!m_data || !std::isfinite(localX) || !std::isfinite(localY)) return false;
    const double fx = std::floor(localX), fy = std::floor(localY);
    if (fx < 0 || fy < 0 || fx >= m_data->width() || fy >= m_data->height()) return false;
    return (m_data->getPixel32(static_cast<int>(fx), static_cast<int>(fy)) >> 24) != 0;
}

const BitmapData& Bitmap::tinted(const BitmapData& source, const ColorTransform& ct) const {
    Tinted& t = m_tinted;
    if (t.image && t.source == &source && t.version == source.version() && t.ct == ct) return *t.image;
    t.image = std::make_unique<BitmapData>(source.width(), source.height(), true, 0);
    t.source = &source;
    t.version = source.version();
    t.ct = ct;
    if (t.image->isDisposed()) return *t.image;
    cairo_surface_t* in = source.surface();
    cairo_surface_t* out = t.image->surface();
    cairo_surface_flush(in);
    cairo_surface_flush(out);
    const unsigned char* src = cairo_image_surface_get_data(in);
    unsigned char* dst = cairo_image_surface_get_data(out);
    const int inStride = cairo_image_surface_get_stride(in), outStride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < source.height(); ++y) {
        const auto* s =
            reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * inStride);
        auto* d = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * outStride);
        for (int x = 0; x < source.width(); ++x) d[x] = premultiply(transformPixel(unpremultiply(s[x]), ct));
    }
    t.image->markDirty();
    return *t.image;
}

void Bitmap::renderContent(RenderContext& context) const {
    if (!m_data || m_data->isDisposed()) return;
    const ColorTransform& ct = context.colorTransform();
    double alpha = context.alpha();
    const BitmapData* shown = m_data.get();
    if (onlyScalesAlpha(ct)) {
        alpha *= std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    } else {
        shown = &tinted(*m_data, ct);
        if (shown->isDisposed()) return;
    }
    if (!(alpha > 0)) return;
    cairo_t* cr = context.cairo();
    const std::vector<Rect>* shows = context.shows();
    cairo_save(cr);
    // An opaque picture placed on whole pixels covers what lies beneath it
    // completely: copying it gives the same pixels as compositing it, without
    // the blend.
    if (alpha >= 1 && placedOnWholePixels(cr) && shown->isOpaque()) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, shown->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             (m_smoothing || context.smoothing()) ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Below full alpha the rectangles would become a clip, which Cairo
    // rasterises another way.
    if (alpha < 1 || !addShownPart(cr, shows, shown->width(), shown->height()))
        cairo_rectangle(cr, 0, 0, shown->width(), shown->height());
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

}  // namespace platform
