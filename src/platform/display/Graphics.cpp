/*
 * Records vector drawing commands and paints, measures and hit-tests them through Cairo. The
 * drawing calls go through record() into a Drawing that several Graphics may share, and a shared
 * one is copied before it changes. walk() feeds the commands to PathBuilder, which hands out
 * groups of one fill and the strokes drawn during it; replay(), hitTest() and measureBounds()
 * consume those groups. The other questions, such as fillsWholePixels() or outline(), read the
 * commands directly. Bounds, opaque box, axis sides, outline and round centre are worked out when
 * first asked for and stay in the Drawing until the next recorded command.
 */
#include "platform/display/Graphics.hpp"

#include <cairo.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

#include "platform/render/RenderContext.hpp"

namespace platform {
namespace {

// One path step in absolute coordinates. Move and Line use x1, y1 only; Curve holds two control
// points and then its end in x3, y3; Close uses none of them.
struct PathCmd {
    enum Kind : std::uint8_t { Move, Line, Curve, Close } kind;
    double x1, y1, x2, y2, x3, y3;
};

// A thickness of 0 is still an active line, which setStrokeStyle() draws one unit wide.
struct LineState {
    double thickness = -1;  // < 0: no line
    std::uint32_t rgb = 0;
    double alpha = 1;
    bool active() const { return thickness >= 0; }
};

// Handed to the flush callback even when off, because strokes drawn without a fill still need a
// group to arrive in.
struct FillState {
    bool on = false;
    std::uint32_t rgb = 0;
    double alpha = 1;
};

// The steps drawn under one line style. A run begins with a move to the pen, so its first segment
// has somewhere to start.
struct StrokeRun {
    LineState style;
    std::vector<PathCmd> path;
};

// Turns the recorded operations into fill groups and stroke runs.
class PathBuilder {
  public:
    using Flush =
        std::function<void(const FillState&, const std::vector<PathCmd>&, const std::vector<StrokeRun>&)>;
    explicit PathBuilder(Flush flush) : m_flush(std::move(flush)) {}

    // What was gathered so far belongs to the old fill, so it has to go out before the fill
    // changes.
    void beginFill(std::uint32_t rgb, double a) {
        flush();
        m_fill = {true, rgb, a};
    }
    void endFill() {
        flush();
        m_fill = {};
    }
    // Doesn't flush: one fill can collect runs of many styles, which replay() paints above it. An
    // inactive style only stops further steps from reaching a run; the runs already gathered wait
    // for the next flush.
    void lineStyle(const LineState& s) {
        m_line = s;
        if (s.active()) {
            m_strokes.push_back({s, {}});
            m_strokes.back().path.push_back({PathCmd::Move, m_penX, m_penY, 0, 0, 0, 0});
        }
    }
    void moveTo(double x, double y) {
        m_penX = m_startX = x;
        m_penY = m_startY = y;
        m_fillPath.push_back({PathCmd::Move, x, y, 0, 0, 0, 0});
        if (m_line.active()) m_strokes.back().path.push_back({PathCmd::Move, x, y, 0, 0, 0, 0});
    }
    // The step goes into the fill path even with no fill on; flush() hands that path over with the
    // fill's state, and the callbacks test fill.on before using it.
    void lineTo(double x, double y) {
        ensureFillStart();
        m_fillPath.push_back({PathCmd::Line, x, y, 0, 0, 0, 0});
        if (m_line.active()) m_strokes.back().path.push_back({PathCmd::Line, x, y, 0, 0, 0, 0});
        m_penX = x;
        m_penY = y;
    }
    // The pen is the curve's first point, so it may move only after the control points are worked
    // out. From pen (0, 0) with control (30, 30) and end (60, 0), the cubic controls come out at
    // (20, 20) and (40, 20).
    void curveTo(double cx, double cy, double ax, double ay) {
        ensureFillStart();
        // Quadratic to cubic: control points two thirds of the way to the quadratic control.
        const PathCmd c{PathCmd::Curve,
                        m_penX + 2.0 / 3.0 * (cx - m_penX),
                        m_penY + 2.0 / 3.0 * (cy - m_penY),
                        ax + 2.0 / 3.0 * (cx - ax),
                        ay + 2.0 / 3.0 * (cy - ay),
                        ax,
                        ay};
        m_fillPath.push_back(c);
        if (m_line.active()) m_strokes.back().path.push_back(c);
        m_penX = ax;
        m_penY = ay;
    }
    // Takes a path that starts with its own move, so no ensureFillStart() is needed. The pen stays
    // where it was: a run begun afterwards starts from the pen's old place and not from the shape.
    void closedShape(const std::vector<PathCmd>& cmds) {
        m_fillPath.insert(m_fillPath.end(), cmds.begin(), cmds.end());
        if (m_line.active()) {
            auto& p = m_strokes.back().path;
            p.insert(p.end(), cmds.begin(), cmds.end());
        }
    }
    // Must follow the last command, since the final group has no later beginFill() or endFill() to
    // push it out.
    void finish() { flush(); }

