#include "platform/render/RasterCache.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Blend.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/runtime/Memory.hpp"
#include "platform/text/TextField.hpp"

namespace platform {

namespace {

// A big shape is worth keeping too, up to a stage's worth a picture (the lab
// field behind the minigames, 704 x 604 with its grid and frame, would
// otherwise be drawn whole under every molecule that moves), and a bound on
// them all: five stages' worth, where a level's HUD and art keep about two
// and a half megabytes.
constexpr std::int64_t MAX_PICTURE_PIXELS = 1024 * 768;
constexpr std::size_t MAX_BYTES = 16u * 1024 * 1024;
constexpr double MAX_FIRST_PICTURE_PIXELS = 512 * 512;
// Text keeps to a bound of its own, so that what it keeps never decides which
// shapes are kept. A level's HUD keeps about a fifth of a megabyte of text.
constexpr std::size_t MAX_TEXT_BYTES = 4u * 1024 * 1024;
// How long the picture of a node that went waits for a new node showing the
// same: a second covers the cycles of the art's animations. Only small
// pictures wait (an actor's pose is small; a cutscene's backdrop, gone for
// good at the next step, is not), so the waiting costs little memory. None
// waits over a scene's take-down.
constexpr std::uint64_t KEEP_LEFT_FRAMES = 30;
constexpr std::size_t MAX_LEFT_PICTURE_BYTES = 64u * 1024;
// All the waiting pictures together; the longest waiting go first.
constexpr std::size_t MAX_LEFT_BYTES = 1024u * 1024;

// A shape sliding by fractions of a pixel is shown from a picture made at the
// nearest of this many phases a pixel along each axis: an offset off by at
// most an eighth of a pixel, and a handful of pictures serve every frame.
constexpr double PHASES = 4;
// Only small shapes slide through pictures (a molecule and its glow take
// about 90 x 90 pixels); the pictures have a bound of their own, and one
// no node showed for a second is let go.
constexpr std::int64_t MAX_PHASE_PICTURE_PIXELS = 160 * 160;
constexpr std::size_t MAX_PHASE_BYTES = 4u * 1024 * 1024;
constexpr std::uint64_t PHASE_KEEP_FRAMES = 30;
// An opaque stretch shorter than this is blended with its neighbours: a copy
// of its own would cost more than it saves.
constexpr int MIN_OPAQUE_RUN = 8;
// Opaque pixels of one colour, this many or more in a row, are kept as the
// colour alone and filled: the flat art of a cutscene's backdrop is nearly
// all such runs. Shorter ones stay in the copy around them: each run more
// costs every blend of the picture a turn of its loop.
constexpr int MIN_SOLID_RUN = 16;

// Row y of an ARGB32 image surface.
std::uint32_t* pixelRow(cairo_surface_t* s, int y) {
    return reinterpret_cast<std::uint32_t*>(
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s));
}

}  // namespace

void RasterCache::SurfaceDeleter::operator()(cairo_surface_t* s) const {
    cairo_surface_destroy(s);
}

std::size_t RasterCache::PhaseKeyHash::operator()(const PhaseKey& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.revision) ^ (k.outlined ? 0x9E3779B97F4A7C15u : 0);
    const double parts[] = {k.a,
                            k.b,
                            k.c,
                            k.d,
                            k.fx,
                            k.fy,
                            k.alpha,
                            k.ct.redMultiplier,
                            k.ct.greenMultiplier,
                            k.ct.blueMultiplier,
                            k.ct.alphaMultiplier,
                            k.ct.redOffset,
                            k.ct.greenOffset,
                            k.ct.blueOffset,
                            k.ct.alphaOffset};
    for (double v : parts) h = h * 1000003u ^ std::hash<double>()(v);
    return h;
}

RasterCache::RasterCache() = default;
RasterCache::~RasterCache() = default;

bool RasterCache::suits(const Node& node) {
    if (const TextField* text = node.asTextField()) return text->paintsAlone();
    const Graphics* g = node.graphicsIfAny();
    if (!g || g->isEmpty()) return false;
    const std::type_info& t = typeid(node);
    return t == typeid(Shape) || t == typeid(Container) || t == typeid(Node) || t == typeid(Stage);
}

