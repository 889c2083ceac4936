#include "platform/render/Renderer.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Revision.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Blend.hpp"
#include "platform/render/Damage.hpp"
#include "platform/render/RasterCache.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/text/TextField.hpp"

namespace platform {

// The boxes of pictures that are wholly opaque, in blocks of a few pixels,
// worked out once for each version of a picture's pixels. A level's tiles
// are opaque but for a few holes where what lies beneath shows through.
class OpaqueParts {
  public:
    const std::vector<PixelRect>& of(const BitmapData& data);
    // Keeps the boxes of a picture's version, if found, through this frame.
    void keep(std::uint64_t version);
    // Forgets the pictures not asked about since the last call.
    void endFrame();

  private:
    struct Entry {
        std::vector<PixelRect> parts;
        std::uint64_t frame = 0;
    };
    static std::vector<PixelRect> find(const BitmapData& data);
    std::unordered_map<std::uint64_t, Entry> m_byVersion;
    std::uint64_t m_frame = 1;
};

// Blocks of this many pixels a side are opaque when all their pixels are.
constexpr int OPAQUE_BLOCK = 8;
// A picture keeps at most this many of its biggest opaque boxes: each is
// tested against much of the frame's content.
constexpr std::size_t MAX_OPAQUE_PARTS = 24;
// Smaller pictures are not worth looking into.
constexpr int MIN_PARTS_SIDE = 64;

const std::vector<PixelRect>& OpaqueParts::of(const BitmapData& data) {
    Entry& e = m_byVersion[data.version()];
    if (e.frame == 0) e.parts = find(data);
    e.frame = m_frame;
    return e.parts;
}

void OpaqueParts::keep(std::uint64_t version) {
    const auto found = m_byVersion.find(version);
    if (found != m_byVersion.end()) found->second.frame = m_frame;
}

void OpaqueParts::endFrame() {
    std::erase_if(m_byVersion, [this](const auto& entry) { return entry.second.frame != m_frame; });
    ++m_frame;
}

std::vector<PixelRect> OpaqueParts::find(const BitmapData& data) {
    std::vector<PixelRect> parts;
    cairo_surface_t* surface = data.surface();
    const int w = data.width(), h = data.height();
    if (!surface || w < MIN_PARTS_SIDE || h < MIN_PARTS_SIDE) return parts;
    cairo_surface_flush(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface);
    const int cols = w / OPAQUE_BLOCK;
    std::vector<std::uint8_t> opaque(static_cast<std::size_t>(cols));
    std::vector<PixelRect> open, stillOpen;
    // Runs of opaque blocks along each row of blocks, a run continuing the
    // box above it when the two span the same blocks.
    for (int y0 = 0; y0 + OPAQUE_BLOCK <= h; y0 += OPAQUE_BLOCK) {
        std::fill(opaque.begin(), opaque.end(), 1);
        for (int y = y0; y < y0 + OPAQUE_BLOCK; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * stride);
            for (int c = 0; c < cols; ++c) {
                if (!opaque[c]) continue;
                const std::uint32_t* p = row + c * OPAQUE_BLOCK;
                std::uint32_t all = 0xFFFFFFFFu;
                for (int k = 0; k < OPAQUE_BLOCK; ++k) all &= p[k];
                opaque[c] = (all >> 24) == 0xFF;
            }
        }
        stillOpen.clear();
        std::size_t above = 0;
        for (int c = 0; c < cols;) {
            if (!opaque[c]) {
                ++c;
                continue;
            }
            const int c0 = c;
            while (c < cols && opaque[c]) ++c;
            const int x0 = c0 * OPAQUE_BLOCK, x1 = c * OPAQUE_BLOCK;
            for (; above < open.size() && open[above].x0 < x0; ++above) parts.push_back(open[above]);
            if (above < open.size() && open[above].x0 == x0 && open[above].x1 == x1) {
                stillOpen.push_back({x0, open[above].y0, x1, y0 + OPAQUE_BLOCK});
                ++above;
            } else {
                stillOpen.push_back({x0, y0, x1, y0 + OPAQUE_BLOCK});
            }
        }
        for (; above < open.size(); ++above) parts.push_back(open[above]);
        open.swap(stillOpen);
    }
    parts.insert(parts.end(), open.begin(), open.end());
    if (parts.size() > MAX_OPAQUE_PARTS) {
        std::sort(parts.begin(), parts.end(),
                  [](const PixelRect& a, const PixelRect& b) { return a.area() > b.area(); });
        parts.resize(MAX_OPAQUE_PARTS);
    }
    return parts;
}

