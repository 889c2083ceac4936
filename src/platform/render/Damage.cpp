#include "platform/render/Damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

static_assert(sizeof(PaintedContent::Key) == 17 * sizeof(std::uint64_t), "keys compare without padding");

bool sameKey(const PaintedContent::Key& a, const PaintedContent::Key& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

double fraction(double v) {
    return v - std::floor(v);
}

// The hash of the key with its offset cut to the fraction of a pixel:
// content moved by whole pixels keeps it.
std::uint64_t looseHashOf(const PaintedContent::Key& key) {
    std::uint64_t words[17];
    std::memcpy(words, &key, sizeof words);
    const double fx = fraction(key.matrix[4]), fy = fraction(key.matrix[5]);
    constexpr std::size_t offsetWord = offsetof(PaintedContent::Key, matrix) / sizeof(std::uint64_t) + 4;
    std::memcpy(&words[offsetWord], &fx, sizeof fx);
    std::memcpy(&words[offsetWord + 1], &fy, sizeof fy);
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t w : words) {
        h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    return h ^ (h >> 33);
}

// How far content moved between the keys, when all they differ in is
// whole pixels of the offset.
std::optional<std::pair<int, int>> wholeMove(const PaintedContent::Key& now,
                                             const PaintedContent::Key& last) {
    using Key = PaintedContent::Key;
    // Everything before the offset, and everything after it.
    constexpr std::size_t before = offsetof(Key, matrix) + 4 * sizeof(double);
    constexpr std::size_t after = offsetof(Key, alpha);
    static_assert(after == before + 2 * sizeof(double), "the offset lies between the two");
    const auto* a = reinterpret_cast<const unsigned char*>(&now);
    const auto* b = reinterpret_cast<const unsigned char*>(&last);
    if (std::memcmp(a, b, before) != 0 || std::memcmp(a + after, b + after, sizeof(Key) - after) != 0)
        return std::nullopt;
    const double dx = now.matrix[4] - last.matrix[4], dy = now.matrix[5] - last.matrix[5];
    if (!(std::abs(dx) < 1e6 && std::abs(dy) < 1e6) || dx != std::floor(dx) || dy != std::floor(dy))
        return std::nullopt;
    if (fraction(now.matrix[4]) != fraction(last.matrix[4]) ||
        fraction(now.matrix[5]) != fraction(last.matrix[5]))
        return std::nullopt;
    return std::pair{static_cast<int>(dx), static_cast<int>(dy)};
}

}  // namespace