RasterCache::Entry& RasterCache::entryFor(const Node& node) {
    Entry& e = m_entries[&node];
    const std::uint64_t revision = node.contentRevision();
    // Asked about again this frame (its bounds, then its picture): no node
    // goes while a frame is drawn, so it is the node it was.
    if (e.visited == m_frame && e.revision == revision) return e;
    // A new node may live where a dropped one did.
    const std::shared_ptr<const Node> owner = e.owner.lock();
    if (owner.get() != &node) {
        // A new node lives where a dropped one did: the dropped one's picture
        // waits out the frame for a node that shows the same.
        unindex(&node, e);
        unpark(e);
        if (e.made) leave(std::move(e));
        e = Entry{};
        e.owner = node.weak_from_this();
        e.revision = revision;
        e.bounds = node.contentBounds();
        e.text = node.asTextField() != nullptr;
    } else if (e.parked) {
        // Back after frames away: painted as a new node is, from the picture
        // it kept when it still fits.
        unpark(e);
        e.fresh = true;
    }
    if (e.revision != revision) {
        dropPicture(e);
        e.revision = revision;
        e.bounds = node.contentBounds();
        e.text = node.asTextField() != nullptr;
        e.keyed = false;
        e.outline = 0;
    }
    if (e.visited != m_frame) e.lastVisit = ++m_visits;
    e.visited = m_frame;
    return e;
}

std::optional<Rect> RasterCache::contentBounds(const Node& node) {
    return entryFor(node).bounds;
}

namespace {

// What a pixel is to the runs: clear, painted in part, or opaque.
enum PixelClass { Clear, Soft, Opaque };

PixelClass classOf(std::uint32_t p) {
    return p == 0 ? Clear : p >= 0xFF000000u ? Opaque : Soft;
}

// The first pixel of the row from x on that is not of class `c`: four at a
// time where it can, since a big picture (a lab field's soft backdrop) is
// mostly long stretches of one class.
int classEnd(const std::uint32_t* row, int x, int width, PixelClass c) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(p, zero));
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), alphaMask));
        const int same = c == Clear ? clear : c == Opaque ? opaque : ~(clear | opaque) & 0xFFFF;
        if (same != 0xFFFF) break;
    }
#endif
    while (x < width && classOf(row[x]) == c) ++x;
    return x;
}

// The first pixel of the row from x on, before `end`, that is not `colour`.
int colourEnd(const std::uint32_t* row, int x, int end, std::uint32_t colour) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    for (; x + 4 <= end; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, c)) != 0xFFFF) break;
    }
#endif
    while (x < end && row[x] == colour) ++x;
    return x;
}

}  // namespace

// Each painted stretch of a row is cut into opaque runs, at least
// MIN_OPAQUE_RUN long or holding a solid run, and the blended runs between
// them.
void RasterCache::findRuns(Entry& e) {
    e.runs.clear();
    e.rowStarts.assign(1, 0);
    for (int y = 0; y < e.height; ++y) {
        const std::uint32_t* row = pixelRow(e.picture.get(), y);
        int blendFrom = -1;  // where the blended run being found began; -1 outside a stretch
        for (int x = 0; x < e.width;) {
            const PixelClass c = classOf(row[x]);
            const int end = classEnd(row, x + 1, e.width, c);
            if (c == Clear) {
                if (blendFrom >= 0 && blendFrom < x) e.runs.push_back({blendFrom, x, {0}, false, false});
                blendFrom = -1;
            } else {
                if (blendFrom < 0) blendFrom = x;
                if (c == Soft) {
                    // A soft fill (a backdrop at nine tenths, a pulse's disc)
                    // is long runs of one colour, blended as that colour.
                    for (int j = x; j < end;) {
                        const int same = colourEnd(row, j + 1, end, row[j]);
                        if (same - j >= MIN_SOLID_RUN) {
                            if (blendFrom < j) e.runs.push_back({blendFrom, j, {0}, false, false});
                            e.runs.push_back({j, same, {row[j]}, false, true});
                            blendFrom = same;
                        }
                        j = same;
                    }
                } else if (c == Opaque) {
                    // The opaque stretch [x, end) is cut into solid runs of one
                    // colour and copied runs between them, one stretch of one
                    // colour at a time.
                    bool split = false;
                    int copyFrom = x;
                    for (int j = x; j < end;) {
                        const std::uint32_t colour = row[j];
                        int same = j + 1;
                        while (same < end && row[same] == colour) ++same;
                        if (same - j >= MIN_SOLID_RUN) {
                            if (!split && blendFrom < x) e.runs.push_back({blendFrom, x, {0}, false, false});
                            split = true;
                            if (copyFrom < j) e.runs.push_back({copyFrom, j, {0}, true, false});
                            e.runs.push_back({j, same, {colour}, true, true});
                            copyFrom = same;
                        }
                        j = same;
                    }
                    if (split || end - x >= MIN_OPAQUE_RUN) {
                        if (!split && blendFrom < x) e.runs.push_back({blendFrom, x, {0}, false, false});
                        if (copyFrom < end) e.runs.push_back({copyFrom, end, {0}, true, false});
                        blendFrom = end;
                    }
                }
            }
            x = end;
        }
        if (blendFrom >= 0 && blendFrom < e.width) e.runs.push_back({blendFrom, e.width, {0}, false, false});
        e.rowStarts.push_back(static_cast<std::uint32_t>(e.runs.size()));
    }
}

