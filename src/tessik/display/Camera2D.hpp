#pragma once
// Keeps one object in view by moving the world: every frame it adds one vector
// to the drawn position of everything in its world list (and a vector of its
// own to the parallax list), so that a followed object comes to stand at the
// centre of the view. World coordinates of the objects are never touched.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Container.hpp"
#include "platform/display/Geometry.hpp"
#include "tessik/display/CameraBehavior.hpp"
#include "tessik/display/IDisplayPosition.hpp"
#include "tessik/utils/IDisposable.hpp"

namespace tessik {

class Camera2D : public IDisposable {
  public:
    static constexpr unsigned STATE_RESTING = 0;
    static constexpr unsigned STATE_PANNING = 1;
    static constexpr unsigned STATE_FOLLOWING = 2;
    static constexpr std::string_view LOG_NAME = "Camera2D";

    using ObjectList = std::vector<DisplayPositionPtr>;

    explicit Camera2D(const platform::Rect& view);
    ~Camera2D() override;
    Camera2D(const Camera2D&) = delete;
    Camera2D& operator=(const Camera2D&) = delete;

    void moveToObject(const DisplayPositionPtr& object, unsigned behavior = CameraBehavior::SNAP_TO);
    void moveToView(const platform::Rect& rect, unsigned behavior = CameraBehavior::SNAP_TO);
    void moveToPosition(double x, double y);
    void centerOnPosition(double x, double y);
    void halt();
    void setParallaxAbsolute(double x, double y);
    // Both texts are expressions in x, evaluated once, now, at the camera vector's x and y.
    void setParallaxRelative(const std::string& expressionX, const std::string& expressionY);

    // The lists stay the caller's; the camera sees what the caller adds or removes later.
    void setWorldObjects(const ObjectList* list) { m_worldObjects = list; }
    void setParallaxObjects(const ObjectList* list) { m_parallaxObjects = list; }

    const platform::Rect& cameraRect() const { return m_cameraRect; }
    platform::Point getCenterPoint() const;
    const std::shared_ptr<platform::Container>& debugLayer() const { return m_debugLayer; }
    void setDebugMode(bool on);
    void drawScreenBoundaries(std::vector<platform::Rect> rects);

    unsigned state() const { return m_state; }
    platform::Point cameraVector() const { return m_cameraVector; }
    platform::Point parallaxVector() const { return m_parallaxVector; }

    void dispose() override;

  private:
    void onFrame();
    void redraw();
    static void shift(const ObjectList* list, platform::Point by);

    unsigned m_state = STATE_RESTING;
    platform::Rect m_cameraRect;
    platform::Point m_cameraVector;
    platform::Point m_parallaxVector;
    const ObjectList* m_worldObjects = nullptr;
    const ObjectList* m_parallaxObjects = nullptr;
    std::weak_ptr<IDisplayPosition> m_target;
    std::optional<platform::Rect> m_targetRect;
    std::shared_ptr<platform::Container> m_debugLayer;
    std::optional<std::vector<platform::Rect>> m_screenBoundaries;
    bool m_debugMode = false;
    bool m_subscribed = false;
};

}  // namespace tessik
