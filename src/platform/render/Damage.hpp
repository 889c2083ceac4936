#pragma once
// Which pixels of the stage picture a frame must paint again. The renderer
// keeps its picture from one frame to the next; each frame it lists every
// piece of content it would draw, with what the content paints and the whole
// pixels it can touch, and compares the list with the last frame's. A pixel
// touched only by content that paints as it did, in the order it did, would
// come out as it is, so it is left alone; the HUD and a level that holds still
// cost only what moves. Internal to the renderer.

#include <cstdint>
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
};

class Damage {
  public:
    // Damage is counted in blocks of this many pixels a side: finer damage
    // would paint a little less at the cost of many more boxes.
    static constexpr int BLOCK = 16;
    // Up to this many boxes of damage, a box is tested against them, not
    // against the blocks it covers.
    static constexpr std::size_t FEW_BOXES = 32;

    Damage(int width, int height);

    // The next frame paints everything (the first frame, a new stage colour).
    void invalidate() { m_all = true; }

    // Starts this frame's list.
    void begin();
    // Content in drawing order; its number is its place in the list.
    void add(const PaintedContent& content) { m_now.push_back(content); }
    // Content painted again every frame (what lies under a mask).
    void addChanging(const PixelRect& box) { m_changingNow.push_back(box); }
    // Works out this frame's damage against the last frame's list, and keeps
    // this frame's for the next.
    void finish();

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

  private:
    struct CellRange {
        int c0, r0, c1, r1;  // half-open; empty when c1 <= c0 or r1 <= r0
    };
    CellRange cellsOf(const PixelRect& box) const;
    bool touchesBlocks(const PixelRect& box) const;
    void mark(const PixelRect& box);
    void findChanges();
    void makeBoxes();

    int m_width, m_height, m_cols, m_rows;
    bool m_all = true;
    bool m_boxesMade = false;
    bool m_marked = true;               // some block is damaged: the blocks are not all clear
    std::vector<std::uint8_t> m_cells;  // 1: damaged
    std::vector<PaintedContent> m_now, m_last;
    std::vector<PixelRect> m_changingNow, m_changingLast;
    std::vector<PixelRect> m_boxes, m_open, m_stillOpen;
    long long m_pixels = 0;
    // Scratch kept between frames, so that a frame allocates nothing.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_byHash;
    std::vector<std::int32_t> m_match, m_tails, m_previous;
    std::vector<std::uint8_t> m_used, m_inOrder;
};

}  // namespace platform