// Cairo's set-up costs more than blending a small picture, and the HUD and a
// level paint a few hundred of them a frame.
void RasterCache::blendOnto(cairo_surface_t* target, const Entry& e, int x, int y,
                            std::span<const PixelRect> within) {
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    unsigned char* const targetData = cairo_image_surface_get_data(target);
    const std::ptrdiff_t targetStride = cairo_image_surface_get_stride(target);
    const unsigned char* const pictureData =
        e.picture ? cairo_image_surface_get_data(e.picture.get()) : nullptr;
    const std::ptrdiff_t pictureStride = e.picture ? cairo_image_surface_get_stride(e.picture.get()) : 0;
    cairo_surface_flush(target);
    for (const PixelRect& part : within) {
        const int x0 = std::max({x, 0, part.x0}), y0 = std::max({y, 0, part.y0});
        const int x1 = std::min({x + e.width, tw, part.x1}), y1 = std::min({y + e.height, th, part.y1});
        if (x1 <= x0 || y1 <= y0) continue;
        for (int ty = y0; ty < y1; ++ty) {
            const int py = ty - y;
            std::uint32_t* d = reinterpret_cast<std::uint32_t*>(targetData + ty * targetStride) + x;
            const std::uint32_t* row =
                pictureData ? reinterpret_cast<const std::uint32_t*>(pictureData + py * pictureStride)
                            : nullptr;
            for (std::uint32_t r = e.rowStarts[py]; r < e.rowStarts[py + 1]; ++r) {
                const PixelRun& run = e.runs[r];
                const int from = std::max(run.x0, x0 - x), to = std::min(run.x1, x1 - x);
                if (from >= to) continue;
                if (run.solid) {
                    if (run.opaque) {
                        fillRow(d + from, run.colour, to - from);
                    } else {
                        blendColourRow(d + from, run.colour, to - from);
                    }
                    continue;
                }
                const std::uint32_t* s = row ? row + from : e.packed.data() + run.packedAt + (from - run.x0);
                if (run.opaque) {
                    std::memcpy(d + from, s, static_cast<std::size_t>(to - from) * 4);
                } else if (to - from <= 2) {
                    // Most soft runs are the one or two pixels of an edge.
                    for (int k = 0; k < to - from; ++k) d[from + k] = blendOverPixel(s[k], d[from + k]);
                } else {
                    blendOverRow(d + from, s, to - from);
                }
            }
        }
        cairo_surface_mark_dirty_rectangle(target, x0, y0, x1 - x0, y1 - y0);
    }
}

// A picture mostly clear or solid keeps only its other painted pixels.
void RasterCache::pack(Entry& e) {
    std::size_t stored = 0;
    for (const PixelRun& run : e.runs)
        if (!run.solid) stored += static_cast<std::size_t>(run.x1 - run.x0);
    if (stored * 2 > static_cast<std::size_t>(e.width) * e.height) return;
    e.packed.resize(stored);
    std::uint32_t at = 0;
    for (int y = 0; y < e.height; ++y) {
        const std::uint32_t* row = pixelRow(e.picture.get(), y);
        for (std::uint32_t r = e.rowStarts[y]; r < e.rowStarts[y + 1]; ++r) {
            PixelRun& run = e.runs[r];
            if (run.solid) continue;
            run.packedAt = at;
            std::memcpy(e.packed.data() + at, row + run.x0, static_cast<std::size_t>(run.x1 - run.x0) * 4);
            at += static_cast<std::uint32_t>(run.x1 - run.x0);
        }
    }
    e.picture.reset();
}

