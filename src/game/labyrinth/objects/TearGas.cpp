/*
 * Runs a reusable gas cloud from spray to removal. fire() activates it, restarts both timers,
 * rewinds the art, sets the position and speed, and enters it in the layer and the camera list.
 * update() then stops the drift at the range limit or a wall, while the timers start the fade and
 * finally call retire(). That undoes what fire() set up and leaves the cloud inactive for the next
 * spray.
 */
#include "game/labyrinth/objects/TearGas.hpp"

#include <algorithm>
#include <cstdlib>

#include "game/labyrinth/Sfx.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/runtime/Timer.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

namespace {

// Camera entries are wrappers, so a cloud is recognised by the node inside; entries of another
// kind never match.
bool isEntryOf(const tessik::DisplayPositionPtr& p, const platform::Node* node) {
    const auto np = std::dynamic_pointer_cast<tessik::NodePosition>(p);
    return np && np->node().get() == node;
}

bool solidAt(int x, int y) {
    return tessik::PixelMap::isCollidingAt("COLLISION", x, y);
}

}  // namespace

TearGas::TearGas() {
    m_action = "Fire";
    m_loopAction = false;
    m_direction = DIRECTION_NONE;
    m_originType = CENTER_ORIGIN;
    m_resource = platform::ArtLibrary::makeSymbol(ART);
    addResource();
    holdStill();
    m_boundingBox.offsetX = OFFSET_X;
    m_boundingBox.offsetY = OFFSET_Y;
}

// The timer callbacks capture a bare this pointer, so both timers must stop before the cloud goes.
TearGas::~TearGas() {
    if (m_fadeTimer) m_fadeTimer->stop();
    if (m_lifeTimer) m_lifeTimer->stop();
}

void TearGas::fire(const tessik::Vector2& drawnPoint, const tessik::Vector2& worldPoint,
                   std::uint32_t direction) {
    activate();
    // Timers of an earlier spray must not end this one early.
    const std::weak_ptr<platform::Node> life = weak_from_this();
    // Made at the first spray, not in the constructor, where weak_from_this() would still be
    // empty. Later sprays reuse both timers. The fade starts at 2708 ms and removal follows at
    // 3125 ms, which leaves 417 ms of fading.
    if (!m_fadeTimer) {
        m_fadeTimer = platform::Timer::create(BEGIN_FADE_TIME, 1);
        m_fadeTimer->onTimer([this](platform::Timer&) { onFade(); }, life);
        m_lifeTimer = platform::Timer::create(LIFE_TIME, 1);
        m_lifeTimer->onTimer([this](platform::Timer&) { retire(); }, life);
    }
    m_fadeTimer->reset();
    m_lifeTimer->reset();
    m_fadeTimer->start();
    m_lifeTimer->start();

    m_action = "Fire";
    m_loopAction = false;
    // A reused cloud plays its spray from the start, like a new one.
    m_lastActionLabel.clear();
    // holdStill() stopped the inner clip too, so choosing the outer frame is not enough: the inner
    // clip must be told to play from frame 1.
    if (m_resource) {
        m_resource->gotoAndStop(actionLabel());
        if (m_resource->numChildren() > 0) {
            if (auto inner = std::dynamic_pointer_cast<platform::Clip>(m_resource->getChildAt(0)))
                inner->gotoAndPlay(1);
        }
    }

    // The node is placed at the drawn point, raised by half the box height, while the collision
    // box takes the world point. The range check measures from the world point, so the two must
    // not be swapped.
    setPosition(drawnPoint.x, drawnPoint.y - m_boundingBox.halfHeight());
    m_boundingBox.x = worldPoint.x;
    m_boundingBox.y = worldPoint.y;
    m_startPoint = worldPoint;
    m_firedDirection = direction;
    m_velX = 0;
    m_velY = 0;
    moveInDirection(direction, TEAR_GAS_SPEED);

    tessik::BaseGame::addToLayer(shared_from_this(), BaseGameLayers::NAME_PRIMARY);
    // A cloud fired again before it was retired is still in the list; the test prevents a second
    // entry.
    const bool listed = std::any_of(Actor::CAMERA_LIST.begin(), Actor::CAMERA_LIST.end(),
                                    [this](const auto& p) { return isEntryOf(p, this); });
    if (!listed) Actor::CAMERA_LIST.push_back(std::make_shared<tessik::NodePosition>(shared_from_this()));

    if (!tessik::Audio::isSoundPlaying(Sfx::SFX_SPRAY.soundId))
        tessik::Audio::playSound(Sfx::SFX_SPRAY.soundId);
}

