#pragma once
// A wall segment of a level: where it runs and which movement it stops. The
// level file's segments and the barriers of bridges and flimsy walls are of
// this kind; the camera moves them by their x and y like any drawn object.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tessik/display/IDisplayPosition.hpp"
#include "tessik/geom/Vector2.hpp"
#include "tessik/utils/IDebuggable.hpp"

namespace tessik {

class LevelVector : public IDebuggable, public IDisplayPosition {
  public:
    static constexpr std::string_view DIRECTION_RIGHT = "RightWall";
    static constexpr std::string_view DIRECTION_LEFT = "LeftWall";
    static constexpr std::string_view DIRECTION_CEILING = "Ceiling";
    static constexpr std::string_view DIRECTION_FLOOR = "Floor";
    static constexpr std::string_view TYPE_NORMAL = "Normal";

    std::string type;
    std::string direction;

    // A segment from (x1, y1) to (x2, y2) facing `direction`, as barriers are made in code.
    static std::shared_ptr<LevelVector> segment(double x1, double y1, double x2, double y2,
                                                std::string_view direction);

    const std::optional<Vector2>& start() const { return m_start; }
    const std::optional<Vector2>& end() const { return m_end; }
    void setStart(const Vector2& p);
    void setEnd(const Vector2& p);
    const Vector2& delta() const { return m_delta; }

    // The start point's coordinates; setting one moves the whole segment.
    double x() const { return m_start ? m_start->x : 0; }
    double y() const { return m_start ? m_start->y : 0; }
    void setX(double v) override;
    void setY(double v) override;
    double getX() const override { return x(); }
    double getY() const override { return y(); }

    void drawDebug(platform::Container* layer) override;

  private:
    void updateDelta();

    std::optional<Vector2> m_start;
    std::optional<Vector2> m_end;
    Vector2 m_delta;
};

}  // namespace tessik