// Cairo paints only whole pictures (a kept picture under a mask): a packed
// one takes its whole form back, once, and keeps it.
bool RasterCache::unpack(Entry& e) {
    if (e.picture) return true;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    for (int y = 0; y < e.height; ++y) {
        std::uint32_t* row = pixelRow(s, y);
        for (std::uint32_t r = e.rowStarts[y]; r < e.rowStarts[y + 1]; ++r) {
            const PixelRun& run = e.runs[r];
            if (run.solid) {
                std::fill(row + run.x0, row + run.x1, run.colour);
                continue;
            }
            std::memcpy(row + run.x0, e.packed.data() + run.packedAt,
                        static_cast<std::size_t>(run.x1 - run.x0) * 4);
        }
    }
    cairo_surface_mark_dirty(s);
    e.picture.reset(s);
    m_heldBytes -= e.held;
    e.packed = {};
    e.held = heldBytes(e);
    m_heldBytes += e.held;
    return true;
}

void RasterCache::dropPicture(Entry& e) {
    unpark(e);
    if (e.made) {
        (e.atPhase ? m_phaseBytes : e.text ? m_textBytes : m_bytes) -= budgetBytes(e);
        m_heldBytes -= e.held;
    }
    e.made = false;
    e.held = 0;
    e.picture.reset();
    e.packed = {};
    e.runs = {};
    e.rowStarts = {};
}

bool RasterCache::paint(cairo_t* cr, const Node& node, const Matrix& m, double alpha,
                        const ColorTransform& ct, const Rect& box) {
    return prepare(cr, node, m, alpha, ct, box) && show(cr, node, m, Show::ByCairo);
}

bool RasterCache::prepare(cairo_t* cr, const Node& node, const Matrix& m, double alpha,
                          const ColorTransform& ct, const Rect& box) {
    Entry& e = entryFor(node);
    e.near = nullptr;
    m_prepared = &e;
    m_preparedNode = &node;
    const bool fresh = std::exchange(e.fresh, false);
    const double ix = std::floor(m.tx), iy = std::floor(m.ty);
    const double fx = m.tx - ix, fy = m.ty - iy;
    // Only the offset's fraction changed: the shape slides.
    const bool sliding =
        e.keyed && e.a == m.a && e.b == m.b && e.c == m.c && e.d == m.d && e.alpha == alpha && e.ct == ct;
    const bool same = sliding && e.fx == fx && e.fy == fy;
    if (!same) {
        dropPicture(e);
        e.keyed = true;
        e.a = m.a, e.b = m.b, e.c = m.c, e.d = m.d, e.fx = fx, e.fy = fy, e.alpha = alpha, e.ct = ct;
        if (fresh && !e.text) {
            const Graphics* g = node.graphicsIfAny();
            if (const auto o = g ? g->outline() : std::nullopt) {
                e.outline = o->key, e.anchor = o->anchor;
                m_newOutlined.push_back(&node);
            }
        }
        // A child its clip made anew shows the picture of the one it replaces.
        if (fresh && adopt(e)) {
            e.painted = m_frame;
            return true;
        }
        // A new shape drawn anew as one drawn the last frame, moved (an
        // animation drawing its frames' atoms at new places), moves on the
        // next frame too, as a rule: it is shown like a shape sliding, from
        // the picture at the nearest phase, and a picture of its own, made
        // for one frame, is not made. A new node sharing the drawing it
        // replaces at another place is not drawn anew: it keeps to its own.
        if (fresh && e.outline && follows(e, m, alpha, ct))
            return prepareNearPhase(cr, e, node, m, alpha, ct, box, true);
        // Changed since the last frame: draw it directly until it holds still,
        // or, sliding, from the picture at the nearest phase. A node never
        // painted before is shown from its picture at once, so that a still
        // screen's first frame has the pixels of all the frames after it
        // (blending a picture rounds apart from drawing directly).
        if (!fresh) return sliding && !e.text && prepareNearPhase(cr, e, node, m, alpha, ct, box);
        // A big picture only once the node held still a frame: big content
        // shown a frame or two at a time (an overlay a clip makes anew as it
        // fades in) would make one every frame for nothing.
        if ((box.width + 2) * (box.height + 2) > MAX_FIRST_PICTURE_PIXELS) return false;
    }
    if (!e.made && !copyTwin(e) && !makePicture(cr, e, node, m, alpha, ct, box)) return false;
    e.painted = m_frame;
    return true;
}