namespace {

// A node's visit as the listing walk went through it, for listing its
// subtree again without walking it when nothing in it changed.
struct Walked {
    const Node* node = nullptr;
    Matrix m;
    double alpha = 1;
    ColorTransform ct;
    std::uint64_t revision = 0;  // the node's content revision
    std::size_t contentBegin = 0, coverBegin = 0, coverEnd = 0, fillBegin = 0, fillEnd = 0;
    // Round every piece of content below, where it lies before the area
    // cuts it (none: nothing paints).
    std::optional<Rect> extent;
    // Listed again as it stands, the subtree lists what a walk would: no
    // mask below, and no kept content drawn directly or at a phase, whose
    // way of painting the next prepare may change.
    bool steady = true;
    // Every transform below the node moves only by offsets of a few binary
    // places: moved by whole pixels, every offset below moves by exactly as
    // much, as a walk would work it out.
    bool dyadic = true;
};

// What later, opaque content hides, and what must be painted again. A first
// walk over the tree, in drawing order, numbers every piece of content that
// will be drawn, lists it for the damage and notes the boxes that opaque
// content paints over completely; the drawing walk then paints only within
// the damage, leaves out what a later box covers, and clips big content to
// what no later box covers. Both walks number alike; content under a mask is
// left alone and painted again every frame.
struct Occlusion {
    struct Cover {
        std::size_t index;
        PixelRect box;
    };
    // A node's subtree as the first walk went through it: where its content
    // ends, where the next node's visit is, and the box round what it paints.
    struct Visit {
        std::size_t contentEnd = 0, visitEnd = 0;
        PixelRect box{};
    };
    Damage* damage = nullptr;
    std::vector<Cover> covers;  // in drawing order
    // Those that reach into the damage, for the drawing walk: no other can
    // hide anything it paints.
    std::vector<Cover> damagedCovers;
    std::size_t next = 0;       // the number of the next content
    std::vector<Visit> visits;  // in drawing order
    std::size_t nextVisit = 0;
    PixelRect painting{};  // round what the subtree being walked paints so far
    bool collecting = true;
    std::vector<PixelRect> shown, scratch;
    std::vector<Rect> shows;
    // The drawings of filled boxes on whole pixels, by content number, for
    // the damage to ask where they paint.
    struct Fills {
        std::size_t index;
        const Graphics* graphics;
        Matrix matrix;
    };
    std::vector<Fills> fills;
    OpaqueParts* opaqueParts = nullptr;
    std::vector<PixelRect> blended;  // scratch for copying pictures
    // The last walk, when its subtrees may be listed again, and this walk's
    // record of each visit and content, for the next.
    const WalkMemory* memory = nullptr;
    RasterCache* cache = nullptr;
    std::vector<Walked> walked;  // by visit
    std::vector<const Node*> contentNodes;
    // For the subtree being walked, as `painting` is.
    std::optional<Rect> extent;
    bool steady = true, dyadic = true;
    bool localDyadic = true;  // of the node about to be visited
    std::size_t nodesWalked = 0;

    // Ready for a new frame's walks, keeping the room its lists have.
    void start(Damage* d, OpaqueParts* parts, RasterCache* c) {
        damage = d;
        opaqueParts = parts;
        cache = c;
        memory = nullptr;
        covers.clear();
        visits.clear();
        fills.clear();
        walked.clear();
        contentNodes.clear();
        next = nextVisit = nodesWalked = 0;
        painting = {};
        collecting = true;
        extent.reset();
        steady = dyadic = localDyadic = true;
    }
};

}  // namespace

// What the last listing walk found, kept for the next frame's.
class WalkMemory {
  public:
    // The lists make their room at once, for scenes up to about this many
    // nodes (the game's largest scenes walk up to about 1650): grown later, on
    // the first visit of a larger scene, their new room would be made among
    // that scene's blocks and stay there, leaving the old room a hole below.
    static constexpr std::size_t VISIT_ROOM = 2048;
    static constexpr std::size_t COVER_ROOM = 512;
    static constexpr std::size_t FILL_ROOM = 128;

    WalkMemory() {
        makeRoom(visits, walked, covers, fills, contentNodes);
        makeRoom(drawing.visits, drawing.walked, drawing.covers, drawing.fills, drawing.contentNodes);
        drawing.damagedCovers.reserve(COVER_ROOM);
        byNode.reserve(VISIT_ROOM / 4);
    }

    // The visits the lists hold without making room again.
    std::size_t visitRoom() const {
        return std::min(
            {visits.capacity(), walked.capacity(), drawing.visits.capacity(), drawing.walked.capacity()});
    }

    const Stage* stage = nullptr;
    std::uint64_t walkCount = 0;  // Node::beginWalk's answer when that walk began
    bool valid = false;
    std::vector<Occlusion::Visit> visits;
    std::vector<Walked> walked;  // by visit
    std::vector<Occlusion::Cover> covers;
    std::vector<Occlusion::Fills> fills;
    std::vector<const Node*> contentNodes;
    // The subtrees worth listing again, by node: their visits.
    std::vector<std::pair<const Node*, std::uint32_t>> byNode;
    // The walks of the frame being drawn. Its lists change places with the
    // ones above once the frame is painted, so that neither is copied and a
    // frame allocates nothing once they have grown to the level's size.
    Occlusion drawing;

  private:
    static void makeRoom(std::vector<Occlusion::Visit>& v, std::vector<Walked>& w,
                         std::vector<Occlusion::Cover>& c, std::vector<Occlusion::Fills>& f,
                         std::vector<const Node*>& n) {
        v.reserve(VISIT_ROOM);
        w.reserve(VISIT_ROOM);
        c.reserve(COVER_ROOM);
        f.reserve(FILL_ROOM);
        n.reserve(Damage::CONTENT_ROOM);
    }
};

namespace {

struct DrawState {
    cairo_t* cr;
    Rect area;  // target pixels that can change
    bool smoothing;
    RasterCache* cache;              // null: draw everything afresh
    double* painted;                 // pixels painted so far, by the boxes of what was drawn
    Occlusion* occlusion = nullptr;  // null: draw everything that touches the area
    // Straight onto the target surface, with no clip or group between.
    bool straight = false;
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

bool placedOnWholePixels(const Matrix& m) {
    return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) &&
           m.ty == std::floor(m.ty);
}

PixelRect innerPixels(const Rect& r) {
    const auto lo = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), -1e9, 1e9)); };
    const auto hi = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9)); };
    return {lo(r.x), lo(r.y), hi(r.right()), hi(r.bottom())};
}

// Whole pixels a box can touch, antialiasing included, within the area.
PixelRect outerPixels(const Rect& r, const Rect& area) {
    const auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    return {clampInt(std::max(std::floor(r.x) - 1, area.x)), clampInt(std::max(std::floor(r.y) - 1, area.y)),
            clampInt(std::min(std::ceil(r.right()) + 1, area.right())),
            clampInt(std::min(std::ceil(r.bottom()) + 1, area.bottom()))};
}

// The whole pixels content can touch. A picture on whole pixels touches
// its own and no others: a box a pixel wider would, where a scrolling view's
// edge runs along a level's tiles, take in a column of the still far layer
// beside them, and make a block of damage the height of the view every frame.
PixelRect touchedPixels(const Node& n, const Matrix& m, const Rect& box, const Rect& area, bool viaPicture) {
    if (!viaPicture && n.asBitmap() && placedOnWholePixels(m) && std::abs(m.tx) < 1e9 && std::abs(m.ty) < 1e9)
        return intersect(innerPixels(box), innerPixels(area));
    return outerPixels(box, area);
}

