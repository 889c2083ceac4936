/*
 * Runs a small state machine around one crossing. The first contact in collideWith() records which
 * side the robot came from, and update() then waits until the two boxes part before judging where
 * it went. Backing off clears the record, while passing the far edge calls collapse(), which adds
 * two barrier lines to the shared Game::s_vectorMapAr. reset() takes those lines out again. The
 * orientation chooses the axis for all of this, so setIsVertical() has to come before the first
 * contact.
 */
#include "game/labyrinth/objects/Bridge.hpp"

#include <algorithm>

#include "game/core/Game.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/content/elements/LevelVector.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

Bridge::Bridge() {
    // Nothing moves a bridge.
    m_objectListFlags.resetFlags(ObjectType_Movable);
    m_action = ACTION_IDLE;
    m_loopAction = true;
}

// The orientation is stored before the art is looked up, so a missing symbol still changes the
// crossing axis but leaves the old art and box offsets.
void Bridge::setIsVertical(bool vertical) {
    m_isVertical = vertical;
    auto art = platform::ArtLibrary::makeSymbol(vertical ? ART_VERTICAL : ART_HORIZONTAL);
    if (!art) {
        tessik::Tracer::traceLog(std::string("Missing art ") + (vertical ? ART_VERTICAL : ART_HORIZONTAL),
                                 LOG_NAME);
        return;
    }
    // A second orientation in the file replaces the first one's art.
    if (m_resource) removeChild(m_resource.get());
    m_resource = std::move(art);
    m_lastActionLabel.clear();
    m_boundingBox.offsetX = vertical ? VERT_OFFSET_X : HORZ_OFFSET_X;
    m_boundingBox.offsetY = vertical ? VERT_OFFSET_Y : HORZ_OFFSET_Y;
    addResource();
}

void Bridge::collideWith(Actor& other) {
    if (m_bridgeCollapsed || m_isCollidingPlayer || !other.isPlayer()) return;
    if (m_isVertical) {
        // With the centre at x = 100, a right edge at 90 counts as west. A robot that already
        // reaches 100 or more counts as east.
        m_fromWest = other.worldRight() < worldCenterX();
    } else {
        m_fromNorth = other.worldBottom() < worldCenterY();
    }
    m_isCollidingPlayer = true;
}

void Bridge::update(double dt) {
    (void)dt;
    if (m_bridgeCollapsed || !m_isCollidingPlayer) return;
    const std::shared_ptr<Player> robot = Game::s_player;
    // While the boxes still overlap, or there is no robot, the crossing stays open.
    if (!robot || m_boundingBox.isCollidingWithAABB(&robot->boundingBox())) return;

    // Back off to the entry side and the crossing is over; wholly beyond the far
    // edge and the bridge goes. Leaving sideways decides nothing yet.
    bool backedOff = false;
    bool crossed = false;
    if (m_isVertical) {
        // For a box from x = 100 to 150 entered from the west, a right edge at 95 is backing off
        // and a left edge at 155 is a crossing.
        if (m_fromWest) {
            backedOff = robot->worldRight() < worldLeft();
            crossed = robot->worldLeft() > worldRight();
        } else {
            backedOff = robot->worldLeft() > worldRight();
            crossed = robot->worldRight() < worldLeft();
        }
    } else {
        if (m_fromNorth) {
            backedOff = robot->worldBottom() < worldTop();
            crossed = robot->worldTop() > worldBottom();
        } else {
            backedOff = robot->worldTop() > worldBottom();
            crossed = robot->worldBottom() < worldTop();
        }
    }
    if (backedOff) {
        // Dropping the latch lets the next contact record a fresh entry side.
        m_isCollidingPlayer = false;
    } else if (crossed) {
        collapse();
    }
}

void Bridge::collapse() {
    m_action = ACTION_COLLAPSE;
    m_loopAction = false;
    m_bridgeCollapsed = true;
    tessik::Audio::playSound(Sfx::SFX_BRIDGE.soundId);

    const double l = worldLeft(), r = worldRight(), t = worldTop(), b = worldBottom();
    // A vertical bridge is crossed along x, so its lines stand on the left and right edges. The
    // other kind is closed at bottom and top.
    if (m_isVertical) {
        m_firstSegment = tessik::LevelVector::segment(l, b, l, t, tessik::LevelVector::DIRECTION_RIGHT);
        m_secondSegment = tessik::LevelVector::segment(r, b, r, t, tessik::LevelVector::DIRECTION_LEFT);
    } else {
        m_firstSegment = tessik::LevelVector::segment(l, b, r, b, tessik::LevelVector::DIRECTION_CEILING);
        m_secondSegment = tessik::LevelVector::segment(l, t, r, t, tessik::LevelVector::DIRECTION_FLOOR);
    }
    Game::s_vectorMapAr.push_back(m_firstSegment);
    Game::s_vectorMapAr.push_back(m_secondSegment);
}

void Bridge::removeSegments() {
    Game::removeBarrier(m_firstSegment);
    Game::removeBarrier(m_secondSegment);
    m_firstSegment.reset();
    m_secondSegment.reset();
}

void Bridge::reset() {
    // This must run before the flag is cleared, because the lines exist only after a collapse.
    if (m_bridgeCollapsed) removeSegments();
    m_action = ACTION_IDLE;
    m_loopAction = true;
    m_isCollidingPlayer = false;
    m_bridgeCollapsed = false;
    m_fromWest = false;
    m_fromNorth = false;
    Actor::reset();
}

}  // namespace game