bool RasterCache::follows(const Entry& e, const Matrix& m, double alpha, const ColorTransform& ct) const {
    const auto [from, to] = m_byOutline.equal_range(e.outline);
    for (auto it = from; it != to; ++it) {
        const auto found = m_entries.find(it->second);
        if (found == m_entries.end()) continue;
        const Entry& o = found->second;
        if (&o != &e && o.visited != m_frame && o.revision != e.revision && o.keyed && o.a == m.a &&
            o.b == m.b && o.c == m.c && o.d == m.d && o.alpha == alpha && o.ct == ct)
            return true;
    }
    return false;
}

bool RasterCache::prepareNearPhase(cairo_t* cr, Entry& e, const Node& node, const Matrix& m, double alpha,
                                   const ColorTransform& ct, const Rect& box, bool outlined) {
    // The point whose phase is rounded: the node's origin, or for an outline
    // its anchor, where every drawing of the outline lies alike.
    const Point from = outlined ? m.apply(e.anchor) : Point{m.tx, m.ty};
    const double rx = std::round(from.x * PHASES) / PHASES, ry = std::round(from.y * PHASES) / PHASES;
    const double ix = std::floor(rx), iy = std::floor(ry);
    if (!(std::abs(ix) < 1e9 && std::abs(iy) < 1e9)) return false;
    Matrix at = m;
    at.tx = outlined ? m.tx + (rx - from.x) : rx;
    at.ty = outlined ? m.ty + (ry - from.y) : ry;
    if (!(std::abs(at.tx) < 1e9 && std::abs(at.ty) < 1e9)) return false;
    const PhaseKey key{
        outlined ? e.outline : e.revision, outlined, m.a, m.b, m.c, m.d, rx - ix, ry - iy, alpha, ct};
    const auto [found, added] = m_phases.try_emplace(key);
    Entry& p = found->second;
    // A phase pays for its picture once a second shape, or frame, comes to
    // it: the first is drawn directly. A shape that slides a few frames and
    // is gone (a cutscene's tweens) then costs no pictures it never uses.
    if (added) {
        p.atPhase = true;
        p.painted = m_frame;
        return false;
    }
    if (!p.made) {
        const Rect moved{box.x + (at.tx - m.tx), box.y + (at.ty - m.ty), box.width, box.height};
        if (!makePicture(cr, p, node, at, alpha, ct, moved)) {
            m_phases.erase(found);
            return false;
        }
        // Placed from the rounded point's pixel, which for an outline is not
        // the origin's.
        p.offsetX += static_cast<int>(std::floor(at.tx) - ix);
        p.offsetY += static_cast<int>(std::floor(at.ty) - iy);
    }
    p.painted = m_frame;
    e.near = &p;
    e.nearX = static_cast<int>(ix) + p.offsetX;
    e.nearY = static_cast<int>(iy) + p.offsetY;
    e.painted = m_frame;
    return true;
}