  private:
    // After a flush the fill path is empty while the pen keeps its place. Without this move, a
    // line that goes on from there would have no starting point in the new path.
    void ensureFillStart() {
        if (m_fillPath.empty()) m_fillPath.push_back({PathCmd::Move, m_penX, m_penY, 0, 0, 0, 0});
    }
    // Ends the current group. The callback is called only when there is a fill with a path, or a
    // stroke run; then both lists are emptied.
    void flush() {
        if ((m_fill.on && !m_fillPath.empty()) || !m_strokes.empty()) m_flush(m_fill, m_fillPath, m_strokes);
        m_fillPath.clear();
        m_strokes.clear();
        // An active line style outlives the fill, so the new group gets a fresh run at the pen.
        // This keeps the rule that m_strokes.back() exists whenever m_line is active, which the
        // drawing methods rely on without a check.
        if (m_line.active()) {
            m_strokes.push_back({m_line, {}});
            m_strokes.back().path.push_back({PathCmd::Move, m_penX, m_penY, 0, 0, 0, 0});
        }
    }

    Flush m_flush;
    FillState m_fill;
    LineState m_line;
    std::vector<PathCmd> m_fillPath;
    // While m_line is active, the last run is the one still being added to.
    std::vector<StrokeRun> m_strokes;
    double m_penX = 0, m_penY = 0, m_startX = 0, m_startY = 0;
};

// Replaces whatever path the context held. Open subpaths are left open here: Cairo closes them by
// itself when filling, but not when stroking.
void emitPath(cairo_t* cr, const std::vector<PathCmd>& path) {
    cairo_new_path(cr);
    for (const PathCmd& c : path) {
        switch (c.kind) {
            case PathCmd::Move:
                cairo_move_to(cr, c.x1, c.y1);
                break;
            case PathCmd::Line:
                cairo_line_to(cr, c.x1, c.y1);
                break;
            case PathCmd::Curve:
                cairo_curve_to(cr, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
                break;
            case PathCmd::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

// The closing step makes a stroke join at the first corner instead of ending there with two caps.
// A negative width or height just runs the outline the other way.
std::vector<PathCmd> rectPath(double x, double y, double w, double h) {
    return {{PathCmd::Move, x, y, 0, 0, 0, 0},
            {PathCmd::Line, x + w, y, 0, 0, 0, 0},
            {PathCmd::Line, x + w, y + h, 0, 0, 0, 0},
            {PathCmd::Line, x, y + h, 0, 0, 0, 0},
            {PathCmd::Close, 0, 0, 0, 0, 0, 0}};
}

// An ellipse in the box (x, y, w, h) from four cubic arcs.
std::vector<PathCmd> ellipsePath(double x, double y, double w, double h) {
    // Each control point lies k radii from the end of its arc, the usual factor for a cubic that
    // passes for a quarter of an ellipse. With rx = ry = 100 that is about 55.2 units along the
    // tangent.
    const double k = 0.5522847498;
    const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    return {{PathCmd::Move, cx + rx, cy, 0, 0, 0, 0},
            {PathCmd::Curve, cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry},
            {PathCmd::Curve, cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy},
            {PathCmd::Curve, cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry},
            {PathCmd::Curve, cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy},
            {PathCmd::Close, 0, 0, 0, 0, 0, 0}};
}

// ew and eh are the full width and height of the corner ellipse, so each is halved, then held to
// half the side so that opposite corners can't overlap. A 100 by 20 box with ew = eh = 40 gets rx
// = 20 and ry = 10. If either radius is zero the result is a plain rectangle.
std::vector<PathCmd> roundRectPath(double x, double y, double w, double h, double ew, double eh) {
    double rx = std::min(std::abs(ew) / 2, std::abs(w) / 2), ry = std::min(std::abs(eh) / 2, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) return rectPath(x, y, w, h);
    const double k = 0.5522847498;
    return {{PathCmd::Move, x + rx, y, 0, 0, 0, 0},
            {PathCmd::Line, x + w - rx, y, 0, 0, 0, 0},
            {PathCmd::Curve, x + w - rx + k * rx, y, x + w, y + ry - k * ry, x + w, y + ry},
            {PathCmd::Line, x + w, y + h - ry, 0, 0, 0, 0},
            {PathCmd::Curve, x + w, y + h - ry + k * ry, x + w - rx + k * rx, y + h, x + w - rx, y + h},
            {PathCmd::Line, x + rx, y + h, 0, 0, 0, 0},
            {PathCmd::Curve, x + rx - k * rx, y + h, x, y + h - ry + k * ry, x, y + h - ry},
            {PathCmd::Line, x, y + ry, 0, 0, 0, 0},
            {PathCmd::Curve, x, y + ry - k * ry, x + rx - k * rx, y, x + rx, y},
            {PathCmd::Close, 0, 0, 0, 0, 0, 0}};
}

// Is the point so far outside a drawing's bounds that nothing there is
// painted? A pixel to spare for Cairo's flattening of curves and round caps;
// Cairo clamps coordinates far out, so those are left to the exact test.
bool clearlyOutside(const Rect& bounds, double x, double y) {
    constexpr double FAR = 1e6;
    // Written as a negated "all are small" so that a NaN, which fails every comparison, also goes
    // to the exact test.
    if (!(std::abs(bounds.x) < FAR && std::abs(bounds.y) < FAR && bounds.width < FAR && bounds.height < FAR &&
          std::abs(x) < FAR && std::abs(y) < FAR))
        return false;
    // With bounds from 0 to 10, x = 11 still gets the exact test and x = 11.5 is turned away.
    return x < bounds.x - 1 || x > bounds.right() + 1 || y < bounds.y - 1 || y > bounds.bottom() + 1;
}

// Shared by painting and hit testing so that both see the same stroke. Round joins matter to
// measureBounds() too: they reach no further than half the line width, while a mitred corner could
// stick out beyond the box.
void setStrokeStyle(cairo_t* cr, const LineState& s) {
    cairo_set_line_width(cr, s.thickness > 0 ? s.thickness : 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace

// Lets go of this object's hold on the drawing only; another Graphics sharing it keeps its
// commands.
void Graphics::clear() {
    m_drawing.reset();
    m_revision = freshRevision();
}

// Every drawing call ends here. The drawing is made on the first command, so a null m_drawing
// means nothing has been recorded since the start or the last clear().
void Graphics::record(const Command& c) {
    if (!m_drawing) {
        m_drawing = std::make_shared<Drawing>();
    } else if (m_drawing.use_count() > 1) {
        // Shared with another shape: this one draws on a copy of its own.
        auto own = std::make_shared<Drawing>();
        // Only the commands are copied. The derived results start out unset in the copy, since the
        // command about to be added could make them wrong.
        own->ops = m_drawing->ops;
        m_drawing = std::move(own);
    } else {
        // Each result derived from the commands has to be dropped here; one left out would go on
        // describing the drawing as it was before this command.
        m_drawing->axisSides.reset();
        m_drawing->bounds.reset();
        m_drawing->opaqueBox.reset();
        m_drawing->roundCentre.reset();
        m_drawing->outline.reset();
    }
    m_drawing->ops.push_back(c);
    m_revision = freshRevision();
}

// With no drawing it returns one shared empty list, so callers can loop over the result without a
// null test.
const std::vector<Graphics::Command>& Graphics::ops() const {
    static const std::vector<Command> none;
    return m_drawing ? m_drawing->ops : none;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    record({Op::BeginFill, {alpha}, rgb & 0xFFFFFF});
}
void Graphics::endFill() {
    record({Op::EndFill, {}, 0});
}
// An absent thickness means no line, while a negative one is raised to 0 and still draws. The
// clamp matters because PathBuilder's line state reads a thickness below zero as no line.
void Graphics::lineStyle(std::optional<double> thickness, std::uint32_t rgb, double alpha) {
    if (!thickness) {
        record({Op::NoLine, {}, 0});
    } else {
        record({Op::LineStyle, {std::max(0.0, *thickness), alpha}, rgb & 0xFFFFFF});
    }
}
void Graphics::moveTo(double x, double y) {
    record({Op::MoveTo, {x, y}, 0});
}
void Graphics::lineTo(double x, double y) {
    record({Op::LineTo, {x, y}, 0});
}
void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    record({Op::CurveTo, {cx, cy, ax, ay}, 0});
}
void Graphics::drawRect(double x, double y, double w, double h) {
    record({Op::Rect, {x, y, w, h}, 0});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    record({Op::RoundRect, {x, y, w, h, ew, eh}, 0});
}
// Kept as an ellipse with equal sides, which is how findRoundCentre() recognises a circle.
// drawCircle(10, 10, 5) records the box (5, 5, 10, 10).
void Graphics::drawCircle(double x, double y, double r) {
    drawEllipse(x - r, y - r, 2 * r, 2 * r);
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    record({Op::Ellipse, {x, y, w, h}, 0});
}

// Builds the paths anew on each call and runs the callback before returning, once for each group,
// in drawing order. The references passed to the callback hold only during that call, because
// PathBuilder empties the lists right after it.
template <class Visitor>
void Graphics::walk(Visitor&& flush) const {
    PathBuilder b(std::forward<Visitor>(flush));
    for (const Command& c : ops()) {
        switch (c.op) {
            case Op::BeginFill:
                b.beginFill(c.rgb, c.v[0]);
                break;
            case Op::EndFill:
                b.endFill();
                break;
            case Op::LineStyle:
                b.lineStyle({c.v[0], c.rgb, c.v[1]});
                break;
            case Op::NoLine:
                // A default line state has thickness -1, which makes it inactive.
                b.lineStyle({});
                break;
            case Op::MoveTo:
                b.moveTo(c.v[0], c.v[1]);
                break;
            case Op::LineTo:
                b.lineTo(c.v[0], c.v[1]);
                break;
            case Op::CurveTo:
                b.curveTo(c.v[0], c.v[1], c.v[2], c.v[3]);
                break;
            case Op::Rect:
                b.closedShape(rectPath(c.v[0], c.v[1], c.v[2], c.v[3]));
                break;
            case Op::RoundRect:
                b.closedShape(roundRectPath(c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]));
                break;
            case Op::Ellipse:
                b.closedShape(ellipsePath(c.v[0], c.v[1], c.v[2], c.v[3]));
                break;
        }
    }
    b.finish();
}

// The stored value has two levels: the outer one tells whether the bounds were measured, the inner
// one whether there was anything to measure. A drawing that paints nothing is therefore not
// measured again at each call.
std::optional<Rect> Graphics::bounds() const {
    if (!m_drawing) return std::nullopt;
    if (!m_drawing->bounds) m_drawing->bounds = measureBounds();
    return *m_drawing->bounds;
}

namespace {
// Counts runs of findAxisSides(), not questions answered from the stored result. Relaxed order is
// enough, as no other data is published through it.
std::atomic<std::size_t> g_sidesWorkedOut{0};
}  // namespace

std::size_t Graphics::sidesWorkedOut() {
    return g_sidesWorkedOut.load(std::memory_order_relaxed);
}

// Needs a drawing: fillsWholePixels() tests m_drawing before it calls this.
const Graphics::AxisSides& Graphics::axisSides() const {
    if (!m_drawing->axisSides) m_drawing->axisSides = findAxisSides();
    return *m_drawing->axisSides;
}

// Follows the commands with a pen of its own and collects corners and filled edges in local
// coordinates. Anything but axis-aligned lines and rectangles gives an empty result that isn't
// marked straight.
Graphics::AxisSides Graphics::findAxisSides() const {
    g_sidesWorkedOut.fetch_add(1, std::memory_order_relaxed);
    // Outlines of straight lines along the axes between whole pixels, each
    // closed back to its start the same way, enclose whole pixels only.
    AxisSides sides;
    double penX = 0, penY = 0, startX = 0, startY = 0;
    bool penListed = false;   // the pen stands on a corner already listed
    bool open = false;        // a path of lines is being drawn
    bool afterShape = false;  // a closed shape ended the path: where lines go on from is Cairo's business
    bool filling = false;
    int fill = 0;
    const auto corner = [&](double x, double y) { sides.corners.push_back({x, y}); };
    const auto edge = [&](double x0, double y0, double x1, double y1) {
        if (filling) sides.edges.push_back({x0, y0, x1, y1, fill});
    };
    // Adds the side that filling implies from the pen back to the start. It has to lie along an
    // axis: from (10, 0) back to (0, 0) will do, from (10, 10) it will not.
    const auto close = [&] {
        if (!open) return true;
        if (penX != startX && penY != startY) return false;
        edge(penX, penY, startX, startY);
        return true;
    };
    const auto crooked = [] { return AxisSides{}; };
    for (const Command& c : m_drawing->ops) {
        switch (c.op) {
            case Op::BeginFill:
            case Op::EndFill:
                if (!close()) return crooked();
                open = afterShape = false;
                filling = c.op == Op::BeginFill;
                // Ending a fill advances the number too. Gaps do no harm: paintsWithin() only
                // needs the edges of one fill to stand together under a number that differs from
                // its neighbours'.
                ++fill;
                break;
            case Op::NoLine:
                break;
            case Op::MoveTo:
                if (!close()) return crooked();
                corner(c.v[0], c.v[1]);
                penX = startX = c.v[0];
                penY = startY = c.v[1];
                penListed = open = true;
                afterShape = false;
                break;
            case Op::LineTo:
                if (afterShape) return crooked();
                if (!penListed) corner(penX, penY);
                corner(c.v[0], c.v[1]);
                // A line without a move before it starts at the pen, as
                // PathBuilder::ensureFillStart() has it.
                if (!open) startX = penX, startY = penY, open = true;
                if (c.v[0] != penX && c.v[1] != penY) return crooked();
                edge(penX, penY, c.v[0], c.v[1]);
                penX = c.v[0];
                penY = c.v[1];
                penListed = true;
                break;
            case Op::Rect: {
                const double x0 = c.v[0], y0 = c.v[1], x1 = c.v[0] + c.v[2], y1 = c.v[1] + c.v[3];
                // Two opposite corners are enough: the matrices asked about have no turn or skew,
                // so the other two corners reuse the same x and y values.
                corner(x0, y0), corner(x1, y1);
                edge(x0, y0, x1, y0), edge(x1, y0, x1, y1), edge(x1, y1, x0, y1), edge(x0, y1, x0, y0);
                afterShape = true;
                break;
            }
            // Curves, ellipses and rounded rectangles have sides off the axes, and a visible line
            // style paints a stroke whose edges these corners don't describe.
            default:
                return crooked();
        }
    }
    if (!close()) return crooked();
    sides.straight = true;
    return sides;
}

// True when every corner lands on whole coordinates under a matrix that only scales and moves. A
// corner at x = 10.5 passes with a = 2 and tx = 0, landing on 21, but not with a = 1.
bool Graphics::fillsWholePixels(const Matrix& m) const {
    if (!m_drawing || m.b != 0 || m.c != 0) return false;
    const AxisSides& sides = axisSides();
    if (!sides.straight) return false;
    // A whole number, as std::floor would tell, without a call to it for
    // every corner of every question.
    const auto whole = [](double v) {
        constexpr double ALL_WHOLE = 4503599627370496.0;  // 2^52: from here on every double is whole
        if (!std::isfinite(v)) return false;
        // The size test comes first because converting a double too large for the 64-bit integer
        // is undefined.
        return std::abs(v) >= ALL_WHOLE || static_cast<double>(static_cast<std::int64_t>(v)) == v;
    };
    for (const Point& p : sides.corners)
        if (!whole(p.x * m.a + m.tx) || !whole(p.y * m.d + m.ty)) return false;
    return true;
}

// Answers true whenever it can't tell, so only false is a firm statement: no fill reaches the box.
// A fill counts whatever its alpha.
bool Graphics::paintsWithin(const Matrix& m, const Rect& box) const {
    if (!fillsWholePixels(m)) return true;
    // Reads the stored sides directly, which is sound only because fillsWholePixels() has just
    // returned true and so has worked them out.
    const std::vector<AxisEdge>& edges = m_drawing->axisSides->edges;
    const auto placed = [&m](const AxisEdge& e) {
        return AxisEdge{e.x0 * m.a + m.tx, e.y0 * m.d + m.ty, e.x1 * m.a + m.tx, e.y1 * m.d + m.ty, e.fill};
    };
    const double l = box.x, t = box.y, r = box.right(), b = box.bottom();
    // A side through the box's inside parts painted pixels from others.
    for (const AxisEdge& local : edges) {
        const AxisEdge e = placed(local);
        const double ex0 = std::min(e.x0, e.x1), ex1 = std::max(e.x0, e.x1);
        const double ey0 = std::min(e.y0, e.y1), ey1 = std::max(e.y0, e.y1);
        // The comparisons are strict, so a side that runs along the box's border doesn't count as
        // passing through it.
        if (ex0 == ex1 && ex0 > l && ex0 < r && ey0 < b && ey1 > t) return true;
        if (ey0 == ey1 && ey0 > t && ey0 < b && ex0 < r && ex1 > l) return true;
    }
    // Otherwise each fill paints all of the box or none of it: its middle
    // is inside when a ray from it to the right crosses the fill's sides an
    // odd number of times.
    const double cx = (l + r) / 2, cy = (t + b) / 2;
    int fill = -1;
    bool inside = false;
    for (const AxisEdge& local : edges) {
        const AxisEdge e = placed(local);
        // A new number closes the count of the fill before it. This works because the edges were
        // listed fill by fill; the last fill is answered by the return after the loop.
        if (e.fill != fill) {
            if (inside) return true;
            fill = e.fill;
            inside = false;
        }
        // The span is half open, so a ray through a corner where two upright sides meet counts one
        // of them, not both. For a box (0, 0, 10, 10) within a filled square from 0 to 20, the
        // middle is (5, 5): only the side at x = 20 lies to the right, one crossing, so it is
        // inside.
        if (e.x0 == e.x1 && e.x0 > cx && std::min(e.y0, e.y1) <= cy && cy < std::max(e.y0, e.y1))
            inside = !inside;
    }
    return inside;
}

std::optional<Rect> Graphics::opaqueBox() const {
    if (!m_drawing) return std::nullopt;
    if (!m_drawing->opaqueBox) m_drawing->opaqueBox = findOpaqueBox();
    return *m_drawing->opaqueBox;
}

// Finds the one centre shared by a drawing made of circles only. Centres are compared exactly, and
// any other shape, a move or a line gives none.
std::optional<Point> Graphics::findRoundCentre() const {
    std::optional<Point> centre;
    for (const Command& c : ops()) {
        switch (c.op) {
            case Op::BeginFill:
            case Op::EndFill:
            case Op::LineStyle:
            case Op::NoLine:
                break;
            case Op::Ellipse: {
                if (c.v[2] != c.v[3]) return std::nullopt;
                const Point at{c.v[0] + c.v[2] / 2, c.v[1] + c.v[3] / 2};
                if (centre && (centre->x != at.x || centre->y != at.y)) return std::nullopt;
                centre = at;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return centre;
}

namespace {

// The forms outline keys were handed out for. A form is a drawing's commands
// with its points relative to its first: as big as the drawing.
struct OutlineForms {
    std::mutex guard;
    std::map<std::vector<std::int64_t>, std::uint64_t> forms;
    std::uint64_t nextKey = 1;
};

OutlineForms& outlineForms() {
    static OutlineForms table;
    return table;
}

}  // namespace

// Writes the commands as a list of integers and looks up a key for it. Each entry starts with the
// operation, which fixes how many numbers follow, so entries can't run into one another.
std::optional<Graphics::Outline> Graphics::findOutline() const {
    // Points to 1/1024 of a unit: the art's coordinates, moved, come out a
    // rounding apart, and nothing drawn tells such drawings apart.
    constexpr double STEPS = 1024;
    std::optional<Point> anchor;
    std::vector<std::int64_t> form;
    form.reserve(ops().size() * 7);
    // Sizes, thicknesses and alphas go in bit for bit, so unlike points they must match exactly to
    // give the same form.
    const auto exact = [&form](double v) {
        std::int64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        form.push_back(bits);
    };
    bool fits = true;
    const auto point = [&](double x, double y) {
        // The first point becomes the origin of the form. A move to (100.25, 40) and a line to
        // (110.25, 40) are stored as (0, 0) and (10240, 0), the same as when drawn from (0, 0) to
        // (10, 0).
        if (!anchor) anchor = Point{x, y};
        const double rx = std::round((x - anchor->x) * STEPS), ry = std::round((y - anchor->y) * STEPS);
        // Keeps the conversion to integers within range. The negated test also catches NaN; zeros
        // then fill the list, which is thrown away below.
        if (!(std::abs(rx) < 1e15 && std::abs(ry) < 1e15)) fits = false;
        form.push_back(fits ? static_cast<std::int64_t>(rx) : 0);
        form.push_back(fits ? static_cast<std::int64_t>(ry) : 0);
    };
    for (const Command& c : ops()) {
        form.push_back(static_cast<std::int64_t>(c.op));
        form.push_back(c.rgb);
        switch (c.op) {
            case Op::BeginFill:
                exact(c.v[0]);
                break;
            case Op::LineStyle:
                exact(c.v[0]);
                exact(c.v[1]);
                break;
            case Op::EndFill:
            case Op::NoLine:
                break;
            case Op::MoveTo:
            case Op::LineTo:
                point(c.v[0], c.v[1]);
                break;
            case Op::CurveTo:
                point(c.v[0], c.v[1]);
                point(c.v[2], c.v[3]);
                break;
            case Op::Rect:
            case Op::Ellipse:
                point(c.v[0], c.v[1]);
                exact(c.v[2]);
                exact(c.v[3]);
                break;
            case Op::RoundRect:
                point(c.v[0], c.v[1]);
                for (int k = 2; k < 6; ++k) exact(c.v[k]);
                break;
        }
    }
    // A drawing of styles alone has no point to be placed by, so it has no outline.
    if (!anchor || !fits) return std::nullopt;
    // One key for each form asked about. The keys only grow, so a form
    // forgotten when the table is full comes back under a new key, never
    // under another form's.
    constexpr std::size_t MAX_FORMS = 4096;
    OutlineForms& table = outlineForms();
    const std::lock_guard<std::mutex> lock(table.guard);
    if (table.forms.size() >= MAX_FORMS) table.forms.clear();
    // The key is used up only when the form is new. Equal keys mean equal forms, but not the
    // reverse: a drawing keeps its stored key after the table is emptied, while the same form
    // asked about later gets a new one.
    const auto [found, added] = table.forms.try_emplace(std::move(form), table.nextKey);
    if (added) ++table.nextKey;
    return Outline{found->second, *anchor};
}

// Leaves nextKey alone. Starting it again would hand out keys that drawings still hold for other
// forms.
void Graphics::forgetOutlineForms() {
    OutlineForms& table = outlineForms();
    const std::lock_guard<std::mutex> lock(table.guard);
    table.forms.clear();
}

std::size_t Graphics::outlineFormCount() {
    OutlineForms& table = outlineForms();
    const std::lock_guard<std::mutex> lock(table.guard);
    return table.forms.size();
}

std::optional<Graphics::Outline> Graphics::outline() const {
    if (!m_drawing) return std::nullopt;
    if (!m_drawing->outline) m_drawing->outline = findOutline();
    return *m_drawing->outline;
}

// Gives a matrix without the turn that places the same circles in the same spot, or none when the
// drawing isn't round, the matrix isn't an even turn, or there is nothing to undo.
std::optional<Matrix> Graphics::unturned(const Matrix& m) const {
    if (!m_drawing) return std::nullopt;
    if (!m_drawing->roundCentre) m_drawing->roundCentre = findRoundCentre();
    const std::optional<Point>& centre = *m_drawing->roundCentre;
    if (!centre || (m.b == 0 && m.c == 0 && m.a == m.d && m.a > 0)) return std::nullopt;
    // Columns at right angles and of one length: a turn (or a mirroring)
    // scaled alike in every direction, up to the rounding of the products
    // that made it.
    const double across = m.a * m.a + m.b * m.b, down = m.c * m.c + m.d * m.d;
    constexpr double ROUNDING = 1e-9;
    if (!(across > 0) || !std::isfinite(across) || std::abs(across - down) > ROUNDING * across ||
        std::abs(m.a * m.c + m.b * m.d) > ROUNDING * across)
        return std::nullopt;
    // The scale, rounded to a step far below a pixel at any size: the cosine
    // and sine of a turn square to one only up to their rounding, and every
    // angle must come out at the same scale for its pixels to be the same.
    constexpr int STEP_BITS = 32;
    // The absolute value lets a mirroring through, whose determinant is negative.
    const double s =
        std::ldexp(std::round(std::ldexp(std::sqrt(std::abs(m.determinant())), STEP_BITS)), -STEP_BITS);
    const Point placed = m.apply(*centre);
    // The offset is chosen so that the centre lands where m puts it. For a quarter turn at scale 2
    // (a = 0, b = 2, c = -2, d = 0) and centre (5, 0), m gives (0, 10); s is 2 and the offset
    // (-10, 10), which takes (5, 0) to (0, 10) as well.
    return Matrix{s, 0, 0, s, placed.x - s * centre->x, placed.y - s * centre->y};
}

// Joins the boxes of all fills and strokes. Nothing comes back when no segment was drawn under a
// fill or a line.
std::optional<Rect> Graphics::measureBounds() const {
    std::optional<Rect> acc;
    auto add = [&acc](double l, double t, double r, double b) {
        const Rect box{l, t, r - l, b - t};
        acc = acc ? acc->united(box) : box;
    };
    auto pathBox = [&add](const std::vector<PathCmd>& path, double grow) {
        bool any = false;
        double l = 0, t = 0, r = 0, b = 0;
        auto point = [&](double x, double y) {
            if (!any) {
                l = r = x;
                t = b = y;
                any = true;
            }
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        };
        // A move draws nothing: its point counts only once a segment starts
        // there. The pen's start, which every line style begins its path
        // with, would otherwise stretch a box out to the local origin.
        bool pending = false;
        double moveX = 0, moveY = 0;
        for (const PathCmd& c : path) {
            if (c.kind == PathCmd::Move) {
                pending = true;
                moveX = c.x1;
                moveY = c.y1;
                continue;
            }
            if (pending) point(moveX, moveY);
            pending = false;
            if (c.kind == PathCmd::Close) continue;
            point(c.x1, c.y1);
            // Control points are counted as if they were on the curve. A cubic never leaves the
            // hull of its points, so the box may be too large but never too small: a quadratic
            // from (0, 0) over (10, 20) to (20, 0) reaches y = 10, while its cubic controls lie at
            // about 13.3.
            if (c.kind == PathCmd::Curve) {
                point(c.x2, c.y2);
                point(c.x3, c.y3);
            }
        }
        if (any) add(l - grow, t - grow, r + grow, b + grow);
    };
    walk([&](const FillState& fill, const std::vector<PathCmd>& fillPath,
             const std::vector<StrokeRun>& strokes) {
        if (fill.on) pathBox(fillPath, 0);
        // Half the width lies on each side of the path, so a thickness of 4 adds 2. Zero is drawn
        // one unit wide, hence the minimum of 1; for widths between the two the box is merely a
        // little roomy.
        for (const StrokeRun& s : strokes) pathBox(s.path, std::max(s.style.thickness, 1.0) / 2);
    });
    return acc;
}

// Finds the largest rectangle that a fill covers completely with full alpha. Strokes and later
// fills are ignored, since painting over opaque pixels leaves them opaque.
std::optional<Rect> Graphics::findOpaqueBox() const {
    std::optional<Rect> best;
    bool filling = false;
    int rects = 0;
    bool other = false;
    Rect candidate;
    // A fill counts only if it holds exactly one rectangle and nothing else: under the even-odd
    // rule a second shape could cut a hole in the first.
    const auto endFill = [&] {
        if (filling && rects == 1 && !other &&
            (!best || candidate.width * candidate.height > best->width * best->height))
            best = candidate;
        filling = false;
    };
    for (const Command& c : ops()) {
        switch (c.op) {
            case Op::BeginFill:
                endFill();
                filling = c.v[0] >= 1;
                rects = 0;
                other = false;
                break;
            case Op::EndFill:
                endFill();
                break;
            case Op::LineStyle:
            case Op::NoLine:
                break;
            case Op::Rect: {
                ++rects;
                // A negative width or height is turned round: x = 10 with width -4 gives the span
                // from 6 to 10.
                const double x0 = std::min(c.v[0], c.v[0] + c.v[2]), x1 = std::max(c.v[0], c.v[0] + c.v[2]);
                const double y0 = std::min(c.v[1], c.v[1] + c.v[3]), y1 = std::max(c.v[1], c.v[1] + c.v[3]);
                candidate = Rect{x0, y0, x1 - x0, y1 - y0};
                if (!(candidate.width > 0 && candidate.height > 0) || !std::isfinite(candidate.width) ||
                    !std::isfinite(candidate.height))
                    other = true;
                break;
            }
            default:
                other = true;
                break;
        }
    }
    // The last fill may not have been ended by a command.
    endFill();
    return best;
}

// Tests shapes, not visibility: a fill or line with alpha 0 is hit like any other.
bool Graphics::hitTest(double x, double y) const {
    if (isEmpty()) return false;
    // Most tests miss: no path need be built for them.
    const std::optional<Rect> box = bounds();
    if (!box || clearlyOutside(*box, x, y)) return false;
    // Cairo needs a surface to make a context. One pixel is enough, as the fill and stroke tests
    // work on the path and ignore the surface's size.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    bool hit = false;
    walk([&](const FillState& fill, const std::vector<PathCmd>& fillPath,
             const std::vector<StrokeRun>& strokes) {
        // walk() can't be stopped early, so the groups after a hit are skipped here.
        if (hit) return;
        if (fill.on && !fillPath.empty()) {
            emitPath(cr, fillPath);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (cairo_in_fill(cr, x, y)) hit = true;
        }
        for (const StrokeRun& s : strokes) {
            if (hit) break;
            emitPath(cr, s.path);
            setStrokeStyle(cr, s.style);
            if (cairo_in_stroke(cr, x, y)) hit = true;
        }
    });
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return hit;
}

// Paints group by group, each fill below its own strokes, so a later fill covers the strokes of an
// earlier one. Coordinates go to Cairo as recorded; the transform already set on cr places them
// and scales the line widths too.
void Graphics::replay(cairo_t* cr, double alpha, const ColorTransform& ct) const {
    const RenderContext rc(cr, alpha, ct);
    walk([&](const FillState& fill, const std::vector<PathCmd>& fillPath,
             const std::vector<StrokeRun>& strokes) {
        if (fill.on && !fillPath.empty()) {
            emitPath(cr, fillPath);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            rc.setSource(fill.rgb, fill.alpha);
            cairo_fill(cr);
        }
        for (const StrokeRun& s : strokes) {
            // A run with only its opening move has no segment to draw; an active line style leaves
            // one behind when nothing follows it.
            if (s.path.size() < 2) continue;
            emitPath(cr, s.path);
            setStrokeStyle(cr, s.style);
            rc.setSource(s.style.rgb, s.style.alpha);
            cairo_stroke(cr);
        }
    });
}

}  // namespace platform
