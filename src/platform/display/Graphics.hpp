#pragma once
// Vector drawing recorded on a node: fills, line styles and paths, replayed by
// the renderer beneath the node's children. Shapes added between one
// beginFill and the next endFill form one fill with the even-odd rule, so a
// rectangle inside another leaves a hole.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Geometry.hpp"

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

    bool isEmpty() const { return m_ops.empty(); }
    // Changes with every drawing call, so that the renderer can keep what it drew.
    std::uint64_t revision() const { return m_revision; }
    // Covers fills and strokes (half the line width beyond the path).
    std::optional<Rect> bounds() const;
    // A rectangle the drawing paints fully opaque, at full alpha: the largest
    // fill of alpha 1 made of one rectangle and nothing else. What is painted
    // before it is overwritten, and what is painted after keeps it opaque.
    std::optional<Rect> opaqueBox() const;
    // Inside a fill or on a stroke, in the node's local space.
    bool hitTest(double x, double y) const;
    // Is the point so far outside the drawing's bounds() that hitTest must say
    // no? For those that keep the bounds and would skip the exact test.
    static bool clearlyOutside(const Rect& bounds, double x, double y);
    // Paints onto a Cairo context whose matrix maps the node's space; `alpha`
    // and the colour transform are applied to every colour.
    void replay(cairo_t* cr, double alpha, const ColorTransform& ct) const;

private:
    enum class Op : std::uint8_t { BeginFill, EndFill, LineStyle, NoLine, MoveTo, LineTo, CurveTo, Rect, RoundRect, Ellipse };
    struct Command {
        Op op;
        double v[6];
        std::uint32_t rgb;
    };
    template <class Visitor>
    void walk(Visitor&& visitor) const;
    template <class Builder>
    void feed(Builder& builder) const;
    void record(const Command& c) {
        m_ops.push_back(c);
        ++m_revision;
    }

    std::vector<Command> m_ops;
    std::uint64_t m_revision = 0;
};

}  // namespace platform