bool RasterCache::makePicture(cairo_t* cr, Entry& e, const Node& node, const Matrix& m, double alpha,
                              const ColorTransform& ct, const Rect& box) {
    const double ix = std::floor(m.tx), iy = std::floor(m.ty);
    const double x0 = std::floor(box.x) - 1, y0 = std::floor(box.y) - 1;
    const double x1 = std::ceil(box.right()) + 1, y1 = std::ceil(box.bottom()) + 1;
    const double w = x1 - x0, h = y1 - y0;
    if (!(w > 0 && h > 0) || w * h > (e.atPhase ? MAX_PHASE_PICTURE_PIXELS : MAX_PICTURE_PIXELS))
        return false;
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    // Pictures waiting for a node that shows the same give way to new ones.
    if (e.atPhase ? m_phaseBytes + bytes > MAX_PHASE_BYTES : !makeRoom(e.text, bytes)) return false;
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_t* pc = cairo_create(s);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx - x0, m.ty - y0);
    cairo_set_matrix(pc, &cm);
    cairo_set_tolerance(pc, cairo_get_tolerance(cr));
    cairo_set_antialias(pc, cairo_get_antialias(cr));
    RenderContext rc(pc, alpha, ct);
    node.renderContent(rc);
    cairo_destroy(pc);
    cairo_surface_flush(s);
    e.picture.reset(s);
    e.width = static_cast<int>(w);
    e.height = static_cast<int>(h);
    e.offsetX = static_cast<int>(x0 - ix);
    e.offsetY = static_cast<int>(y0 - iy);
    findRuns(e);
    pack(e);
    e.made = true;
    ++m_made;
    e.held = heldBytes(e);
    (e.atPhase ? m_phaseBytes : e.text ? m_textBytes : m_bytes) += budgetBytes(e);
    m_heldBytes += e.held;
    return true;
}

bool RasterCache::show(cairo_t* cr, const Node& node, const Matrix& m, Show how,
                       std::span<const PixelRect> within) {
    const auto found = m_entries.find(&node);
    if (found == m_entries.end() || found->second.painted != m_frame) return false;
    Entry& own = found->second;
    Entry& e = own.near ? *own.near : own;
    if (!e.made) return false;
    const double px = own.near ? own.nearX : std::floor(m.tx) + e.offsetX;
    const double py = own.near ? own.nearY : std::floor(m.ty) + e.offsetY;
    cairo_surface_t* target = cairo_get_target(cr);
    if (how == Show::Straight && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32 && std::abs(px) < 1e9 &&
        std::abs(py) < 1e9) {
        const int x = static_cast<int>(px), y = static_cast<int>(py);
        const PixelRect whole{x, y, x + e.width, y + e.height};
        blendOnto(target, e, x, y, within.empty() ? std::span<const PixelRect>(&whole, 1) : within);
        return true;
    }
    // Whole-pixel placement: Cairo copies the picture without resampling.
    if (!unpack(e)) return false;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (!within.empty()) {
        for (const PixelRect& part : within)
            cairo_rectangle(cr, part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
        cairo_clip(cr);
    }
    cairo_set_source_surface(cr, e.picture.get(), px, py);
    cairo_rectangle(cr, px, py, e.width, e.height);
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

// Equal revisions are equal content whichever node shows it, and equal
// placements put it on the same pixels: the picture fits as it is.
bool RasterCache::adopt(Entry& e) {
    auto fits = [&e](const Entry& o) {
        return o.made && o.keyed && o.revision == e.revision && o.a == e.a && o.b == e.b && o.c == e.c &&
               o.d == e.d && o.fx == e.fx && o.fy == e.fy && o.alpha == e.alpha && o.ct == e.ct;
    };
    auto take = [this, &e](Entry& o) {
        unpark(o);
        e.picture = std::move(o.picture);
        e.packed = std::move(o.packed);
        e.runs = std::move(o.runs);
        e.rowStarts = std::move(o.rowStarts);
        e.held = std::exchange(o.held, 0);
        e.offsetX = o.offsetX, e.offsetY = o.offsetY, e.width = o.width, e.height = o.height;
        e.made = true;
        o.made = false;
        o.keyed = false;
        o.picture.reset();
        o.packed = {};
        o.runs = {};
        o.rowStarts = {};
    };
    {
        const auto [from, to] = m_left.equal_range(e.revision);
        for (auto it = from; it != to; ++it) {
            if (!fits(it->second)) continue;
            m_leftBytes -= waitingBytes(it->second);
            take(it->second);
            m_left.erase(it);
            return true;
        }
    }
    const auto [from, to] = m_byRevision.equal_range(e.revision);
    for (auto it = from; it != to; ++it) {
        const auto found = m_entries.find(it->second);
        if (found == m_entries.end()) continue;
        Entry& o = found->second;
        // A node drawn this frame keeps its own.
        if (&o == &e || o.visited == m_frame || !fits(o)) continue;
        take(o);
        m_byRevision.erase(it);
        o.indexed = false;
        return true;
    }
    return false;
}

bool RasterCache::copyTwin(Entry& e) {
    const auto [from, to] = m_byRevision.equal_range(e.revision);
    for (auto it = from; it != to; ++it) {
        const auto found = m_entries.find(it->second);
        if (found == m_entries.end()) continue;
        const Entry& o = found->second;
        if (&o == &e || !o.made || !o.keyed || o.revision != e.revision || o.text != e.text || o.a != e.a ||
            o.b != e.b || o.c != e.c || o.d != e.d || o.fx != e.fx || o.fy != e.fy || o.alpha != e.alpha ||
            !(o.ct == e.ct))
            continue;
        if (!makeRoom(e.text, budgetBytes(o))) return false;
        if (o.picture) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, o.width, o.height);
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(s);
                return false;
            }
            cairo_surface_flush(s);
            const std::size_t bytes = static_cast<std::size_t>(o.width) * 4;
            for (int y = 0; y < o.height; ++y)
                std::memcpy(pixelRow(s, y), pixelRow(o.picture.get(), y), bytes);
            cairo_surface_mark_dirty(s);
            e.picture.reset(s);
        } else {
            e.packed = o.packed;
        }
        e.runs = o.runs;
        e.rowStarts = o.rowStarts;
        e.width = o.width, e.height = o.height, e.offsetX = o.offsetX, e.offsetY = o.offsetY;
        e.made = true;
        e.held = heldBytes(e);
        (e.text ? m_textBytes : m_bytes) += budgetBytes(e);
        m_heldBytes += e.held;
        return true;
    }
    return false;
}