// What the content paints fully opaque, if anything: a picture without
// see-through pixels, or a vector fill of one opaque rectangle.
std::optional<PixelRect> coverOf(const Node& n, const Matrix& m, double alpha, const ColorTransform& ct,
                                 const Rect& area, bool smoothing) {
    if (alpha < 1 || ct.alphaMultiplier < 1 || ct.alphaOffset < 0) return std::nullopt;
    // Only unrotated placements keep a box a box.
    if (m.b != 0 || m.c != 0) return std::nullopt;
    const PixelRect within = innerPixels(area);
    if (const Bitmap* bitmap = n.asBitmap()) {
        const Bitmap& picture = *bitmap;
        const auto& data = picture.bitmapData();
        if (!data || data->isDisposed() || !data->isOpaque()) return std::nullopt;
        const Rect box = m.mapRect(data->rect());
        PixelRect inner = innerPixels(box);
        // Scaled or moved by fractions, a picture's edge pixels are blended:
        // unfiltered, only the pixels a step inside are sure to be its own;
        // a filter reaches further in.
        const bool exact = placedOnWholePixels(m);
        if (!exact && (smoothing || picture.smoothing())) return std::nullopt;
        if (!exact) inner = {inner.x0 + 1, inner.y0 + 1, inner.x1 - 1, inner.y1 - 1};
        const PixelRect cover = intersect(inner, within);
        if (cover.empty()) return std::nullopt;
        return cover;
    }
    if (!RasterCache::suits(n)) return std::nullopt;
    const Graphics* g = n.graphicsIfAny();
    const std::optional<Rect> box = g ? g->opaqueBox() : std::nullopt;
    if (!box) return std::nullopt;
    const PixelRect cover = intersect(innerPixels(m.mapRect(*box)), within);
    if (cover.empty()) return std::nullopt;
    return cover;
}

// The opaque boxes of a picture on whole pixels that is not opaque all over.
void addOpaqueParts(Occlusion& occ, std::size_t index, const Node& n, const Matrix& m, double alpha,
                    const ColorTransform& ct, const Rect& area) {
    const Bitmap* bitmap = n.asBitmap();
    if (!bitmap || alpha < 1 || ct.alphaMultiplier < 1 || ct.alphaOffset < 0 || !placedOnWholePixels(m) ||
        std::abs(m.tx) > 1e9 || std::abs(m.ty) > 1e9)
        return;
    const auto& data = bitmap->bitmapData();
    if (!data || data->isDisposed()) return;
    const PixelRect within = innerPixels(area);
    const int x = static_cast<int>(m.tx), y = static_cast<int>(m.ty);
    for (const PixelRect& part : occ.opaqueParts->of(*data)) {
        const PixelRect cover = intersect(moved(part, x, y), within);
        if (cover.empty()) continue;
        occ.covers.push_back({index, cover});
        occ.damage->addCover(index, cover);
    }
}

void countPainted(const DrawState& st, const Rect& box) {
    const double w = std::min(box.right(), st.area.right()) - std::max(box.x, st.area.x);
    const double h = std::min(box.bottom(), st.area.bottom()) - std::max(box.y, st.area.y);
    if (w > 0 && h > 0) *st.painted += w * h;
}

