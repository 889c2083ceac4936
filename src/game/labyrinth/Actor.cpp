/*
 * Gives every level object its shared frame work: updating, moving, animating and colliding. The
 * drawn position and the world box are two separate records, so code that moves an actor must
 * shift both by the same amount. checkWorldCollision decides which directions are open and move
 * reads that result, so it has to run first for the flags to be current. The action and facing
 * together form the label that picks the art's frame.
 */
#include "game/labyrinth/Actor.hpp"

#include <cstdio>

#include "platform/display/Graphics.hpp"
#include "tessik/content/elements/LevelBackground.hpp"
#include "tessik/content/elements/LevelVector.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/geom/Line.hpp"
#include "tessik/utils/MathUtils.hpp"

namespace game {

// Shared by all actors. These lists hold shared pointers, so an object in one of them stays alive
// at least until clearRegistries.
std::vector<ActorPtr> Actor::ENTITIES;
std::vector<tessik::DisplayPositionPtr> Actor::CAMERA_LIST;
std::vector<tessik::DisplayPositionPtr> Actor::CAMERA_PLX;
std::vector<std::shared_ptr<tessik::LevelBackground>> Actor::BACKGROUNDS;
std::vector<std::shared_ptr<tessik::LevelVector>> Actor::VECTORS;

// Only drops the references; no actor is disposed here.
void Actor::clearRegistries() {
    ENTITIES.clear();
    CAMERA_LIST.clear();
    CAMERA_PLX.clear();
    BACKGROUNDS.clear();
    VECTORS.clear();
}

// The box has no size until addResource measures the art or setBoundingBox gives one.
Actor::Actor(double x, double y) : m_initX(x), m_initY(y), m_boundingBox(x, y, 0, 0) {
    setPosition(x, y);
    m_objectListFlags.setFlags(ObjectType_Updatable | ObjectType_Animatable | ObjectType_Movable |
                               ObjectType_Collidable);
}

// Replaces the whole box, offsets included, and leaves the drawn position alone.
void Actor::setBoundingBox(double x, double y, double width, double height, double offsetX, double offsetY) {
    m_boundingBox = tessik::AABB(x, y, width, height, offsetX, offsetY);
}

// Integer halves of the size, as every centre in the game is taken.
double Actor::worldCenterX() const {
    return worldLeft() + (tessik::MathUtils::integerHalf(m_boundingBox.width));
}

double Actor::worldCenterY() const {
    return worldTop() + (tessik::MathUtils::integerHalf(m_boundingBox.height));
}

// Left and right both give "Side", so the label alone cannot tell them apart. A direction past the
// table gives an empty string, as DIRECTION_NONE does.
std::string Actor::currentDirection() const {
    return m_direction < DIRECTION_ANIMS.size() ? DIRECTION_ANIMS[m_direction] : "";
}

// Facing down with the action "Idle" gives "DownIdle", and with an empty action just "Down". With
// neither, the label falls back to "1".
std::string Actor::actionLabel() const {
    std::string label = currentDirection() + m_action;
    return label.empty() ? "1" : label;
}

// The first clip wins: a later one is ignored, but the box is measured again. The inset comes off
// both sides, so art 40 wide with an inset of 5 gives a box 30 wide.
void Actor::addResource(std::shared_ptr<platform::Clip> clip, double inset) {
    // Logged also when nothing is given: an actor without art says so.
    if (!m_resource) {
        m_resource = std::move(clip);
        char address[32];
        std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
        tessik::Tracer::traceLog(std::string("Object still using OF: [object Actor ") + address + "]", LOG_NAME);
    }
    if (!m_resource) return;
    if (m_addToScreenAtStart) addChild(m_resource);
    m_boundingBox.width = m_resource->width() - 2 * inset;
    m_boundingBox.height = m_resource->height() - 2 * inset;
}

void Actor::addInvisibleZone(double size) {
    auto zone = platform::make<platform::Clip>();
    zone->graphics().beginFill(0x000000, 0);
    zone->graphics().drawRect(0, 0, size, size);
    zone->graphics().endFill();
    // Set directly, so that addResource finds art in place and only adds and measures it.
    m_resource = std::move(zone);
    addResource();
    setAlpha(0);
}

// The position at this moment becomes the one reset returns to, so the actor must be placed before
// this call.
void Actor::objectComplete() {
    m_initX = x();
    m_initY = y();
    m_boundingBox.x = x();
    m_boundingBox.y = y();
    activate();
    initCollision();
    // An actor that already sits on a layer stays there.
    if (!parent()) {
        if (auto layer = tessik::BaseGame::getLayer("Primary")) layer->addChild(shared_from_this());
    }
}

// Both sides react, this one first, and neither active flag is looked at here.
void Actor::checkCollision(Actor& other) {
    if (m_boundingBox.isCollidingWithAABB(&other.m_boundingBox)) {
        // The partner may be released by a reaction; keep both for the two calls.
        const auto keepThis = shared_from_this();
        const auto keepOther = other.shared_from_this();
        collideWith(other);
        other.collideWith(*this);
    }
}

// Unlike movement and animation, updating goes on while the actor is hidden.
void Actor::doUpdate(double dt) {
    if (m_isActive) update(dt);
}

bool Actor::doMovement() { return m_isActive && visible() ? move() : false; }

void Actor::doAnimation(double dt) {
    (void)dt;
    if (m_isActive && visible()) animationHandler();
}

void Actor::animationHandler() {
    if (!m_resource) return;
    const std::string label = actionLabel();
    if (label != m_lastActionLabel) {
        // A label the art lacks leaves the art where it is; the label is still
        // remembered so the miss is not retried every frame.
        m_resource->gotoAndStop(label);
        m_lastActionLabel = label;
    }
    // A one-shot action is over when the inner clip reaches its last frame. The clip stays there,
    // so progressiveAnimation is called again each frame until the action or the label changes,
    // and an override must bear that.
    if (!m_loopAction && m_resource->numChildren() > 0) {
        auto inner = std::dynamic_pointer_cast<platform::Clip>(m_resource->getChildAt(0));
        if (inner && inner->totalFrames() > 1 && inner->currentFrame() == inner->totalFrames()) {
            inner->stop();
            progressiveAnimation();
        }
    }
}

// The axes are judged apart: a blocked x still lets y through. A blocked velocity is kept, not
// cleared.
bool Actor::move() {
    if (m_velX == 0 && m_velY == 0) return false;
    bool moved = false;
    if ((m_canMoveInDirection[DIRECTION_LEFT] && m_velX < 0) || (m_canMoveInDirection[DIRECTION_RIGHT] && m_velX > 0)) {
        setX(x() + m_velX);
        m_boundingBox.x += m_velX;
        moved = true;
    }
    if ((m_canMoveInDirection[DIRECTION_UP] && m_velY < 0) || (m_canMoveInDirection[DIRECTION_DOWN] && m_velY > 0)) {
        setY(y() + m_velY);
        m_boundingBox.y += m_velY;
        moved = true;
    }
    return moved;
}

// An unknown direction is stored, but the velocity stays as it was.
void Actor::moveInDirection(std::uint32_t direction, double speed) {
    m_direction = direction;
    switch (direction) {
        case DIRECTION_DOWN:
            m_velX = 0;
            m_velY = speed;
            break;
        case DIRECTION_UP:
            m_velX = 0;
            m_velY = -speed;
            break;
        case DIRECTION_LEFT:
            m_velX = -speed;
            m_velY = 0;
            break;
        case DIRECTION_RIGHT:
            m_velX = speed;
            m_velY = 0;
            break;
        default:
            break;
    }
}

// Only the place is restored; velocity, facing and action stay.
void Actor::reset() {
    setPosition(m_initX, m_initY);
    m_boundingBox.x = m_initX;
    m_boundingBox.y = m_initY;
}

void Actor::checkWorldCollision(const std::vector<std::shared_ptr<tessik::LevelVector>>& vectors) {
    // Opened afresh on each call, so a barrier that is no longer touched stops blocking.
    m_canMoveInDirection = {true, true, true, true};
    for (const auto& v : vectors) {
        if (!v || !v->start() || !v->end()) continue;
        const tessik::Line line(v->start()->x, v->start()->y, v->end()->x, v->end()->y);
        // Barriers work one way: a vector counts only when its direction matches the actor's
        // facing.
        const bool horizontalFacing = (v->direction == tessik::LevelVector::DIRECTION_RIGHT && m_direction == DIRECTION_RIGHT) ||
                                      (v->direction == tessik::LevelVector::DIRECTION_LEFT && m_direction == DIRECTION_LEFT);
        const bool verticalFacing = (v->direction == tessik::LevelVector::DIRECTION_CEILING && m_direction == DIRECTION_UP) ||
                                    (v->direction == tessik::LevelVector::DIRECTION_FLOOR && m_direction == DIRECTION_DOWN);
        tessik::Vector2 push;
        if (horizontalFacing && line.isVertical() && m_boundingBox.isCollidingWithLine(line, &push)) {
            // The side of the line decides what is blocked: a line at x 10 against a box centred
            // at 30 blocks left.
            m_canMoveInDirection[line.midpointX() < m_boundingBox.centerX() ? DIRECTION_LEFT : DIRECTION_RIGHT] = false;
        } else if (verticalFacing && line.isHorizontal() && m_boundingBox.isCollidingWithLine(line, &push)) {
            m_canMoveInDirection[line.midpointY() < m_boundingBox.centerY() ? DIRECTION_UP : DIRECTION_DOWN] = false;
        } else {
            continue;
        }
        // Applied at once, so the next vector is tested against the corrected box.
        setPosition(x() + push.x, y() + push.y);
        m_boundingBox.x += push.x;
        m_boundingBox.y += push.y;
    }
}

}  // namespace game
