#include "platform/Renderer.hpp"

#include <cairo.h>

#include <cmath>

#include "platform/Container.hpp"
#include "platform/RasterCache.hpp"
#include "platform/RenderContext.hpp"
#include "platform/Stage.hpp"

namespace platform {

namespace {

struct DrawState {
    cairo_t* cr;
    Rect area;  // target pixels that can change
    bool smoothing;
    RasterCache* cache;  // null: draw everything afresh
    double* painted;     // pixels painted so far, by the boxes of what was drawn
};

// Cairo refuses a matrix it cannot invert and then stops drawing altogether;
// a node scaled to nothing simply shows nothing.
bool drawable(const Matrix& m) {
    const double det = m.determinant();
    return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

// Does a box in target space touch the area that can change? One pixel of
// slack covers antialiasing at the edges.
bool touches(const Rect& box, const Rect& area) {
    return box.right() >= area.x - 1 && box.x <= area.right() + 1 && box.bottom() >= area.y - 1 &&
           box.y <= area.bottom() + 1;
}

void countPainted(const DrawState& st, const Rect& box) {
    const double w = std::min(box.right(), st.area.right()) - std::max(box.x, st.area.x);
    const double h = std::min(box.bottom(), st.area.bottom()) - std::max(box.y, st.area.y);
    if (w > 0 && h > 0) *st.painted += w * h;
}

// Whole pixels around a box, limited to the area.
std::optional<Rect> pixelBox(const Rect& box, const Rect& area) {
    const double l = std::max(std::floor(box.x) - 1, area.x), t = std::max(std::floor(box.y) - 1, area.y);
    const double r = std::min(std::ceil(box.right()) + 1, area.right()),
                 b = std::min(std::ceil(box.bottom()) + 1, area.bottom());
    if (!(r > l && b > t)) return std::nullopt;
    return Rect{l, t, r - l, b - t};
}

void drawSubtree(const DrawState& st, const Node& n, const Matrix& m, double alpha, const ColorTransform& ct);

void drawChildren(const DrawState& st, const Container& c, const Matrix& m, double alpha,
                  const ColorTransform& ct);

// The node's own content, then its children.
void drawBody(const DrawState& st, const Node& n, const Matrix& m, double alpha, const ColorTransform& ct) {
    if (st.cache && RasterCache::suits(n)) {
        if (auto own = st.cache->contentBounds(n)) {
            const Rect box = m.mapRect(*own);
            if (touches(box, st.area)) {
                countPainted(st, box);
                if (!st.cache->paint(st.cr, n, m, alpha, ct, box)) {
                    setMatrix(st.cr, m);
                    RenderContext rc(st.cr, alpha, ct, st.smoothing);
                    n.renderContent(rc);
                }
            }
        }
    } else if (auto own = n.contentBounds()) {
        const Rect box = m.mapRect(*own);
        if (touches(box, st.area)) {
            countPainted(st, box);
            setMatrix(st.cr, m);
            RenderContext rc(st.cr, alpha, ct, st.smoothing);
            n.renderContent(rc);
        }
    }
    if (const Container* c = n.asContainer()) drawChildren(st, *c, m, alpha, ct);
}

// Only the mask's painted area shows the node: the node goes into one group,
// the mask's shapes (at full opacity, as masks ignore their own colours) into
// another, and the first is painted through the second.
void drawMasked(const DrawState& st, const Node& n, const Matrix& m, double alpha, const ColorTransform& ct) {
    const Node& mask = *n.mask();
    // Both sit in the same tree: map the mask through the common root.
    const Matrix maskMatrix = m * n.concatenatedMatrix().inverted() * mask.concatenatedMatrix();
    if (!drawable(maskMatrix)) return;
    const Rect maskBox = maskMatrix.mapRect(mask.getBounds(&mask));
    const std::optional<Rect> box = pixelBox(maskBox, st.area);
    if (!box) return;

    cairo_t* cr = st.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, box->x, box->y, box->width, box->height);
    cairo_clip(cr);
    const DrawState inner{cr, *box, st.smoothing, st.cache, st.painted};

    cairo_push_group(cr);
    drawBody(inner, n, m, alpha, ct);
    cairo_pattern_t* content = cairo_pop_group(cr);

    cairo_push_group(cr);
    ColorTransform solid;
    solid.alphaMultiplier = 0;
    solid.alphaOffset = 255;
    drawBody(inner, mask, maskMatrix, 1.0, solid);
    cairo_pattern_t* coverage = cairo_pop_group(cr);

    cairo_identity_matrix(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, coverage);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(content);
    cairo_restore(cr);
}

void drawSubtree(const DrawState& st, const Node& n, const Matrix& m, double alpha,
                 const ColorTransform& ct) {
    if (!drawable(m)) return;
    if (n.mask() && n.mask().get() != &n) {
        drawMasked(st, n, m, alpha, ct);
    } else {
        drawBody(st, n, m, alpha, ct);
    }
}

void drawChildren(const DrawState& st, const Container& c, const Matrix& m, double alpha,
                  const ColorTransform& ct) {
    for (const NodePtr& child : c.children()) {
        if (!child->visible() || child->isMask()) continue;
        const double a = alpha * child->alpha();
        if (!(a > 0)) continue;
        const ColorTransform& own = child->colorTransform();
        drawSubtree(st, *child, m * child->localMatrix(), std::min(a, 1.0),
                    own.isIdentity() ? ct : ct.concat(own));
    }
}

void drawRoot(cairo_t* cr, const Node& node, const Matrix& toTarget, const Rect& area, bool smoothing,
              RasterCache* cache, double* painted) {
    if (!drawable(toTarget)) return;
    double ignored = 0;
    const DrawState st{cr, area, smoothing, cache, painted ? painted : &ignored};
    drawBody(st, node, toTarget, 1.0, ColorTransform{});
    cairo_identity_matrix(cr);
}

// Answers the pixels painted, the stage colour's included.
double paintStage(const Stage& stage, BitmapData& target, std::uint32_t stageColor, RasterCache* cache) {
    if (!target.surface()) return 0;
    cairo_t* cr = cairo_create(target.surface());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((stageColor >> 16) & 0xFF) / 255.0, ((stageColor >> 8) & 0xFF) / 255.0,
                         (stageColor & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    double painted = target.rect().width * target.rect().height;
    drawRoot(cr, stage, Matrix{}, target.rect(), false, cache, &painted);
    cairo_destroy(cr);
    target.markDirty();
    return painted;
}

}  // namespace

void drawNodeContents(cairo_t* cr, const Node& node, const Matrix& toTarget, const Rect& area,
                      bool smoothing) {
    drawRoot(cr, node, toTarget, area, smoothing, nullptr, nullptr);
}

void renderStage(const Stage& stage, BitmapData& target, std::uint32_t stageColor) {
    paintStage(stage, target, stageColor, nullptr);
}

Renderer::Renderer(std::uint32_t stageColor)
    : m_stageColor(stageColor & 0xFFFFFF),
      m_image(std::make_shared<BitmapData>(STAGE_WIDTH, STAGE_HEIGHT, false, 0xFF000000u | m_stageColor)),
      m_cache(std::make_unique<RasterCache>()) {}

Renderer::~Renderer() = default;

std::size_t Renderer::keptPictureBytes() const {
    return m_cache->pictureBytes();
}

const BitmapData& Renderer::render(const Stage& stage) {
    const double painted = paintStage(stage, *m_image, m_stageColor, m_cache.get());
    m_overdraw = painted / (double(STAGE_WIDTH) * STAGE_HEIGHT);
    m_cache->endFrame();
    return *m_image;
}

}  // namespace platform