long long pixelsIn(const std::vector<PixelRect>& boxes) {
    long long n = 0;
    for (const PixelRect& b : boxes) n += b.area();
    return n;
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

void drawOwnAndChildren(const DrawState& st, const Node& n, const Matrix& m, double alpha,
                        const ColorTransform& ct);

void paintContent(const DrawState& st, const Node& n, const Matrix& m, double alpha, const ColorTransform& ct,
                  const Rect& box, bool kept, const std::vector<Rect>* shows = nullptr) {
    // A kept picture painted here lies under a mask: the stage's own are
    // blended straight by drawContent.
    if (!kept || !st.cache->paint(st.cr, n, m, alpha, ct, box)) {
        setMatrix(st.cr, m);
        RenderContext rc(st.cr, alpha, ct, st.smoothing);
        rc.setShows(shows);
        n.renderContent(rc);
    }
}

// A big picture mostly hidden is cut to what shows; a small saving is not
// worth it. Only pictures: a cut vector fill may round apart. On whole pixels
// a clip does; otherwise the picture fills the boxes that show, which keeps
// the soft edges of a picture between pixels as they were.
constexpr long long CLIP_MIN_HIDDEN_PIXELS = 64 * 64;

// Whether text drawn directly paints within a clip of whole pixels what it
// paints there unclipped: its glyphs are masks composited one by one, which a
// clip only cuts, but a background or border is a vector drawing, and Cairo
// fills glyphs of a huge size as paths.
bool glyphsAlone(const TextField& t, const Matrix& m) {
    constexpr double MAX_GLYPH_PIXELS = 1024;
    return !t.background() && !t.border() &&
           t.largestFontSize() * std::sqrt(std::abs(m.determinant())) <= MAX_GLYPH_PIXELS;
}

// What a piece of content paints, for telling frames apart, and whether it
// can be painted in part.
PaintedContent describe(const Node& n, const Matrix& m, double alpha, const ColorTransform& ct,
                        const PixelRect& whole, bool viaPicture, bool smoothing, bool nearPhase) {
    PaintedContent c;
    const Bitmap* bitmap = n.asBitmap();
    const bool picture = bitmap != nullptr, text = n.asTextField() != nullptr;
    const bool smoothed = picture && bitmap->smoothing();
    c.key.revision = n.contentRevision();
    // Revisions of one kind of content are unique; of two kinds they may meet.
    // A picture at the nearest phase paints other pixels than the node's own.
    c.key.how = (picture ? 1u : 0u) | (text ? 2u : 0u) | (viaPicture ? 4u : 0u) | (smoothing ? 8u : 0u) |
                (smoothed ? 16u : 0u) | (nearPhase ? 32u : 0u);
    const double matrix[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    std::copy(std::begin(matrix), std::end(matrix), c.key.matrix);
    c.key.alpha = alpha;
    const double colors[8] = {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                              ct.redOffset,     ct.greenOffset,     ct.blueOffset,     ct.alphaOffset};
    std::copy(std::begin(colors), std::end(colors), c.key.ct);
    c.box = whole;
    c.viaPicture = viaPicture;
    // A picture between pixels is cut by filling the boxes that show, which
    // it does only at full alpha. A vector drawing is cut by a clip, which
    // changes how Cairo rasterises soft edges: only one without any may be.
    const Graphics* g = n.graphicsIfAny();
    c.fills = !viaPicture && !picture && !text && g && g->fillsWholePixels(m);
    c.cuttable = viaPicture ||
                 (picture && m.b == 0 && m.c == 0 &&
                  (placedOnWholePixels(m) || (alpha >= 1 && ct.alphaMultiplier >= 1))) ||
                 c.fills || (text && glyphsAlone(*n.asTextField(), m));
    // A kept picture is blended at whole pixels, a picture on whole pixels
    // copied or blended pixel for pixel: moved by whole pixels, either paints
    // the pixels it painted, moved.
    c.shiftable = viaPicture || (picture && placedOnWholePixels(m));
    return c;
}

// Paints a picture, or anything else as a fallback, within whole-pixel boxes.
void paintWithin(const DrawState& st, const Node& n, const Matrix& m, double alpha, const ColorTransform& ct,
                 const Rect& box, const std::vector<PixelRect>& parts, std::vector<Rect>& shows) {
    if (n.asBitmap() && !placedOnWholePixels(m) && m.b == 0 && m.c == 0) {
        shows.clear();
        for (const PixelRect& p : parts) shows.push_back(p.toRect());
        paintContent(st, n, m, alpha, ct, box, false, &shows);
        return;
    }
    cairo_save(st.cr);
    cairo_identity_matrix(st.cr);
    for (const PixelRect& p : parts) cairo_rectangle(st.cr, p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
    cairo_clip(st.cr);
    paintContent(st, n, m, alpha, ct, box, false);
    cairo_restore(st.cr);
}

// A picture on whole pixels at full alpha is copied or blended into the
// target by hand, within the boxes: the pixels are those Cairo's compositing
// gives, without its set-up for each of a frame's tiles and the clips that
// send it down its slowest path. False when the picture needs Cairo.
bool copyPicture(const DrawState& st, const Node& n, const Matrix& m, double alpha, const ColorTransform& ct,
                 const std::vector<PixelRect>& parts) {
    const Bitmap* bitmap = n.asBitmap();
    if (!bitmap || !st.straight || alpha < 1 || !ct.isIdentity() || !placedOnWholePixels(m)) return false;
    const BitmapData* data = bitmap->bitmapData().get();
    cairo_surface_t* target = cairo_get_target(st.cr);
    if (!data || !data->surface() || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(data->surface()) != CAIRO_FORMAT_ARGB32 || std::abs(m.tx) > 1e9 ||
        std::abs(m.ty) > 1e9)
        return false;
    const int x = static_cast<int>(m.tx), y = static_cast<int>(m.ty);
    const PixelRect picture{x, y, x + data->width(), y + data->height()};
    const PixelRect onTarget{0, 0, cairo_image_surface_get_width(target),
                             cairo_image_surface_get_height(target)};
    const bool opaque = data->isOpaque();
    cairo_surface_flush(data->surface());
    cairo_surface_flush(target);
    unsigned char* const out = cairo_image_surface_get_data(target);
    const std::ptrdiff_t outStride = cairo_image_surface_get_stride(target);
    const unsigned char* const in = cairo_image_surface_get_data(data->surface());
    const std::ptrdiff_t inStride = cairo_image_surface_get_stride(data->surface());
    const auto copy = [&](const PixelRect& r, bool whole) {
        const std::size_t width = static_cast<std::size_t>(r.x1 - r.x0);
        for (int ty = r.y0; ty < r.y1; ++ty) {
            auto* d = reinterpret_cast<std::uint32_t*>(out + ty * outStride) + r.x0;
            const auto* s = reinterpret_cast<const std::uint32_t*>(in + (ty - y) * inStride) + (r.x0 - x);
            if (whole) {
                std::memcpy(d, s, width * 4);
            } else {
                blendOverRow(d, s, static_cast<int>(width));
            }
        }
    };
    // A picture opaque but for a few holes is copied where it is opaque and
    // blended only round its holes.
    const std::vector<PixelRect>* opaqueParts = !opaque && st.occlusion && st.occlusion->opaqueParts
                                                    ? &st.occlusion->opaqueParts->of(*data)
                                                    : nullptr;
    for (const PixelRect& part : parts) {
        const PixelRect r = intersect(intersect(part, picture), onTarget);
        if (r.empty()) continue;
        if (opaque || !opaqueParts || opaqueParts->empty()) {
            copy(r, opaque);
        } else {
            std::vector<PixelRect>& rest = st.occlusion->blended;
            rest.assign(1, r);
            for (const PixelRect& inPicture : *opaqueParts) {
                const PixelRect o = moved(inPicture, x, y);
                if (!o.overlaps(r)) continue;
                copy(intersect(o, r), true);
                subtract(rest, o, st.occlusion->scratch);
            }
            for (const PixelRect& b : rest) copy(b, false);
        }
        cairo_surface_mark_dirty_rectangle(target, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    }
    return true;
}

// Draws one piece of content within the damage, leaving out what later
// opaque content covers.
void drawContent(const DrawState& st, const Node& n, const Matrix& m, double alpha, const ColorTransform& ct,
                 const Rect& box, bool kept) {
    Occlusion* occ = st.occlusion;
    if (!occ) {
        countPainted(st, box);
        paintContent(st, n, m, alpha, ct, box, kept);
        return;
    }
    const std::size_t index = occ->next++;
    const Damage& damage = *occ->damage;
    if (occ->collecting) {
        // A kept picture is made, or found out of date, before the damage is
        // known: how it is painted is part of what it paints.
        const bool viaPicture = kept && st.cache->prepare(st.cr, n, m, alpha, ct, box);
        const bool nearPhase = viaPicture && st.cache->nearPhase(n);
        if (kept && (!viaPicture || nearPhase)) occ->steady = false;
        occ->contentNodes.push_back(&n);
        if (auto cover = coverOf(n, m, alpha, ct, st.area, st.smoothing)) {
            occ->covers.push_back({index, *cover});
            occ->damage->addCover(index, *cover);
        } else if (occ->opaqueParts) {
            addOpaqueParts(*occ, index, n, m, alpha, ct, st.area);
        }
        PaintedContent c = describe(n, m, alpha, ct, touchedPixels(n, m, box, st.area, viaPicture),
                                    viaPicture, st.smoothing, nearPhase);
        if (c.fills) {
            // A frame round the stage paints nothing on it.
            const Graphics* g = n.graphicsIfAny();
            if (!g->paintsWithin(m, st.area)) c.box = {};
            occ->fills.push_back({index, g, m});
        }
        occ->damage->add(c);
        occ->painting = united(occ->painting, c.box);
        return;
    }
    if (index >= damage.contentCount()) return;  // both walks number alike: never
    const PaintedContent& c = damage.content(index);
    if (!damage.touches(c.box)) return;
    // Content that is all damage is painted as if nothing were kept; content
    // partly damaged is painted only there.
    const bool whole = damage.covers(c.box);
    std::vector<PixelRect>& shown = occ->shown;
    shown.clear();
    if (whole) {
        shown.push_back(c.box);
    } else {
        damage.cut(c.box, shown);
    }
    const long long partPixels = pixelsIn(shown);
    // The covers are in drawing order: only those after this content count.
    const auto later =
        std::partition_point(occ->damagedCovers.begin(), occ->damagedCovers.end(),
                             [index](const Occlusion::Cover& cover) { return cover.index <= index; });
    for (auto cover = later; cover != occ->damagedCovers.end(); ++cover) {
        if (!cover->box.overlaps(c.box)) continue;
        subtract(shown, cover->box, occ->scratch);
        if (shown.empty()) return;
    }
    if (c.fills) {
        // Filled boxes on whole pixels: where they paint is known exactly, and
        // a frame round the stage need not be drawn for damage in its middle.
        const Graphics* g = n.graphicsIfAny();
        std::erase_if(shown, [&](const PixelRect& p) { return !g->paintsWithin(m, p.toRect()); });
        if (shown.empty()) return;
        *st.painted += static_cast<double>(pixelsIn(shown));
        paintWithin(st, n, m, alpha, ct, box, shown, occ->shows);
        return;
    }
    const long long shownPixels = pixelsIn(shown);
    if (c.viaPicture) {
        *st.painted += static_cast<double>(shownPixels);
        if (st.cache->show(st.cr, n, m, RasterCache::Show::Straight, shown)) return;
        paintWithin(st, n, m, alpha, ct, box, shown, occ->shows);
        return;
    }
    if (copyPicture(st, n, m, alpha, ct, shown)) {
        *st.painted += static_cast<double>(shownPixels);
        return;
    }
    const bool cutToSave = n.asBitmap() && m.b == 0 && m.c == 0 &&
                           partPixels - shownPixels >= CLIP_MIN_HIDDEN_PIXELS &&
                           (placedOnWholePixels(m) || alpha >= 1);
    if (whole && !cutToSave) {
        countPainted(st, box);
        paintContent(st, n, m, alpha, ct, box, false);
        return;
    }
    *st.painted += static_cast<double>(shownPixels);
    paintWithin(st, n, m, alpha, ct, box, shown, occ->shows);
}

// Offsets of up to this many binary places, and within this size, add up
// without rounding however many a tree stacks.
constexpr double DYADIC_SCALE = 65536, DYADIC_LIMIT = 1 << 24;

bool dyadic(double v) {
    return std::abs(v) < DYADIC_LIMIT && v * DYADIC_SCALE == std::floor(v * DYADIC_SCALE);
}

// A move by offsets alone, exactly added to what it moves.
bool dyadicMove(const Matrix& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && dyadic(m.tx) && dyadic(m.ty);
}

PixelRect movedBox(const PixelRect& r, int dx, int dy) {
    return r.empty() ? r : moved(r, dx, dy);
}

// Round both, where either may be none.
std::optional<Rect> unitedExtent(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a) return b;
    if (!b) return a;
    return a->united(*b);
}

// Lists the subtree of `n` as the last walk listed it, moved by the whole
// pixels its placement moved by, when nothing in it changed since: what a
// walk would list, without visiting a node of it. False when it cannot be.
bool listAsBefore(const DrawState& st, const Node& n, const Matrix& m, double alpha,
                  const ColorTransform& ct) {
    Occlusion& occ = *st.occlusion;
    const WalkMemory& last = *occ.memory;
    const auto found = std::lower_bound(last.byNode.begin(), last.byNode.end(), &n,
                                        [](const auto& entry, const Node* key) { return entry.first < key; });
    if (found == last.byNode.end() || found->first != &n) return false;
    if (n.subtreeChangedAt() > last.walkCount) return false;
    const std::size_t vi = found->second;
    const Walked& w = last.walked[vi];
    const Occlusion::Visit& v = last.visits[vi];
    if (alpha != w.alpha || !(ct == w.ct) || m.a != w.m.a || m.b != w.m.b || m.c != w.m.c || m.d != w.m.d)
        return false;
    int dx = 0, dy = 0;
    if (m.tx != w.m.tx || m.ty != w.m.ty) {
        // Moved by whole pixels, every offset below moves by as much, and
        // nothing the area cut or left out comes in.
        if (!w.dyadic || !dyadicMove(m) || !dyadicMove(w.m)) return false;
        const double mx = m.tx - w.m.tx, my = m.ty - w.m.ty;
        if (mx != std::floor(mx) || my != std::floor(my) || std::abs(mx) > 1e6 || std::abs(my) > 1e6)
            return false;
        dx = static_cast<int>(mx);
        dy = static_cast<int>(my);
        if (w.extent) {
            const Rect inside{st.area.x + 2, st.area.y + 2, st.area.width - 4, st.area.height - 4};
            const Rect& e = *w.extent;
            const Rect now{e.x + dx, e.y + dy, e.width, e.height};
            const auto within = [&inside](const Rect& r) {
                return r.x >= inside.x && r.y >= inside.y && r.right() <= inside.right() &&
                       r.bottom() <= inside.bottom();
            };
            if (!within(e) || !within(now)) return false;
        }
    }
    // Content that changed where no node heard of it (a picture's pixels).
    for (std::size_t k = vi; k < v.visitEnd; ++k)
        if (last.walked[k].node->contentRevision() != last.walked[k].revision) return false;
    const Damage& damage = *occ.damage;
    for (std::size_t i = w.contentBegin; i < v.contentEnd; ++i)
        if (damage.content(i).viaPicture && !occ.cache->keep(*last.contentNodes[i])) return false;

    const std::size_t contentShift = occ.next - w.contentBegin, visitShift = occ.visits.size() - vi;
    const std::size_t coverShiftBegin = occ.covers.size(), fillShiftBegin = occ.fills.size();
    for (std::size_t k = vi; k < v.visitEnd; ++k) {
        Occlusion::Visit nv = last.visits[k];
        nv.contentEnd += contentShift;
        nv.visitEnd += visitShift;
        nv.box = movedBox(nv.box, dx, dy);
        occ.visits.push_back(nv);
        Walked& nw = occ.walked.emplace_back(last.walked[k]);
        nw.m.tx += dx;
        nw.m.ty += dy;
        nw.contentBegin += contentShift;
        nw.coverBegin = nw.coverBegin - w.coverBegin + coverShiftBegin;
        nw.coverEnd = nw.coverEnd - w.coverBegin + coverShiftBegin;
        nw.fillBegin = nw.fillBegin - w.fillBegin + fillShiftBegin;
        nw.fillEnd = nw.fillEnd - w.fillBegin + fillShiftBegin;
        if (nw.extent)
            nw.extent = Rect{nw.extent->x + dx, nw.extent->y + dy, nw.extent->width, nw.extent->height};
    }
    for (std::size_t i = w.contentBegin; i < v.contentEnd; ++i) {
        occ.damage->addAsBefore(i, dx, dy);
        const Node* node = last.contentNodes[i];
        occ.contentNodes.push_back(node);
        if (occ.opaqueParts)
            if (const Bitmap* bitmap = node->asBitmap(); bitmap && bitmap->bitmapData())
                occ.opaqueParts->keep(bitmap->bitmapData()->version());
    }
    for (std::size_t k = w.coverBegin; k < w.coverEnd; ++k) {
        const Occlusion::Cover& cover = last.covers[k];
        const Occlusion::Cover nc{cover.index + contentShift, movedBox(cover.box, dx, dy)};
        occ.covers.push_back(nc);
        occ.damage->addCover(nc.index, nc.box);
    }
    for (std::size_t k = w.fillBegin; k < w.fillEnd; ++k) {
        Occlusion::Fills f = last.fills[k];
        f.index += contentShift;
        f.matrix.tx += dx;
        f.matrix.ty += dy;
        occ.fills.push_back(f);
    }
    occ.next = v.contentEnd + contentShift;
    occ.painting = united(occ.painting, movedBox(v.box, dx, dy));
    occ.extent = unitedExtent(occ.extent, occ.walked[visitShift + vi].extent);
    occ.dyadic = occ.dyadic && w.dyadic && occ.localDyadic;
    return true;
}

// The node's own content, then its children.
void drawBody(const DrawState& st, const Node& n, const Matrix& m, double alpha, const ColorTransform& ct) {
    Occlusion* occ = st.occlusion;
    if (occ && !occ->collecting) {
        // A subtree that paints nothing in the damage is passed over whole.
        const Occlusion::Visit& visit = occ->visits[occ->nextVisit++];
        if (!occ->damage->touches(visit.box)) {
            occ->next = visit.contentEnd;
            occ->nextVisit = visit.visitEnd;
            return;
        }
    }
    if (occ && occ->collecting && occ->memory && n.asContainer() && listAsBefore(st, n, m, alpha, ct)) return;
    std::size_t visit = 0;
    PixelRect outer{};
    std::optional<Rect> outerExtent;
    bool outerSteady = true, outerDyadic = true, ownDyadic = true;
    if (occ && occ->collecting) {
        ++occ->nodesWalked;
        visit = occ->visits.size();
        occ->visits.emplace_back();
        Walked w;
        w.node = &n;
        w.m = m;
        w.alpha = alpha;
        w.ct = ct;
        w.revision = n.contentRevision();
        w.contentBegin = occ->next;
        w.coverBegin = occ->covers.size();
        w.fillBegin = occ->fills.size();
        occ->walked.push_back(w);
        outer = std::exchange(occ->painting, PixelRect{});
        outerExtent = std::exchange(occ->extent, std::nullopt);
        outerSteady = std::exchange(occ->steady, true);
        outerDyadic = std::exchange(occ->dyadic, true);
        ownDyadic = occ->localDyadic;
    }
    drawOwnAndChildren(st, n, m, alpha, ct);
    if (occ && occ->collecting) {
        Occlusion::Visit& v = occ->visits[visit];
        v.contentEnd = occ->next;
        v.visitEnd = occ->visits.size();
        v.box = occ->painting;
        occ->painting = united(outer, occ->painting);
        Walked& w = occ->walked[visit];
        w.coverEnd = occ->covers.size();
        w.fillEnd = occ->fills.size();
        w.extent = occ->extent;
        w.steady = occ->steady;
        w.dyadic = occ->dyadic;
        occ->extent = unitedExtent(outerExtent, occ->extent);
        occ->steady = outerSteady && occ->steady;
        occ->dyadic = outerDyadic && occ->dyadic && ownDyadic;
    }
}

// Circles round one centre are drawn unturned: they paint the same, and a
// shape spinning about its centre keeps its picture and makes no damage.
// Only for content that suits a kept picture.
Matrix contentPlacement(const Node& n, const Matrix& m) {
    // Most content is not turned.
    if (m.b == 0 && m.c == 0 && m.a == m.d && m.a > 0) return m;
    if (n.asTextField()) return m;
    return n.graphicsIfAny()->unturned(m).value_or(m);
}

// A text field drawn unmirrored is turned back about the middle of its box
// where its parents mirror it: the box stays where the mirroring puts it, and
// the words in it read forwards.
Matrix readingPlacement(const Node& n, const Rect& own, const Matrix& m) {
    const TextField* field = n.asTextField();
    if (!field || !field->unmirrored() || m.determinant() >= 0) return m;
    return m * Matrix{-1, 0, 0, 1, 2 * own.x + own.width, 0};
}

void drawOwnAndChildren(const DrawState& st, const Node& n, const Matrix& m, double alpha,
                        const ColorTransform& ct) {
    const bool plain = RasterCache::suits(n);
    const bool kept = st.cache && plain;
    if (const std::optional<Rect> own = kept ? st.cache->contentBounds(n) : n.contentBounds()) {
        const Matrix placed = readingPlacement(n, *own, plain ? contentPlacement(n, m) : m);
        const Rect box = placed.mapRect(*own);
        if (Occlusion* occ = st.occlusion; occ && occ->collecting)
            occ->extent = occ->extent ? occ->extent->united(box) : box;
        if (touches(box, st.area)) drawContent(st, n, placed, alpha, ct, box, kept);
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
    // Content under a mask is neither numbered nor left out, and is painted
    // again every frame.
    if (st.occlusion && st.occlusion->collecting) {
        st.occlusion->steady = false;
        st.occlusion->damage->addChanging(innerPixels(*box));
        st.occlusion->painting = united(st.occlusion->painting, innerPixels(*box));
        return;
    }

    cairo_t* cr = st.cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, box->x, box->y, box->width, box->height);
    cairo_clip(cr);
    const DrawState inner{cr, *box, st.smoothing, st.cache, st.painted, nullptr};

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
        const Matrix local = child->localMatrix();
        if (Occlusion* occ = st.occlusion; occ && occ->collecting) occ->localDyadic = dyadicMove(local);
        drawSubtree(st, *child, m * local, std::min(a, 1.0), own.isIdentity() ? ct : ct.concat(own));
    }
}

void drawRoot(cairo_t* cr, const Node& node, const Matrix& toTarget, const Rect& area, bool smoothing,
              RasterCache* cache, double* painted, Occlusion* occlusion = nullptr, bool straight = false) {
    if (!drawable(toTarget)) return;
    double ignored = 0;
    const DrawState st{cr, area, smoothing, cache, painted ? painted : &ignored, occlusion, straight};
    drawBody(st, node, toTarget, 1.0, ColorTransform{});
    cairo_identity_matrix(cr);
}

// Subtrees of fewer nodes are walked: looking them up costs about as much.
constexpr std::size_t MIN_LISTED_AGAIN = 3;

// Moves the pixels of the shift's box from where they were.
void shiftPixels(cairo_surface_t* target, const PictureShift& shift) {
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const PixelRect to =
        intersect(intersect(shift.box, {0, 0, w, h}), moved({0, 0, w, h}, shift.dx, shift.dy));
    if (to.empty()) return;
    cairo_surface_flush(target);
    unsigned char* const data = cairo_image_surface_get_data(target);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(target);
    const std::size_t bytes = static_cast<std::size_t>(to.x1 - to.x0) * 4;
    // Rows are moved away from the side they go to, so that none is
    // overwritten before it is moved.
    const int first = shift.dy > 0 ? to.y1 - 1 : to.y0, step = shift.dy > 0 ? -1 : 1;
    for (int n = 0, y = first; n < to.y1 - to.y0; ++n, y += step) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        const auto* from = reinterpret_cast<const std::uint32_t*>(data + (y - shift.dy) * stride);
        std::memmove(row + to.x0, from + (to.x0 - shift.dx), bytes);
    }
    cairo_surface_mark_dirty_rectangle(target, to.x0, to.y0, to.x1 - to.x0, to.y1 - to.y0);
}

// Answers the pixels painted, the stage colour's included. With `damage`, the
// target keeps last frame's pixels outside this frame's damage, and within it
// what later opaque content covers is not drawn, the stage colour included.
// Kept pictures are blended into the target by hand.
double paintStage(const Stage& stage, BitmapData& target, std::uint32_t stageColor, RasterCache* cache,
                  Damage* damage, OpaqueParts* opaqueParts = nullptr, WalkMemory* memory = nullptr,
                  std::size_t* walked = nullptr) {
    if (!target.surface()) return 0;
    cairo_t* cr = cairo_create(target.surface());
    Occlusion once;
    Occlusion& occlusion = memory ? memory->drawing : once;
    occlusion.start(damage, opaqueParts, cache);
    std::vector<PixelRect> uncovered{innerPixels(target.rect())};
    std::uint64_t walkCount = 0;
    if (damage) {
        // Subtrees that did not change since the last walk are listed as it
        // listed them; a frame that paints everything walks everything.
        walkCount = Node::beginWalk();
        if (memory && memory->valid && memory->stage == &stage && !damage->paintsAll())
            occlusion.memory = memory;
        damage->begin();
        drawRoot(cr, stage, Matrix{}, target.rect(), false, cache, nullptr, &occlusion);
        if (walked) *walked = occlusion.nodesWalked;
        const Damage::PaintsWithin paints = [&occlusion](std::size_t index, const PixelRect& box) {
            const auto it =
                std::lower_bound(occlusion.fills.begin(), occlusion.fills.end(), index,
                                 [](const Occlusion::Fills& f, std::size_t i) { return f.index < i; });
            return it == occlusion.fills.end() || it->index != index ||
                   it->graphics->paintsWithin(it->matrix, box.toRect());
        };
        damage->finish(&paints);
        if (const auto& shift = damage->shift()) shiftPixels(target.surface(), *shift);
        occlusion.collecting = false;
        occlusion.next = 0;
        occlusion.nextVisit = 0;
        occlusion.damagedCovers.clear();
        for (const Occlusion::Cover& c : occlusion.covers)
            if (damage->touches(c.box)) occlusion.damagedCovers.push_back(c);
        uncovered.clear();
        for (const PixelRect& box : damage->boxes()) uncovered.push_back(box);
        for (const Occlusion::Cover& c : occlusion.damagedCovers)
            subtract(uncovered, c.box, occlusion.scratch);
    }
    double painted = 0;
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((stageColor >> 16) & 0xFF) / 255.0, ((stageColor >> 8) & 0xFF) / 255.0,
                         (stageColor & 0xFF) / 255.0);
    for (const PixelRect& p : uncovered) {
        cairo_rectangle(cr, p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
        painted += static_cast<double>(p.area());
    }
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawRoot(cr, stage, Matrix{}, target.rect(), false, cache, &painted, damage ? &occlusion : nullptr, true);
    cairo_destroy(cr);
    target.markDirty();
    if (damage && memory) {
        memory->stage = &stage;
        memory->walkCount = walkCount;
        memory->valid = true;
        memory->visits.swap(occlusion.visits);
        memory->walked.swap(occlusion.walked);
        memory->covers.swap(occlusion.covers);
        memory->fills.swap(occlusion.fills);
        memory->contentNodes.swap(occlusion.contentNodes);
        // Only subtrees of a few nodes at least are worth looking up.
        memory->byNode.clear();
        for (std::size_t k = 0; k < memory->visits.size(); ++k) {
            const Walked& w = memory->walked[k];
            if (w.steady && memory->visits[k].visitEnd - k >= MIN_LISTED_AGAIN && w.node->asContainer())
                memory->byNode.emplace_back(w.node, static_cast<std::uint32_t>(k));
        }
        std::sort(memory->byNode.begin(), memory->byNode.end());
    }
    return painted;
}

}  // namespace