Damage::Damage(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_cols((m_width + BLOCK - 1) / BLOCK),
      m_rows((m_height + BLOCK - 1) / BLOCK),
      m_cells(static_cast<std::size_t>(m_cols) * m_rows, 0),
      m_rowCols(static_cast<std::size_t>(m_rows), {m_cols, 0}) {
    m_now.reserve(CONTENT_ROOM);
    m_last.reserve(CONTENT_ROOM);
    m_hints.reserve(CONTENT_ROOM);
}

void Damage::begin() {
    m_now.clear();
    m_hints.clear();
    m_changingNow.clear();
    m_covers.clear();
}

void Damage::addCover(std::size_t index, const PixelRect& box) {
    if (!box.empty()) m_covers.emplace_back(static_cast<std::uint32_t>(index), box);
}

Damage::CellRange Damage::cellsOf(const PixelRect& box) const {
    const PixelRect b = intersect(box, {0, 0, m_width, m_height});
    if (b.empty()) return {0, 0, 0, 0};
    return {b.x0 / BLOCK, b.y0 / BLOCK, (b.x1 + BLOCK - 1) / BLOCK, (b.y1 + BLOCK - 1) / BLOCK};
}

void Damage::mark(const PixelRect& box) {
    const CellRange r = cellsOf(box);
    if (r.c1 <= r.c0 || r.r1 <= r.r0) return;
    m_marked = true;
    for (int row = r.r0; row < r.r1; ++row) {
        std::fill_n(m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_cols + r.c0, r.c1 - r.c0, 1);
        auto& cols = m_rowCols[static_cast<std::size_t>(row)];
        cols = {std::min(cols.first, r.c0), std::max(cols.second, r.c1)};
    }
}

bool Damage::touches(const PixelRect& box) const {
    // Once worked out, the damage is mostly a few boxes: cheaper to ask than
    // the blocks under a big box.
    if (m_boxesMade && m_boxes.size() <= FEW_BOXES) {
        for (const PixelRect& d : m_boxes)
            if (d.overlaps(box)) return true;
        return false;
    }
    return touchesBlocks(box);
}

bool Damage::touchesBlocks(const PixelRect& box) const {
    const CellRange r = cellsOf(box);
    for (int row = r.r0; row < r.r1; ++row) {
        const auto [first, end] = m_rowCols[static_cast<std::size_t>(row)];
        const int c0 = std::max(r.c0, first), c1 = std::min(r.c1, end);
        const std::uint8_t* cells = m_cells.data() + static_cast<std::ptrdiff_t>(row) * m_cols;
        for (int c = c0; c < c1; ++c)
            if (cells[c]) return true;
    }
    return false;
}

bool Damage::covers(const PixelRect& box) const {
    const CellRange r = cellsOf(box);
    for (int row = r.r0; row < r.r1; ++row) {
        const auto [first, end] = m_rowCols[static_cast<std::size_t>(row)];
        if (first > r.c0 || end < r.c1) return false;
        const std::uint8_t* cells = m_cells.data() + static_cast<std::ptrdiff_t>(row) * m_cols;
        for (int c = r.c0; c < r.c1; ++c)
            if (!cells[c]) return false;
    }
    return true;
}

void Damage::cut(const PixelRect& box, std::vector<PixelRect>& out) const {
    for (const PixelRect& d : m_boxes) {
        const PixelRect part = intersect(box, d);
        if (!part.empty()) out.push_back(part);
    }
}

void Damage::markBelow(const PixelRect& box, std::int32_t place, bool lastFrame) {
    if (box.empty()) return;
    if (m_shelters.empty()) {
        mark(box);
        return;
    }
    m_pieces.assign(1, box);
    // The shelters are in drawing order in both frames (all are matched in
    // order): only those above the content count.
    const auto above = std::partition_point(m_shelters.begin(), m_shelters.end(), [&](const Shelter& s) {
        return (lastFrame ? s.last : s.now) <= place;
    });
    for (auto s = above; s != m_shelters.end(); ++s) {
        if (!s->box.overlaps(box)) continue;
        subtract(m_pieces, s->box, m_piecesOut);
        if (m_pieces.empty()) return;
    }
    for (const PixelRect& p : m_pieces) mark(p);
}

void Damage::markOutsideShift(const PixelRect& box, std::int32_t place, bool lastFrame) {
    if (box.empty() || m_shift->box.contains(box)) return;
    m_outside.assign(1, box);
    subtract(m_outside, m_shift->box, m_piecesOut);
    for (const PixelRect& p : m_outside) markBelow(p, place, lastFrame);
}

void Damage::markLastBox(const PixelRect& box, std::int32_t place) {
    if (!m_shift) {
        markBelow(box, place, true);
        return;
    }
    const PictureShift& s = *m_shift;
    markBelow(intersect(moved(box, s.dx, s.dy), s.box), place, true);
    markOutsideShift(box, place, true);
}

// Content that paints as it did last frame is matched with its old self,
// and so is content that only moved by whole pixels, when a shift of the
// kept picture may carry it. Most content keeps its place in the list from
// frame to frame: only what does not is looked for elsewhere.
bool Damage::matchAll() {
    m_used.assign(m_last.size(), 0);
    m_match.assign(m_now.size(), -1);
    m_kin.assign(m_now.size(), Kin::None);
    m_moves.resize(m_now.size());
    m_votes.clear();
    const auto vote = [this](std::pair<int, int> by, const PixelRect& box) {
        if (by.first == 0 && by.second == 0) return;
        const long long area = intersect(box, {0, 0, m_width, m_height}).area();
        for (Vote& v : m_votes) {
            if (v.dx == by.first && v.dy == by.second) {
                v.area += area;
                return;
            }
        }
        if (m_votes.size() < MAX_VOTES) m_votes.push_back({by.first, by.second, area});
    };
    // Moved by whole pixels: matched for now, kept if the shift is chosen.
    const auto tentative = [&](std::size_t i, std::size_t j) {
        if (!m_now[i].shiftable || !m_last[j].shiftable) return false;
        const auto by = wholeMove(m_now[i].key, m_last[j].key);
        if (!by) return false;
        m_used[j] = 1;
        m_match[i] = static_cast<std::int32_t>(j);
        m_kin[i] = Kin::Shifted;
        m_moves[i] = *by;
        vote(*by, m_now[i].box);
        return true;
    };
    bool allInPlace = m_now.size() == m_last.size();
    // Content listed as it was is its old self, moved as it says.
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        const Hint& h = m_hints[i];
        if (h.last < 0 || static_cast<std::size_t>(h.last) >= m_last.size() || m_used[h.last]) continue;
        const std::size_t j = static_cast<std::size_t>(h.last);
        if (h.dx == 0 && h.dy == 0) {
            m_used[j] = 1;
            m_match[i] = h.last;
            m_kin[i] = Kin::Same;
            allInPlace = allInPlace && i == j;
            continue;
        }
        allInPlace = false;
        if (!m_now[i].shiftable || !m_last[j].shiftable) continue;
        m_used[j] = 1;
        m_match[i] = h.last;
        m_kin[i] = Kin::Shifted;
        m_moves[i] = {h.dx, h.dy};
        vote(m_moves[i], m_now[i].box);
    }
    for (std::size_t i = 0; i < m_now.size() && i < m_last.size(); ++i) {
        if (m_match[i] >= 0) continue;
        if (m_used[i]) {
            allInPlace = false;
            continue;
        }
        if (sameKey(m_now[i].key, m_last[i].key)) {
            m_used[i] = 1;
            m_match[i] = static_cast<std::int32_t>(i);
            m_kin[i] = Kin::Same;
            continue;
        }
        allInPlace = false;
        tentative(i, i);
    }
    if (allInPlace) return false;
    // Content added or taken away moves what follows it in the list: what
    // follows it keeps its place counted from the end.
    for (std::size_t k = 1; m_now.size() != m_last.size() && k <= m_now.size() && k <= m_last.size(); ++k) {
        const std::size_t i = m_now.size() - k, j = m_last.size() - k;
        if (m_match[i] >= 0 || m_used[j]) continue;
        if (sameKey(m_now[i].key, m_last[j].key)) {
            m_used[j] = 1;
            m_match[i] = static_cast<std::int32_t>(j);
            m_kin[i] = Kin::Same;
        } else {
            tentative(i, j);
        }
    }
    m_byHash.clear();
    for (std::size_t i = 0; i < m_last.size(); ++i)
        if (!m_used[i]) m_byHash.emplace_back(looseHashOf(m_last[i].key), static_cast<std::uint32_t>(i));
    std::sort(m_byHash.begin(), m_byHash.end());
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        if (m_match[i] >= 0) continue;
        const std::uint64_t h = looseHashOf(m_now[i].key);
        auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), std::make_pair(h, std::uint32_t{0}));
        std::int32_t movedOne = -1;
        for (; it != m_byHash.end() && it->first == h; ++it) {
            if (m_used[it->second]) continue;
            if (sameKey(m_last[it->second].key, m_now[i].key)) {
                m_used[it->second] = 1;
                m_match[i] = static_cast<std::int32_t>(it->second);
                m_kin[i] = Kin::Same;
                break;
            }
            if (movedOne < 0 && m_now[i].shiftable && m_last[it->second].shiftable &&
                wholeMove(m_now[i].key, m_last[it->second].key))
                movedOne = static_cast<std::int32_t>(it->second);
        }
        if (m_match[i] < 0 && movedOne >= 0) tentative(i, static_cast<std::size_t>(movedOne));
    }
    chooseShift();
    return true;
}