void RasterCache::unindex(const Node* node, Entry& e) {
    if (!e.indexed) return;
    e.indexed = false;
    const auto [from, to] = m_byRevision.equal_range(e.indexedAs);
    for (auto it = from; it != to; ++it)
        if (it->second == node) {
            m_byRevision.erase(it);
            return;
        }
}

void RasterCache::leave(Entry&& e) {
    e.leftAt = m_frame;
    e.owner.reset();
    m_leftBytes += waitingBytes(e);
    m_left.emplace(e.revision, std::move(e));
    // The bound is on the pictures that wait beyond the frame: a big one
    // waits out this frame whatever it holds.
    while (m_leftBytes > MAX_LEFT_BYTES &&
           dropOldestLeft([](const Entry& o) { return waitingBytes(o) > 0; })) {
    }
}

std::size_t RasterCache::waitingBytes(const Entry& e) {
    const std::size_t bytes = budgetBytes(e);
    return bytes <= MAX_LEFT_PICTURE_BYTES ? bytes : 0;
}

template <class Which>
bool RasterCache::dropOldestLeft(Which which) {
    auto oldest = m_left.end();
    for (auto it = m_left.begin(); it != m_left.end(); ++it)
        if (which(it->second) && (oldest == m_left.end() || it->second.leftAt < oldest->second.leftAt))
            oldest = it;
    if (oldest == m_left.end()) return false;
    m_leftBytes -= waitingBytes(oldest->second);
    dropPicture(oldest->second);
    m_left.erase(oldest);
    return true;
}

bool RasterCache::makeRoom(bool text, std::size_t bytes) {
    const auto fits = [&] {
        return text ? m_textBytes + bytes <= MAX_TEXT_BYTES : m_bytes + bytes <= MAX_BYTES;
    };
    while (!fits())
        if (!dropOldestLeft([text](const Entry& o) { return o.text == text; })) return false;
    return true;
}

// A picture kept for a hidden node counts against the bound on those alone:
// a labyrinth's pictures, whole, take most of the shapes' bound, and the
// minigame over it would find no room for its own.
void RasterCache::park(Entry& e) {
    if (e.parked) return;
    e.parked = true;
    m_parkedBytes += e.held;
    if (e.made) (e.text ? m_textBytes : m_bytes) -= budgetBytes(e);
}

void RasterCache::unpark(Entry& e) {
    if (!e.parked) return;
    e.parked = false;
    m_parkedBytes -= e.held;
    if (e.made) (e.text ? m_textBytes : m_bytes) += budgetBytes(e);
}

