/*
 * Moves the scene past a fixed view instead of moving the view: on each tick outside the resting
 * state, onFrame adds m_cameraVector to the objects of one list and m_parallaxVector to those of
 * another. The move calls only set up state, targets and vectors; object positions change in
 * onFrame. While following, the vector is worked out anew on each frame from where the target
 * stands. A separate layer shows rectangles in debug mode.
 */
#include "tessik/display/Camera2D.hpp"

#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/Equation.hpp"

namespace tessik {

namespace {
void log(const std::string& message) {
    Tracer::traceLog(message, Camera2D::LOG_NAME);
}
}  // namespace

Camera2D::Camera2D(const platform::Rect& view) : m_debugLayer(platform::make<platform::Container>()) {
    // Without a runtime there is no subscription, and m_subscribed records that for dispose.
    if (auto* rt = platform::Runtime::currentOrNull()) {
        rt->subscribeTick(this, &Camera2D::onFrame);
        m_subscribed = true;
    }
    moveToView(view, CameraBehavior::SNAP_TO);
}

Camera2D::~Camera2D() {
    dispose();
}

void Camera2D::moveToObject(const DisplayPositionPtr& object, unsigned behavior) {
    switch (behavior) {
        // Leaves m_state alone: onFrame comes through here on every followed frame and has to stay
        // in the following state.
        case CameraBehavior::SNAP_TO:
            if (object) centerOnPosition(object->getX(), object->getY());
            break;
        case CameraBehavior::PAN_TO:
            m_state = STATE_PANNING;
            m_target = object;
            break;
        case CameraBehavior::FOLLOW_OBJECT:
            m_state = STATE_FOLLOWING;
            m_target = object;
            break;
        default:
            log("! Camera behavior option " + std::to_string(behavior) +
                " is not a recognized behavior for moveToObject().");
            break;
    }
    m_targetRect.reset();
}

void Camera2D::moveToView(const platform::Rect& rect, unsigned behavior) {
    switch (behavior) {
        case CameraBehavior::SNAP_TO:
            m_state = STATE_RESTING;
            m_cameraRect = rect;
            m_cameraVector = {0, 0};
            break;
        case CameraBehavior::PAN_TO:
            m_state = STATE_PANNING;
            m_targetRect = rect;
            break;
        default:
            log("! Camera behavior option " + std::to_string(behavior) +
                " is not a recognized behavior for moveToView().");
            break;
    }
    m_target.reset();
}

void Camera2D::moveToPosition(double x, double y) {
    // Measured from the view's top left corner, while centerOnPosition measures from its centre.
    m_cameraVector = {m_cameraRect.x - x, m_cameraRect.y - y};
}

// The vector is the way the scene has to move. With a view of 800 by 600 at 0, 0 the centre is
// 400, 300; an object at 500, 300 gives -100, 0, and one shift brings it to 400, 300.
void Camera2D::centerOnPosition(double x, double y) {
    const platform::Point c = getCenterPoint();
    m_cameraVector = {c.x - x, c.y - y};
}

platform::Point Camera2D::getCenterPoint() const {
    return {m_cameraRect.x + m_cameraRect.width / 2, m_cameraRect.y + m_cameraRect.height / 2};
}

void Camera2D::halt() {
    m_state = STATE_RESTING;
    m_cameraVector = {0, 0};
    m_parallaxVector = {0, 0};
    m_target.reset();
    m_targetRect.reset();
}

void Camera2D::setParallaxAbsolute(double x, double y) {
    m_parallaxVector = {x, y};
}

// Evaluated once, with the camera vector of this moment. The results are stored as plain numbers,
// so a later change of that vector needs a new call.
void Camera2D::setParallaxRelative(const std::string& expressionX, const std::string& expressionY) {
    Equation ex(expressionX), ey(expressionY);
    m_parallaxVector = {ex.evaluate(m_cameraVector.x), ey.evaluate(m_cameraVector.y)};
}

void Camera2D::setDebugMode(bool on) {
    m_debugMode = on;
    redraw();
}

void Camera2D::drawScreenBoundaries(std::vector<platform::Rect> rects) {
    m_screenBoundaries = std::move(rects);
    redraw();
}

void Camera2D::redraw() {
    if (!m_debugLayer) return;
    platform::Graphics& g = m_debugLayer->graphics();
    // Cleared before the checks below, so that switching debug mode off also wipes the old
    // outlines.
    g.clear();
    if (!m_debugMode || !m_screenBoundaries) return;
    g.lineStyle(2, 0xFFFFFF, 0.5);
    for (const platform::Rect& r : *m_screenBoundaries) g.drawRect(r.x, r.y, r.width, r.height);
}

void Camera2D::shift(const ObjectList* list, platform::Point by) {
    if (!list) return;
    // By index: a setter may not add or drop members, but if it does we stay in bounds.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const DisplayPositionPtr& o = (*list)[i];
        // Empty slots are skipped; an object listed twice is moved twice.
        if (!o) continue;
        o->setX(o->getX() + by.x);
        o->setY(o->getY() + by.y);
    }
}

void Camera2D::onFrame() {
    switch (m_state) {
        case STATE_RESTING:
            return;
        case STATE_FOLLOWING:
            if (DisplayPositionPtr target = m_target.lock()) {
                moveToObject(target, CameraBehavior::SNAP_TO);
            } else {
                log("! Target object is null; halting camera movement.");
                // Zeroes both vectors, so the shifts below leave the objects where they are.
                halt();
            }
            break;
        default:
            break;
    }
    shift(m_worldObjects, m_cameraVector);
    shift(m_parallaxObjects, m_parallaxVector);
}

// Can run by hand and again from the destructor: the flag prevents a second unsubscribe and the
// rest only clears. The object lists are let go, not deleted.
void Camera2D::dispose() {
    if (m_subscribed) {
        if (auto* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(this, &Camera2D::onFrame);
        m_subscribed = false;
    }
    m_worldObjects = nullptr;
    m_parallaxObjects = nullptr;
    m_screenBoundaries.reset();
    m_target.reset();
    m_targetRect.reset();
    m_cameraVector = {0, 0};
    m_parallaxVector = {0, 0};
    m_debugLayer.reset();
}

}  // namespace tessik