// The shift is the whole-pixel move of most of the stage's moved content,
// over the box round it, less the still content above it that borders it
// (a HUD round a view): where that content lies the shift would only move
// pixels to paint them again.
void Damage::chooseShift() {
    const Vote* best = nullptr;
    for (const Vote& v : m_votes)
        if (!best || v.area > best->area) best = &v;
    const long long stage = static_cast<long long>(m_width) * m_height;
    PictureShift shift;
    std::int32_t lastMoved = -1;
    if (best && best->area * MIN_SHIFTED_SHARE >= stage) {
        shift.dx = best->dx;
        shift.dy = best->dy;
        for (std::size_t i = 0; i < m_now.size(); ++i) {
            if (m_kin[i] != Kin::Shifted || m_moves[i] != std::pair{shift.dx, shift.dy}) continue;
            shift.box = united(shift.box, m_now[i].box);
            lastMoved = static_cast<std::int32_t>(i);
        }
    }
    PixelRect& r = shift.box;
    r = intersect(r, {0, 0, m_width, m_height});
    for (bool trimmed = !r.empty(); trimmed && !r.empty();) {
        trimmed = false;
        for (const auto& [index, c] : m_covers) {
            if (static_cast<std::int32_t>(index) <= lastMoved || m_kin[index] != Kin::Same || !c.overlaps(r))
                continue;
            const PixelRect before = r;
            if (c.x0 <= r.x0 && c.x1 >= r.x1) {
                if (c.y0 <= r.y0)
                    r.y0 = std::min(c.y1, r.y1);
                else if (c.y1 >= r.y1)
                    r.y1 = std::max(c.y0, r.y0);
            } else if (c.y0 <= r.y0 && c.y1 >= r.y1) {
                if (c.x0 <= r.x0)
                    r.x0 = std::min(c.x1, r.x1);
                else if (c.x1 >= r.x1)
                    r.x1 = std::max(c.x0, r.x0);
            }
            trimmed = trimmed || !(r == before);
        }
    }
    // A move as long as the box leaves nothing of it to keep.
    const bool worth = !r.empty() && std::abs(shift.dx) < r.x1 - r.x0 && std::abs(shift.dy) < r.y1 - r.y0;
    if (worth) m_shift = shift;
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        if (m_kin[i] != Kin::Shifted || (worth && m_moves[i] == std::pair{shift.dx, shift.dy})) continue;
        m_used[m_match[i]] = 0;
        m_match[i] = -1;
        m_kin[i] = Kin::None;
    }
}

