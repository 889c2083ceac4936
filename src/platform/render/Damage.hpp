#pragma once
// Which pixels of the stage picture a frame must paint again. The renderer
// keeps its picture from one frame to the next; each frame it lists every
// piece of content it would draw, with what the content paints and the whole
// pixels it can touch, and compares the list with the last frame's. A pixel
// touched only by content that paints as it did, in the order it did, would
// come out as it is, so it is left alone; the HUD and a level that holds still
// cost only what moves. Internal to the renderer.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/render/PixelRect.hpp"

namespace platform {

// One piece of content as the frame would draw it.
struct PaintedContent {
    // What decides its pixels, compared bit for bit: equal keys paint alike.
    struct Key {
        std::uint64_t revision = 0;  // the content's (see Revision.hpp)
        std::uint64_t how = 0;       // the kind of content and the way it is painted
        double matrix[6] = {};
        double alpha = 0;
        double ct[8] = {};
    };
    Key key;
    PixelRect box;  // whole target pixels it can touch
    // Painted in part, the pixels it paints are those it paints whole (a
    // picture on whole pixels, a kept picture blended by hand).
    bool cuttable = false;
    bool viaPicture = false;  // from the raster cache's kept picture
    // Moved by whole pixels it paints the very pixels it painted, moved: a
    // kept picture, or a picture on whole pixels.
    bool shiftable = false;
    // A vector drawing of filled boxes on whole pixels, which can say where
    // it paints (see Damage::PaintsWithin).
    bool fills = false;
};

// A whole-pixel move of the kept stage picture: the pixels of `box` are
// taken from `box` moved back by (dx, dy), as a view that scrolls moves
// them, and only what did not move with it is damage there.
struct PictureShift {
    int dx = 0, dy = 0;
    PixelRect box{};
};

class Damage {
  public:
    // Damage is counted in blocks of this many pixels a side: finer damage
    // would paint a little less at the cost of many more boxes. The strip a
    // scrolling view brings in is a few pixels wide: blocks of 16 took it in
    // as 16 or 32, and a level's frame paid more for painting that than 8
    // costs in bookkeeping (4 costs more again).
    static constexpr int BLOCK = 8;
    // Up to this many boxes of damage, a box is tested against them, not
    // against the blocks it covers.
    static constexpr std::size_t FEW_BOXES = 32;
    // The picture is shifted only when what moved by the same whole pixels
    // covers at least this share of the stage (one part in this many).
    static constexpr long long MIN_SHIFTED_SHARE = 16;
    // Room made at once for this many pieces of content a frame (a level
    // lists up to about 500): grown later, a list's new room would be made
    // among the blocks of the level that needed it and stay there after it.
    static constexpr std::size_t CONTENT_ROOM = 1024;

    Damage(int width, int height);

    // The next frame paints everything (the first frame, a new stage colour).
    void invalidate() { m_all = true; }
    // Whether the next frame paints everything.
    bool paintsAll() const { return m_all; }

    // Starts this frame's list.
    void begin();
    // Content in drawing order; its number is its place in the list.
    void add(const PaintedContent& content) {
        m_now.push_back(content);
        m_hints.push_back({-1, 0, 0});
    }
    // The last frame's content number `last` again, moved by whole pixels
    // (dx, dy), all else alike (a subtree listed as before): matched with its
    // old self without a search.
    void addAsBefore(std::size_t last, int dx, int dy) {
        PaintedContent& c = m_now.emplace_back(m_last[last]);
        c.key.matrix[4] += dx;
        c.key.matrix[5] += dy;
        if (!c.box.empty()) c.box = moved(c.box, dx, dy);
        m_hints.push_back({static_cast<std::int32_t>(last), dx, dy});
    }
    // Content painted again every frame (what lies under a mask).
    void addChanging(const PixelRect& box) { m_changingNow.push_back(box); }
    // A box that content number `index` paints fully opaque: what lay under
    // it in this frame and the last, and was not changed above it, cannot
    // show, so changes beneath it are no damage.
    void addCover(std::size_t index, const PixelRect& box);
    // Whether content number `index` of this frame, a drawing of filled
    // boxes, paints any pixel of the box.
    using PaintsWithin = std::function<bool(std::size_t index, const PixelRect& box)>;
    // Works out this frame's damage against the last frame's list, and keeps
    // this frame's for the next.
    void finish(const PaintsWithin* paints = nullptr);