void drawNodeContents(cairo_t* cr, const Node& node, const Matrix& toTarget, const Rect& area,
                      bool smoothing) {
    drawRoot(cr, node, toTarget, area, smoothing, nullptr, nullptr);
}

void renderStage(const Stage& stage, BitmapData& target, std::uint32_t stageColor) {
    paintStage(stage, target, stageColor, nullptr, nullptr);
}

Renderer::Renderer(std::uint32_t stageColor)
    : m_stageColor(stageColor & 0xFFFFFF),
      m_image(std::make_shared<BitmapData>(STAGE_WIDTH, STAGE_HEIGHT, false, 0xFF000000u | m_stageColor)),
      m_cache(std::make_unique<RasterCache>()),
      m_damage(std::make_unique<Damage>(STAGE_WIDTH, STAGE_HEIGHT)),
      m_opaqueParts(std::make_unique<OpaqueParts>()),
      m_walkMemory(std::make_unique<WalkMemory>()) {}

void Renderer::setStageColor(std::uint32_t rgb) {
    if ((rgb & 0xFFFFFF) != m_stageColor) {
        m_damage->invalidate();
        m_settled = false;
    }
    m_stageColor = rgb & 0xFFFFFF;
}

void Renderer::repaintAll() {
    m_damage->invalidate();
    m_settled = false;
}

