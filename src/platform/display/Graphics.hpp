#pragma once
// Vector drawing recorded on a node: fills, line styles and paths, replayed by
// the renderer beneath the node's children. Shapes added between one
// beginFill and the next endFill form one fill with the even-odd rule, so a
// rectangle inside another leaves a hole.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/display/Revision.hpp"

typedef struct _cairo cairo_t;

namespace platform {

class Graphics {
  public:
    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1.0);
    void endFill();
    // A thickness of 0 draws a hairline; nullopt ends lines.
    void lineStyle(std::optional<double> thickness, std::uint32_t rgb = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);

    // A copy shares the drawing, and its revision, until one of the two draws
    // again: the shapes a clip makes anew at each of its frames cost a
    // pointer, not a replay, and paint as the ones they replace, so the
    // renderer keeps their pictures and their pixels.
    Graphics() = default;
    Graphics(const Graphics&) = default;
    Graphics& operator=(const Graphics& other) {
        if (this != &other) {
            m_drawing = other.m_drawing;
            if (m_revision != other.m_revision) noteDisplayChange();
            m_revision = other.m_revision;
        }
        return *this;
    }

    bool isEmpty() const { return !m_drawing || m_drawing->ops.empty(); }
    // Changes with every drawing call, so that the renderer can keep what it drew.
    std::uint64_t revision() const { return m_revision; }
    // Covers fills and strokes (half the line width beyond the path).
    std::optional<Rect> bounds() const;
    // A rectangle the drawing paints fully opaque, at full alpha: the largest
    // fill of alpha 1 made of one rectangle and nothing else. What is painted
    // before it is overwritten, and what is painted after keeps it opaque.
    std::optional<Rect> opaqueBox() const;
    // Whether the drawing is nothing but filled rectangles, all on whole
    // pixels under `m`: then it paints every pixel wholly or not at all, and
    // painting a part of it paints those pixels as painting all of it does.
    bool fillsWholePixels(const Matrix& m) const;
    // For such a drawing: whether it paints any pixel of the box (of whole
    // target pixels) at all. A frame round the stage paints none of its middle.
    bool paintsWithin(const Matrix& m, const Rect& box) const;
    // How many times, in all, a drawing's sides along the axes were worked
    // out from its commands for the two questions above.
    static std::size_t sidesWorkedOut();
    // A drawing of nothing but circles round one centre looks the same however
    // it is turned or mirrored: for a placement that turns it (scaled alike
    // along both axes), the placement that puts the circles where `m` does
    // without turning them, so that a shape spinning about its centre paints
    // the same pixels at every angle. Nothing for any other drawing or placement.
    std::optional<Matrix> unturned(const Matrix& m) const;
    // What a drawing draws, apart from where: drawings made of the same
    // commands, colours, line widths and sizes, every point moved alike (an
    // animation's frames drawing one atom at another place each), share a
    // key, and `anchor` (the first point drawn) tells where each lies. Points
    // are compared relative to the anchor, to 1/1024 of a unit. Nothing for a
    // drawing without points.
    struct Outline {
        std::uint64_t key;
        Point anchor;
    };
    std::optional<Outline> outline() const;
    // The forms the keys were handed out for are remembered so that a form
    // asked about again gets its key again. Forgetting them (when a scene is
    // taken down) changes no key a drawing already has: a form asked about
    // afterwards comes back under a new key, never under another form's.
    static void forgetOutlineForms();
    static std::size_t outlineFormCount();
    // Whether another Graphics shares this one's drawing (a copy made of it,
    // neither drawn on since).
    bool sharesDrawing() const { return m_drawing && m_drawing.use_count() > 1; }
    // Inside a fill or on a stroke, in the node's local space.
    bool hitTest(double x, double y) const;
    // Paints onto a Cairo context whose matrix maps the node's space; `alpha`
    // and the colour transform are applied to every colour.
    void replay(cairo_t* cr, double alpha, const ColorTransform& ct) const;

  private:
    enum class Op : std::uint8_t {
        BeginFill,
        EndFill,
        LineStyle,
        NoLine,
        MoveTo,
        LineTo,
        CurveTo,
        Rect,
        RoundRect,
        Ellipse
    };
    struct Command {
        Op op;
        double v[6];
        std::uint32_t rgb;
    };
    // A side of a filled outline along an axis, in the drawing's space, and
    // the fill it belongs to.
    struct AxisEdge {
        double x0, y0, x1, y1;
        int fill;
    };
    // Whether the drawing is made of fills of straight lines along the axes,
    // each outline closed back to its start the same way; if so the points
    // that must fall on whole pixels for it to paint whole pixels only, and
    // its fills' sides. None of it depends on where the drawing is placed.
    struct AxisSides {
        bool straight = false;
        std::vector<Point> corners;
        std::vector<AxisEdge> edges;
    };
    // The recorded commands and what is worked out from them once.
    struct Drawing {
        std::vector<Command> ops;
        mutable std::optional<AxisSides> axisSides;
        mutable std::optional<std::optional<Rect>> bounds, opaqueBox;
        mutable std::optional<std::optional<Point>> roundCentre;
        mutable std::optional<std::optional<Outline>> outline;
    };
    template <class Visitor>
    void walk(Visitor&& visitor) const;
    const AxisSides& axisSides() const;
    AxisSides findAxisSides() const;
    void record(const Command& c);
    std::optional<Rect> measureBounds() const;
    std::optional<Rect> findOpaqueBox() const;
    std::optional<Point> findRoundCentre() const;
    std::optional<Outline> findOutline() const;
    const std::vector<Command>& ops() const;

    std::shared_ptr<Drawing> m_drawing;
    std::uint64_t m_revision = 0;  // 0 while nothing was ever drawn
};

}  // namespace platform
