#include "platform/render/Damage.hpp"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

static_assert(sizeof(PaintedContent::Key) == 17 * sizeof(std::uint64_t), "keys compare without padding");

std::uint64_t hashOf(const PaintedContent::Key& key) {
    std::uint64_t words[17];
    std::memcpy(words, &key, sizeof words);
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t w : words) {
        h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    return h ^ (h >> 33);
}

bool sameKey(const PaintedContent::Key& a, const PaintedContent::Key& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

Damage::Damage(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_cols((m_width + BLOCK - 1) / BLOCK),
      m_rows((m_height + BLOCK - 1) / BLOCK),
      m_cells(static_cast<std::size_t>(m_cols) * m_rows, 0) {}

void Damage::begin() {
    m_now.clear();
    m_changingNow.clear();
}

Damage::CellRange Damage::cellsOf(const PixelRect& box) const {
    const PixelRect b = intersect(box, {0, 0, m_width, m_height});
    if (b.empty()) return {0, 0, 0, 0};
    return {b.x0 / BLOCK, b.y0 / BLOCK, (b.x1 + BLOCK - 1) / BLOCK, (b.y1 + BLOCK - 1) / BLOCK};
}

void Damage::mark(const PixelRect& box) {
    const CellRange r = cellsOf(box);
    if (r.c1 > r.c0 && r.r1 > r.r0) m_marked = true;
    for (int row = r.r0; row < r.r1; ++row)
        std::fill_n(m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_cols + r.c0, r.c1 - r.c0, 1);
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
        const std::uint8_t* cells = m_cells.data() + static_cast<std::ptrdiff_t>(row) * m_cols;
        for (int c = r.c0; c < r.c1; ++c)
            if (cells[c]) return true;
    }
    return false;
}

bool Damage::covers(const PixelRect& box) const {
    const CellRange r = cellsOf(box);
    for (int row = r.r0; row < r.r1; ++row) {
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

// Content that paints as it did last frame is matched with its old self;
// content matched out of its old order, new content and content gone are
// damage, at their boxes. What stays matched in order (the longest run of
// increasing old places) touches any pixel outside the damage in the same
// order as before, and nothing else does.
void Damage::findChanges() {
    // Most content keeps its place in the list from frame to frame: only
    // what does not is looked for elsewhere.
    m_used.assign(m_last.size(), 0);
    m_match.assign(m_now.size(), -1);
    bool allInPlace = m_now.size() == m_last.size();
    for (std::size_t i = 0; i < m_now.size() && i < m_last.size(); ++i) {
        if (!sameKey(m_now[i].key, m_last[i].key)) {
            allInPlace = false;
            continue;
        }
        m_used[i] = 1;
        m_match[i] = static_cast<std::int32_t>(i);
    }
    if (allInPlace) return;
    m_byHash.clear();
    for (std::size_t i = 0; i < m_last.size(); ++i)
        if (!m_used[i]) m_byHash.emplace_back(hashOf(m_last[i].key), static_cast<std::uint32_t>(i));
    std::sort(m_byHash.begin(), m_byHash.end());
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        if (m_match[i] >= 0) continue;
        const std::uint64_t h = hashOf(m_now[i].key);
        auto it = std::lower_bound(m_byHash.begin(), m_byHash.end(), std::make_pair(h, std::uint32_t{0}));
        for (; it != m_byHash.end() && it->first == h; ++it) {
            if (m_used[it->second] || !sameKey(m_last[it->second].key, m_now[i].key)) continue;
            m_used[it->second] = 1;
            m_match[i] = static_cast<std::int32_t>(it->second);
            break;
        }
    }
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
        if (m_inOrder[i]) continue;
        mark(m_now[i].box);
        if (m_match[i] >= 0) m_used[m_match[i]] = 0;  // out of order: its old box is the same one
    }
    for (std::size_t i = 0; i < m_last.size(); ++i)
        if (!m_used[i]) mark(m_last[i].box);
}

void Damage::finish() {
    m_boxesMade = false;
    if (m_all || m_marked) std::fill(m_cells.begin(), m_cells.end(), m_all ? 1 : 0);
    m_marked = m_all;
    if (!m_all) {
        findChanges();
        for (const PixelRect& box : m_changingLast) mark(box);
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
        for (int c = 0; c < m_cols;) {
            if (!cells[c]) {
                ++c;
                continue;
            }
            const int c0 = c;
            while (c < m_cols && cells[c]) ++c;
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
