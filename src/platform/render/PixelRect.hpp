#pragma once
// A box of whole target pixels, for the renderer's bookkeeping of what shows
// and what must be painted again. Internal to the renderer.

#include <algorithm>
#include <vector>

#include "platform/display/Geometry.hpp"

namespace platform {

struct PixelRect {
    int x0, y0, x1, y1;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool overlaps(const PixelRect& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
    bool contains(const PixelRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool operator==(const PixelRect&) const = default;
    Rect toRect() const { return {double(x0), double(y0), double(x1 - x0), double(y1 - y0)}; }
};

inline PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The box round both; an empty box adds nothing.
inline PixelRect united(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace platform

namespace platform {

// The parts of `pieces` outside `hole`; `out` is scratch space, kept by the
// caller so that a frame's hundreds of calls allocate nothing.
inline void subtract(std::vector<PixelRect>& pieces, const PixelRect& hole, std::vector<PixelRect>& out) {
    // Most calls cut one box, which the hole misses or takes whole.
    if (pieces.size() == 1) {
        if (!pieces[0].overlaps(hole)) return;
        if (hole.contains(pieces[0])) {
            pieces.clear();
            return;
        }
    }
    out.clear();
    for (const PixelRect& p : pieces) {
        if (!p.overlaps(hole)) {
            out.push_back(p);
            continue;
        }
        const PixelRect h = intersect(p, hole);
        if (p.y0 < h.y0) out.push_back({p.x0, p.y0, p.x1, h.y0});
        if (h.y1 < p.y1) out.push_back({p.x0, h.y1, p.x1, p.y1});
        if (p.x0 < h.x0) out.push_back({p.x0, h.y0, h.x0, h.y1});
        if (h.x1 < p.x1) out.push_back({h.x1, h.y0, p.x1, h.y1});
    }
    pieces.swap(out);
}

// The box moved by (dx, dy).
inline PixelRect moved(const PixelRect& r, int dx, int dy) {
    return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
}

}  // namespace platform