// The opaque boxes of content matched in order, where they hide what lies
// beneath them in both frames: content that stayed hides the same pixels
// outside the shift, content that moved with it the pixels it moved inside.
void Damage::findShelters() {
    m_shelters.clear();
    for (const auto& [index, box] : m_covers) {
        if (index >= m_now.size() || !m_inOrder[index]) continue;
        const std::int32_t now = static_cast<std::int32_t>(index), last = m_match[index];
        if (m_kin[index] == Kin::Shifted) {
            m_shelters.push_back({now, last, intersect(box, m_shift->box)});
        } else if (!m_shift) {
            m_shelters.push_back({now, last, box});
        } else {
            m_pieces.assign(1, box);
            subtract(m_pieces, m_shift->box, m_piecesOut);
            for (const PixelRect& p : m_pieces) m_shelters.push_back({now, last, p});
        }
    }
    std::erase_if(m_shelters, [](const Shelter& s) { return s.box.empty(); });
}

// Content new, gone, changed or matched out of its old order is damage, at
// both its boxes. What stays matched in order (the longest run of
// increasing old places) touches any pixel outside the damage in the same
// order as before, and nothing else does. Under the shift, the pixels of its
// box are those of the last frame moved: there content that stayed is damage,
// outside it content that moved with it; and where the last frame had no
// pixels to move, the shift brings nothing in. A change beneath opaque
// content matched in order, where that hid it in both frames, shows nowhere.
void Damage::findChanges(const PaintsWithin* paints) {
    if (!matchAll()) return;
    // The longest increasing run of old places, by patience sorting: m_tails
    // holds, for each length, the new place ending the best run of it.
    m_tails.clear();
    m_previous.assign(m_now.size(), -1);
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        if (m_match[i] < 0) continue;
        const auto pos =
            std::lower_bound(m_tails.begin(), m_tails.end(), m_match[i],
                             [this](std::int32_t tail, std::int32_t old) { return m_match[tail] < old; });
        if (pos != m_tails.begin()) m_previous[i] = *(pos - 1);
        if (pos == m_tails.end()) {
            m_tails.push_back(static_cast<std::int32_t>(i));
        } else {
            *pos = static_cast<std::int32_t>(i);
        }
    }
    m_inOrder.assign(m_now.size(), 0);
    for (std::int32_t i = m_tails.empty() ? -1 : m_tails.back(); i >= 0; i = m_previous[i]) m_inOrder[i] = 1;
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        if (m_inOrder[i] || m_match[i] < 0) continue;
        m_used[m_match[i]] = 0;  // out of order: its old box is damage as content gone
        m_match[i] = -1;
        m_kin[i] = Kin::None;
    }
    findShelters();
    // A drawing of filled boxes paints nowhere near most of its box (a frame
    // round the stage): only the parts it paints in are its damage.
    const auto paintsIn = [&](std::size_t i, const PixelRect& box) {
        return !paints || !m_now[i].fills || box.empty() || (*paints)(i, box);
    };
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        const PixelRect& box = m_now[i].box;
        const std::int32_t place = static_cast<std::int32_t>(i);
        if (!m_inOrder[i]) {
            if (paintsIn(i, box)) markBelow(box, place, false);
            continue;
        }
        if (!m_shift) continue;
        const PictureShift& s = *m_shift;
        if (m_kin[i] == Kin::Same) {
            const PixelRect inside = intersect(box, s.box);
            if (paintsIn(i, inside)) markBelow(inside, place, false);
            const PixelRect lastInside = intersect(moved(box, s.dx, s.dy), s.box);
            if (paintsIn(i, moved(lastInside, -s.dx, -s.dy))) markBelow(lastInside, m_match[i], true);
            continue;
        }
        // Most of what moved with the view lies inside the shift both frames.
        markOutsideShift(box, place, false);
        markOutsideShift(m_last[m_match[i]].box, m_match[i], true);
    }
    for (std::size_t i = 0; i < m_last.size(); ++i)
        if (!m_used[i]) markLastBox(m_last[i].box, static_cast<std::int32_t>(i));
    if (m_shift) {
        // Pixels whose old place lies off the picture.
        const PictureShift& s = *m_shift;
        m_outside.assign(1, s.box);
        subtract(m_outside, moved({0, 0, m_width, m_height}, s.dx, s.dy), m_piecesOut);
        for (const PixelRect& p : m_outside) mark(p);
    }
}