Renderer::~Renderer() = default;

std::optional<Rect> Renderer::takeChangedBox() {
    return std::exchange(m_changed, std::nullopt);
}

std::size_t Renderer::keptPictureBytes() const {
    return m_cache->pictureBytes();
}

std::size_t Renderer::walkListRoom() const {
    return m_walkMemory->visitRoom();
}

std::uint64_t Renderer::keptPicturesMade() const {
    return m_cache->picturesMade();
}

const BitmapData& Renderer::render(const Stage& stage) {
    // Nothing in any tree changed since a frame that found nothing to paint
    // again: this frame would list the same content and find the same.
    if (m_settled && displayChangeCount() == m_settledAt && &stage == m_settledStage) {
        m_overdraw = m_repainted = m_shifted = 0;
        m_listed = m_walked = 0;
        return *m_image;
    }
    const double painted = paintStage(stage, *m_image, m_stageColor, m_cache.get(), m_damage.get(),
                                      m_opaqueParts.get(), m_walkMemory.get(), &m_walked);
    m_overdraw = painted / (double(STAGE_WIDTH) * STAGE_HEIGHT);
    m_repainted = static_cast<double>(m_damage->pixels()) / (double(STAGE_WIDTH) * STAGE_HEIGHT);
    m_listed = m_damage->contentCount();
    // Counted after the render, which itself takes revisions (the stage
    // picture's, and those content works out when first painted).
    const std::optional<PictureShift>& shift = m_damage->shift();
    m_shifted = shift ? static_cast<double>(shift->box.area()) / (double(STAGE_WIDTH) * STAGE_HEIGHT) : 0;
    m_settled = m_damage->pixels() == 0 && !shift;
    m_settledAt = displayChangeCount();
    m_settledStage = &stage;
    for (const PixelRect& b : m_damage->boxes())
        m_changed = m_changed ? m_changed->united(b.toRect()) : b.toRect();
    if (shift) m_changed = m_changed ? m_changed->united(shift->box.toRect()) : shift->box.toRect();
    m_cache->endFrame();
    m_opaqueParts->endFrame();
    return *m_image;
}

}  // namespace platform
