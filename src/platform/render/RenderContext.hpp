#pragma once
// What a node paints into: a Cairo context whose matrix maps the node's local
// space onto the target, with the alpha and colour transform inherited down the
// tree. Internal to the runtime layer: game code never sees Cairo.

#include <cairo.h>

#include <vector>

#include "platform/display/Geometry.hpp"

namespace platform {

class RenderContext {
public:
    RenderContext(cairo_t* cr, double alpha, const ColorTransform& ct, bool smoothing = false)
        : m_cr(cr), m_alpha(alpha), m_ct(ct), m_smoothing(smoothing) {}

    cairo_t* cairo() const { return m_cr; }
    double alpha() const { return m_alpha; }
    const ColorTransform& colorTransform() const { return m_ct; }
    // Drawing into a bitmap may ask every scaled picture to be filtered.
    bool smoothing() const { return m_smoothing; }

    // A colour channel (0-255) through the inherited colour transform, as 0..1.
    double red(double v) const { return clampUnit((v * m_ct.redMultiplier + m_ct.redOffset) / 255.0); }
    double green(double v) const { return clampUnit((v * m_ct.greenMultiplier + m_ct.greenOffset) / 255.0); }
    double blue(double v) const { return clampUnit((v * m_ct.blueMultiplier + m_ct.blueOffset) / 255.0); }
    // An alpha (0..1) through the transform and the inherited alpha.
    double alphaOf(double a) const { return clampUnit((a * 255.0 * m_ct.alphaMultiplier + m_ct.alphaOffset) / 255.0 * m_alpha); }
    void setSource(std::uint32_t rgb, double a) const {
        cairo_set_source_rgba(m_cr, red((rgb >> 16) & 0xFF), green((rgb >> 8) & 0xFF), blue(rgb & 0xFF), alphaOf(a));
    }

    static double clampUnit(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

    // Whole target pixels outside these boxes are hidden by later content: a
    // picture may leave them out. Null: everything may show.
    const std::vector<Rect>* shows() const { return m_shows; }
    void setShows(const std::vector<Rect>* boxes) { m_shows = boxes; }

  private:
    cairo_t* m_cr;
    double m_alpha;
    ColorTransform m_ct;
    bool m_smoothing;
    const std::vector<Rect>* m_shows = nullptr;
};

}  // namespace platform
