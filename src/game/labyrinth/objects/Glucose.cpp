/*
 * Carries a thrown cube from launch to rest and back to the pool. fire() aims it and puts it on a
 * layer and in Actor::CAMERA_LIST, move() checks its progress until land() stops it and starts the
 * death timer, and the timer's end leads through endOfLife() to retire(), which undoes what fire()
 * registered. triggerDeath() shortens the wait by restarting that same timer.
 */
#include "game/labyrinth/objects/Glucose.hpp"

#include <algorithm>
#include <cmath>

#include "game/newCore/BaseGameLayers.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/runtime/Timer.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/display/BaseGame.hpp"

namespace game {

namespace {

// Each entry is a separate wrapper object, so the match is made on the node inside it. Entries of
// another kind fail the cast and never match.
bool isEntryOf(const tessik::DisplayPositionPtr& p, const platform::Node* node) {
    const auto np = std::dynamic_pointer_cast<tessik::NodePosition>(p);
    return np && np->node().get() == node;
}

bool solidAt(double x, double y) {
    return tessik::PixelMap::isCollidingAt("COLLISION", static_cast<int>(x), static_cast<int>(y));
}

}  // namespace

Glucose::Glucose() {
    m_action = "";
    m_direction = DIRECTION_NONE;
    m_originType = CENTER_ORIGIN;
    m_resource = platform::ArtLibrary::makeSymbol(ART);
    addResource();
    m_boundingBox.offsetX = OFFSET_X;
    m_boundingBox.offsetY = OFFSET_Y;
}

Glucose::~Glucose() {
    if (m_deathTimer) m_deathTimer->stop();
}

void Glucose::fire(const tessik::Vector2& drawnPoint, const tessik::Vector2& worldPoint,
                   const tessik::Vector2& target) {
    activate();
    m_isDying = false;
    m_isAtDestination = false;
    // A rest timer left running from the previous throw would otherwise retire the cube in
    // mid-flight.
    if (m_deathTimer) m_deathTimer->stop();

    // The drawn position and the collision box use different coordinates, so each gets the same
    // lift: a world y of 200 starts the box at 188.
    setPosition(drawnPoint.x, drawnPoint.y - ORIG_POS_OFFSET);
    m_boundingBox.x = worldPoint.x;
    m_boundingBox.y = worldPoint.y - ORIG_POS_OFFSET;

    m_destinationPos = target;
    const double vx = target.x - worldPoint.x;
    const double vy = target.y - worldPoint.y;
    const double theta = std::atan2(vy, vx);
    // The angle splits a fixed speed over the axes. A target 30 right and 40 down gives 3.6 and
    // 4.8, which together make 6.
    m_velX = GLUCOSE_SPEED * std::cos(theta);
    m_velY = GLUCOSE_SPEED * std::sin(theta);
    m_closestPos = {std::abs(vx), std::abs(vy)};

    // Above the level's background art, below the level objects.
    tessik::BaseGame::addToLayer(shared_from_this(), BaseGameLayers::NAME_BACKGROUND);
    // A cube fired again before it was retired is still listed, and a second entry would duplicate
    // it.
    const bool listed = std::any_of(Actor::CAMERA_LIST.begin(), Actor::CAMERA_LIST.end(),
                                    [this](const auto& p) { return isEntryOf(p, this); });
    if (!listed) Actor::CAMERA_LIST.push_back(std::make_shared<tessik::NodePosition>(shared_from_this()));
}

bool Glucose::move() {
    Actor::move();
    if (m_isDying) return false;
    const double dx = std::abs(m_boundingBox.x - m_destinationPos.x);
    const double dy = std::abs(m_boundingBox.y - m_destinationPos.y);
    if (dx >= m_closestPos.x && dy >= m_closestPos.y) {
        // No nearer on either axis: the target is reached or passed.
        m_boundingBox.x = m_destinationPos.x;
        m_boundingBox.y = m_destinationPos.y;
        land(LONG_DEATH_TIME);
        return false;
    }
    if (!edgeInWall()) {
        m_closestPos.x = std::min(m_closestPos.x, dx);
        m_closestPos.y = std::min(m_closestPos.y, dy);
        return true;
    }
    // A wall ends the flight where the cube is, without the snap to the target, yet land() still
    // marks it as at its destination.
    land(LONG_DEATH_TIME);
    return false;
}

// Samples the middle of each edge, not the corners.
bool Glucose::edgeInWall() const {
    const double cx = worldCenterX();
    const double cy = worldCenterY();
    return solidAt(worldLeft(), cy) || solidAt(worldRight(), cy) || solidAt(cx, worldTop()) ||
           solidAt(cx, worldBottom());
}

void Glucose::land(double restMs) {
    m_velX = 0;
    m_velY = 0;
    // The timer is made at the first landing and reused afterwards. The weak reference keeps a
    // timer owned by the cube from owning the cube in return.
    if (!m_deathTimer) {
        m_deathTimer = platform::Timer::create(restMs, 1);
        const std::weak_ptr<platform::Node> life = weak_from_this();
        m_deathTimer->onTimer([this](platform::Timer&) { endOfLife(); }, life);
    }
    m_deathTimer->reset();
    // Restoring the long delay also lets triggerDeath() shorten this rest, since it skips a timer
    // already set to DEATH_TIME.
    m_deathTimer->setDelay(restMs);
    m_deathTimer->start();
    m_isDying = true;
    m_isAtDestination = true;
}

void Glucose::triggerDeath() {
    // Only the first bat shortens the rest; a cube that never landed has no rest to cut.
    if (m_deathTimer && m_deathTimer->delay() != DEATH_TIME) {
        m_deathTimer->reset();
        m_deathTimer->setDelay(DEATH_TIME);
        m_deathTimer->start();
    }
    m_velX = 0;
    m_velY = 0;
}

void Glucose::endOfLife() {
    retire();
    m_isDying = false;
}

// The list entry holds a shared pointer to the cube, so it has to be erased along with the layer
// membership.
void Glucose::retire() {
    if (m_deathTimer) m_deathTimer->stop();
    removeFromParent();
    std::erase_if(Actor::CAMERA_LIST, [this](const auto& p) { return isEntryOf(p, this); });
    m_velX = 0;
    m_velY = 0;
    m_isDying = false;
    disable();
}

}  // namespace game