void Damage::finish(const PaintsWithin* paints) {
    m_boxesMade = false;
    m_shift.reset();
    if (m_all || m_marked) {
        std::fill(m_cells.begin(), m_cells.end(), m_all ? 1 : 0);
        std::fill(m_rowCols.begin(), m_rowCols.end(), m_all ? std::pair{0, m_cols} : std::pair{m_cols, 0});
    }
    m_marked = m_all;
    if (!m_all) {
        findChanges(paints);
        for (const PixelRect& box : m_changingLast) {
            mark(box);
            if (m_shift) mark(intersect(moved(box, m_shift->dx, m_shift->dy), m_shift->box));
        }
        for (const PixelRect& box : m_changingNow) mark(box);
        // Content that cannot be painted in part is painted whole, and all
        // of it must then be damage, which may take in more content. With
        // no damage at all, none touches any.
        for (bool grew = m_marked; grew;) {
            grew = false;
            for (const PaintedContent& c : m_now) {
                if (c.cuttable || !touchesBlocks(c.box) || covers(c.box)) continue;
                mark(c.box);
                grew = true;
            }
        }
    }
    m_all = false;
    makeBoxes();
    m_last.swap(m_now);
    m_changingLast.swap(m_changingNow);
}

// Runs of damaged blocks along each row of blocks, a run continuing the box
// above it when the two span the same columns.
void Damage::makeBoxes() {
    m_boxes.clear();
    m_open.clear();
    m_pixels = 0;
    m_boxesMade = true;
    if (!m_marked) return;
    for (int row = 0; row < m_rows; ++row) {
        const int y0 = row * BLOCK, y1 = std::min(y0 + BLOCK, m_height);
        const std::uint8_t* cells = m_cells.data() + static_cast<std::ptrdiff_t>(row) * m_cols;
        m_stillOpen.clear();
        std::size_t above = 0;  // the open boxes are in order of their columns
        const auto [first, end] = m_rowCols[static_cast<std::size_t>(row)];
        for (int c = first; c < end;) {
            if (!cells[c]) {
                const void* next = std::memchr(cells + c, 1, static_cast<std::size_t>(end - c));
                if (!next) break;
                c = static_cast<int>(static_cast<const std::uint8_t*>(next) - cells);
            }
            const int c0 = c;
            while (c < end && cells[c]) ++c;
            const int x0 = c0 * BLOCK, x1 = std::min(c * BLOCK, m_width);
            for (; above < m_open.size() && m_open[above].x0 < x0; ++above) m_boxes.push_back(m_open[above]);
            if (above < m_open.size() && m_open[above].x0 == x0 && m_open[above].x1 == x1) {
                m_stillOpen.push_back({x0, m_open[above].y0, x1, y1});
                ++above;
            } else {
                m_stillOpen.push_back({x0, y0, x1, y1});
            }
        }
        for (; above < m_open.size(); ++above) m_boxes.push_back(m_open[above]);
        m_open.swap(m_stillOpen);
    }
    m_boxes.insert(m_boxes.end(), m_open.begin(), m_open.end());
    for (const PixelRect& b : m_boxes) m_pixels += b.area();
}

}  // namespace platform
