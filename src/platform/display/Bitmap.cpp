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

void addTargetBox(cairo_t* cr, const cairo_matrix_t& m, double l, double t, double r, double b, double w,
                  double h);

// The boxes that show, as rectangles of the picture's own space cut to it:
// false when there are none to go by, or the picture is rotated.
bool addShownPart(cairo_t* cr, const std::vector<Rect>* shows, double w, double h) {
    if (!shows) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx == 0 || m.yy == 0) return false;
    for (const Rect& box : *shows) addTargetBox(cr, m, box.x, box.y, box.right(), box.bottom(), w, h);
    return true;
}

// Adds the box of target pixels, as a rectangle of the picture's own space
// cut to the picture, to the path. Only for unrotated pictures.
void addTargetBox(cairo_t* cr, const cairo_matrix_t& m, double l, double t, double r, double b, double w,
                  double h) {
    double x0 = (l - m.x0) / m.xx, x1 = (r - m.x0) / m.xx;
    double y0 = (t - m.y0) / m.yy, y1 = (b - m.y0) / m.yy;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    x0 = std::max(x0, 0.0), y0 = std::max(y0, 0.0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    if (x1 > x0 && y1 > y0) cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
}

// Fills the picture's rectangle, or only the boxes of it that show, in two
// fills: the whole pixels it covers, then its soft edges. Cairo paints a fill
// with soft edges row by row, setting up its compositing for each row, and a
// fill of whole pixels box by box. Each pixel lies in one of the two fills,
// so it gets the coverage it gets from the whole rectangle, soft edges
// included, where a clip would have Cairo rasterise those edges another way.
// False for pictures rotated, or too thin to have whole pixels inside.
bool fillInParts(cairo_t* cr, const std::vector<Rect>* shows, double w, double h) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx == 0 || m.yy == 0) return false;
    const double l = std::min(m.x0, m.x0 + w * m.xx), r = std::max(m.x0, m.x0 + w * m.xx);
    const double t = std::min(m.y0, m.y0 + h * m.yy), b = std::max(m.y0, m.y0 + h * m.yy);
    if (!std::isfinite(l) || !std::isfinite(r) || !std::isfinite(t) || !std::isfinite(b)) return false;
    const double il = std::ceil(l), it = std::ceil(t), ir = std::floor(r), ib = std::floor(b);
    if (!(ir > il && ib > it)) return false;
    const Rect outer{std::floor(l), std::floor(t), std::ceil(r) - std::floor(l),
                     std::ceil(b) - std::floor(t)};
    const std::vector<Rect> whole{outer};
    const std::vector<Rect>& boxes = shows ? *shows : whole;
    for (const Rect& box : boxes) {
        const double x0 = std::max(box.x, il), x1 = std::min(box.right(), ir);
        const double y0 = std::max(box.y, it), y1 = std::min(box.bottom(), ib);
        if (x1 > x0 && y1 > y0) addTargetBox(cr, m, x0, y0, x1, y1, w, h);
    }
    cairo_fill(cr);
    for (const Rect& box : boxes) {
        const double x0 = std::max(box.x, outer.x), x1 = std::min(box.right(), outer.right());
        const double y0 = std::max(box.y, outer.y), y1 = std::min(box.bottom(), outer.bottom());
        if (!(x1 > x0 && y1 > y0)) continue;
        const double my0 = std::max(y0, it), my1 = std::min(y1, ib);  // the rows of whole pixels
        if (y0 < it) addTargetBox(cr, m, x0, y0, x1, std::min(y1, it), w, h);
        if (y1 > ib) addTargetBox(cr, m, x0, std::max(y0, ib), x1, y1, w, h);
        if (my1 > my0 && x0 < il) addTargetBox(cr, m, x0, my0, std::min(x1, il), my1, w, h);
        if (my1 > my0 && x1 > ir) addTargetBox(cr, m, std::max(x0, ir), my0, x1, my1, w, h);
    }
    cairo_fill(cr);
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
    const double w = shown->width(), h = shown->height();
    if (alpha < 1) {
        // Below full alpha the boxes that show would become a clip, which
        // Cairo rasterises another way.
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    } else if (placedOnWholePixels(cr) || !fillInParts(cr, shows, w, h)) {
        if (!addShownPart(cr, shows, w, h)) cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace platform