    const PaintedContent& content(std::size_t number) const { return m_last[number]; }
    std::size_t contentCount() const { return m_last.size(); }
    // Whether some or all of the box is damaged.
    bool touches(const PixelRect& box) const;
    bool covers(const PixelRect& box) const;
    // The parts of the box that are damaged, added to `out`.
    void cut(const PixelRect& box, std::vector<PixelRect>& out) const;
    // The damage as disjoint boxes, and its pixels.
    const std::vector<PixelRect>& boxes() const { return m_boxes; }
    long long pixels() const { return m_pixels; }
    // The move of the kept picture this frame's damage was worked out for,
    // when most of what shows moved by the same whole pixels: the caller
    // moves the pixels before painting the damage.
    const std::optional<PictureShift>& shift() const { return m_shift; }

  private:
    struct CellRange {
        int c0, r0, c1, r1;  // half-open; empty when c1 <= c0 or r1 <= r0
    };
    // How a piece of this frame's content stands to the last frame's.
    enum class Kin : std::uint8_t { None, Same, Shifted };
    // An opaque box of content painted alike in both frames, where it hides
    // both frames' content beneath it: outside the shift for content that
    // stayed, inside it for content that moved with it.
    struct Shelter {
        std::int32_t now, last;  // the content's places in both lists
        PixelRect box;
    };
    CellRange cellsOf(const PixelRect& box) const;
    bool touchesBlocks(const PixelRect& box) const;
    void mark(const PixelRect& box);
    // Marks the box but where content above `place` (in this frame's list,
    // or in the last frame's) hides it in both frames.
    void markBelow(const PixelRect& box, std::int32_t place, bool lastFrame);
    // The last frame's box of content, where its pixels lie now: moved with
    // the shift inside the shift's box, where they stayed outside it.
    void markLastBox(const PixelRect& box, std::int32_t place);
    // Marks the parts of the box outside the shift's, as markBelow does.
    void markOutsideShift(const PixelRect& box, std::int32_t place, bool lastFrame);
    // False when all content is as it was, in its place.
    bool matchAll();
    void chooseShift();
    void findShelters();
    void findChanges(const PaintsWithin* paints);
    void makeBoxes();

    int m_width, m_height, m_cols, m_rows;
    bool m_all = true;
    bool m_boxesMade = false;
    bool m_marked = true;               // some block is damaged: the blocks are not all clear
    std::vector<std::uint8_t> m_cells;  // 1: damaged
    // For each row of blocks, the columns [first, second) round its damaged
    // blocks: most rows of a frame have none, and the rest a few.
    std::vector<std::pair<int, int>> m_rowCols;
    std::vector<PaintedContent> m_now, m_last;
    struct Hint {
        std::int32_t last;  // -1: none
        int dx, dy;
    };
    std::vector<Hint> m_hints;  // this frame's, by content
    std::vector<PixelRect> m_changingNow, m_changingLast;
    std::vector<PixelRect> m_boxes, m_open, m_stillOpen;
    long long m_pixels = 0;
    std::optional<PictureShift> m_shift;
    std::vector<std::pair<std::uint32_t, PixelRect>> m_covers;  // this frame's, by content
    std::vector<Shelter> m_shelters;
    // Scratch kept between frames, so that a frame allocates nothing.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_byHash;
    std::vector<std::int32_t> m_match, m_tails, m_previous;
    std::vector<std::uint8_t> m_used, m_inOrder;
    std::vector<Kin> m_kin;
    // The whole-pixel moves of content, with the pixels each moved.
    struct Vote {
        int dx, dy;
        long long area;
    };
    static constexpr std::size_t MAX_VOTES = 16;
    std::vector<Vote> m_votes;
    std::vector<std::pair<int, int>> m_moves;  // of content matched as moved
    std::vector<PixelRect> m_pieces, m_piecesOut, m_outside;
};

}  // namespace platform