void RasterCache::dropParkedBeyond(std::size_t bound) {
    if (m_parkedBytes <= bound) return;
    // The visits' order, not the nodes' addresses, decides: a run and its
    // repeat keep the same pictures.
    std::vector<std::pair<std::uint64_t, const Node*>> parked;
    for (const auto& [node, e] : m_entries)
        if (e.parked) parked.emplace_back(e.lastVisit, node);
    std::sort(parked.begin(), parked.end());
    for (const auto& [visit, node] : parked) {
        if (m_parkedBytes <= bound) break;
        const auto found = m_entries.find(node);
        unindex(node, found->second);
        dropPicture(found->second);
        m_entries.erase(found);
    }
}

bool RasterCache::nearPhase(const Node& node) const {
    // Asked right after the node's prepare, as a rule.
    if (&node == m_preparedNode) return m_prepared->painted == m_frame && m_prepared->near;
    const auto found = m_entries.find(&node);
    return found != m_entries.end() && found->second.painted == m_frame && found->second.near;
}

bool RasterCache::keep(const Node& node) {
    const auto found = m_entries.find(&node);
    if (found == m_entries.end()) return false;
    Entry& e = found->second;
    if (!e.made || !e.keyed || e.near || e.painted + 1 != m_frame || e.revision != node.contentRevision())
        return false;
    e.lastVisit = ++m_visits;
    e.visited = e.painted = m_frame;
    return true;
}

void RasterCache::endFrame() {
    m_prepared = nullptr;
    m_preparedNode = nullptr;
    for (auto it = m_phases.begin(); it != m_phases.end();) {
        if (it->second.painted + PHASE_KEEP_FRAMES > m_frame) {
            ++it;
            continue;
        }
        dropPicture(it->second);
        it = m_phases.erase(it);
    }
    // A big picture waits only out the frame its node went in.
    for (auto it = m_left.begin(); it != m_left.end();) {
        const std::uint64_t keep = waitingBytes(it->second) > 0 ? KEEP_LEFT_FRAMES : 0;
        if (it->second.leftAt + keep <= m_frame) {
            m_leftBytes -= waitingBytes(it->second);
            dropPicture(it->second);
            it = m_left.erase(it);
        } else {
            ++it;
        }
    }
    // Only the shapes new this frame can be followed the next: a shape drawn
    // anew elsewhere every frame is new every frame.
    m_byOutline.clear();
    for (const Node* node : m_newOutlined) {
        const auto found = m_entries.find(node);
        if (found != m_entries.end() && found->second.visited == m_frame && found->second.outline)
            m_byOutline.emplace(found->second.outline, node);
    }
    m_newOutlined.clear();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& e = it->second;
        const bool alive = !e.owner.expired();
        if (e.visited != m_frame && alive && (e.parked || (e.made && e.keyed && e.painted == e.visited))) {
            // Hidden, or out of the stage's tree, for now: its picture stays
            // for its return, within the bound on all of them.
            park(e);
            ++it;
            continue;
        }
        if (e.visited != m_frame || !alive) {
            unindex(it->first, e);
            unpark(e);
            // Drawn the last time it was visited: the picture waits for a
            // node that shows the same.
            if (e.made && e.keyed && e.painted == e.visited && waitingBytes(e) > 0)
                leave(std::move(e));
            else
                dropPicture(e);
            it = m_entries.erase(it);
            continue;
        }
        if (e.painted != m_frame) dropPicture(e);
        if (e.indexed && (!e.made || e.indexedAs != e.revision)) unindex(it->first, e);
        if (e.made && !e.indexed) {
            m_byRevision.emplace(e.revision, it->first);
            e.indexed = true;
            e.indexedAs = e.revision;
        }
        ++it;
    }
    // A scene taken down brings none of its nodes back: what was kept for
    // them, gone or away, goes now, before the free pages are handed back.
    const std::uint64_t scenesGone = scenesTakenDown();
    const bool takenDown = scenesGone != m_scenesTakenDown;
    m_scenesTakenDown = scenesGone;
    if (takenDown) {
        for (auto& [revision, e] : m_left) dropPicture(e);
        m_left.clear();
        m_leftBytes = 0;
    }
    dropParkedBeyond(takenDown ? 0 : MAX_PARKED_BYTES);
    ++m_frame;
}

}  // namespace platform