void TearGas::update(double dt) {
    (void)dt;
    if (m_velX != 0 || m_velY != 0) {
        // Each axis is checked apart, and the cast drops the fraction: a distance of 55.9 counts
        // as 55 and drifts on, while 56 stops the cloud. Stopping ends only the movement; the
        // timers run on.
        const int dx = static_cast<int>(m_startPoint.x - worldCenterX());
        const int dy = static_cast<int>(m_startPoint.y - worldCenterY());
        if (std::abs(dx) > TEAR_GAS_RANGE || std::abs(dy) > TEAR_GAS_RANGE) {
            m_velX = 0;
            m_velY = 0;
        }
        if (wallAhead()) {
            m_velX = 0;
            m_velY = 0;
        }
    }
    // wallAhead() reads m_firedDirection, so clearing this does not affect the probes.
    m_direction = DIRECTION_NONE;
}

// Probes halfway between the centre and the two leading corners.
bool TearGas::wallAhead() const {
    // With left 40, right 76, top 100 and centre 58, 116, the probes for an upward shot are at 49,
    // 108 and 67, 108. Testing inside the corners lets the box's outer edge overlap a wall before
    // the cloud stops.
    const int cx = static_cast<int>(worldCenterX());
    const int cy = static_cast<int>(worldCenterY());
    const int qt = (static_cast<int>(worldTop()) + cy) >> 1;
    const int qb = (static_cast<int>(worldBottom()) + cy) >> 1;
    const int ql = (static_cast<int>(worldLeft()) + cx) >> 1;
    const int qr = (static_cast<int>(worldRight()) + cx) >> 1;
    switch (m_firedDirection) {
        case DIRECTION_UP:
            return solidAt(ql, qt) || solidAt(qr, qt);
        case DIRECTION_DOWN:
            return solidAt(ql, qb) || solidAt(qr, qb);
        case DIRECTION_LEFT:
            return solidAt(ql, qt) || solidAt(ql, qb);
        case DIRECTION_RIGHT:
            return solidAt(qr, qt) || solidAt(qr, qb);
        default:
            return false;
    }
}

// Only the spray passes into the looping idle; a fade that has begun is left alone.
void TearGas::progressiveAnimation() {
    if (m_action != "Fire") return;
    m_action = "Idle";
    m_loopAction = true;
}

// The looping flag stays as it is: the fade plays on while the cloud lasts.
void TearGas::onFade() {
    m_action = "Fade";
}

// Callable before the life timer runs out, so it stops both timers itself. The camera entry is
// erased here because fire() adds one for each cloud not yet listed.
void TearGas::retire() {
    if (m_fadeTimer) m_fadeTimer->stop();
    if (m_lifeTimer) m_lifeTimer->stop();
    removeFromParent();
    std::erase_if(Actor::CAMERA_LIST, [this](const auto& p) { return isEntryOf(p, this); });
    m_velX = 0;
    m_velY = 0;
    disable();
    holdStill();
}

// A cloud waiting in the pool is on no screen, but its spray would play on,
// making its shapes anew at every frame: the screen would never count as
// still. Firing plays it from the start.
void TearGas::holdStill() {
    if (m_resource) m_resource->stopRecursive();
}

}  // namespace game
