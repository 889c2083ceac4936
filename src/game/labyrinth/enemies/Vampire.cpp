#include "game/labyrinth/enemies/Vampire.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/Game.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "game/labyrinth/objects/VampPatrolPoint.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/newCore/LevelInfo.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/media/Audio.hpp"
#include "tessik/utils/MathUtils.hpp"

namespace game {

namespace {

// One pixel towards the target, or none when already there.
double stepTowards(double from, double to) {
    if (from < to) return Vampire::VAMPIRE_SPEED;
    if (from > to) return -Vampire::VAMPIRE_SPEED;
    return 0;
}

}  // namespace

Vampire::Vampire() {
    m_originType = CENTER_ORIGIN;
    m_direction = DIRECTION_NONE;
    m_action = "Idle";
    m_loopAction = true;
    m_resource = platform::ArtLibrary::makeSymbol(ART);
    addResource();
    // A new level starts the hiss countdown afresh.
    sm_sfx_timer = -1;
}

void Vampire::levelObjectCreated() {
    Game::s_vampireContainer.push_back(std::static_pointer_cast<Vampire>(shared_from_this()));
}

void Vampire::addPatrolPoint(const std::shared_ptr<VampPatrolPoint>& point) {
    if (!point) return;
    const double artWidth = m_resource ? m_resource->width() : 0;
    const double artHeight = m_resource ? m_resource->height() : 0;
    point->x -= tessik::MathUtils::integerHalf(artWidth);
    point->y -= tessik::MathUtils::integerHalf(artHeight);
    if (!canPatrol) return;
    for (auto it = m_patrolPoints.begin(); it != m_patrolPoints.end(); ++it) {
        const auto& held = *it;
        if (held->patrolSequence == point->patrolSequence && held->patrolId == point->patrolId) return;
        if (held->patrolSequence > point->patrolSequence) {
            m_patrolPoints.insert(it, point);
            m_currentState = PATROLLING_STATE;
            return;
        }
    }
    m_patrolPoints.push_back(point);
    m_currentState = PATROLLING_STATE;
}

void Vampire::objectComplete() {
    Actor::objectComplete();
    // The box covers the body below the wings: half the art wide, the lower
    // three quarters of it high, around the centred origin.
    const double w = m_resource ? m_resource->width() : 0;
    const double h = m_resource ? m_resource->height() : 0;
    m_boundingBox.offsetX = -w / 4;
    m_boundingBox.offsetY = -h / 4;
    m_boundingBox.width = w / 2;
    m_boundingBox.height = 3 * h / 4;
}

void Vampire::update(double dt) {
    (void)dt;
    // The last overlapping beam decides: a beam switched off or culled lets go.
    m_isTrapped = false;
    for (const auto& beam : Game::s_lightShaftContainer) {
        if (beam && m_boundingBox.isCollidingWithAABB(&beam->boundingBox())) m_isTrapped = beam->visible();
    }
    if (m_isTrapped) {
        m_currentState = IDLE_STATE;
        m_velX = 0;
        m_velY = 0;
        return;
    }

    if (canPatrol && !isFleeing() && !m_patrolPoints.empty()) {
        const VampPatrolPoint& target = *m_patrolPoints[m_currentPatrolIndex];
        m_velX = stepTowards(getX(), target.x);
        m_velY = stepTowards(getY(), target.y);
    }

    if (sm_sfx_timer >= 0) --sm_sfx_timer;

    if (isFleeing()) {
        --m_fleeTimer;
        if (m_fleeTimer <= 0) {
            m_currentState = RETURNING_STATE;
            steerHome();
        }
        return;
    }

    const auto& player = Game::s_player;
    if (!player) return;
    const int dx = static_cast<int>(player->getX()) - static_cast<int>(getX());
    const int dy = static_cast<int>(player->getY()) - static_cast<int>(getY());
    if (dx * dx + dy * dy < HISS_RANGE_SQUARED &&
        !tessik::Audio::isSoundPlaying(Sfx::SFX_VAMP_HISS.soundId) && sm_sfx_timer < 0) {
        tessik::Audio::playSound(Sfx::SFX_VAMP_HISS.soundId);
        sm_sfx_timer = SFX_COOLDOWN;
    }
}

// The flight ran along one axis, so the way home runs back along it.
void Vampire::steerHome() {
    if (getX() != m_originalPosition.x) {
        m_velX = stepTowards(getX(), m_originalPosition.x);
    } else if (getY() != m_originalPosition.y) {
        m_velY = stepTowards(getY(), m_originalPosition.y);
    } else {
        m_currentState = IDLE_STATE;
        m_action = "Idle";
        m_velX = 0;
        m_velY = 0;
    }
}

bool Vampire::move() {
    if (!isFleeing() && !canPatrol) return false;
    if (m_isTrapped || (m_currentState == FLEEING_STATE && isTouchingWall())) {
        if (m_isTrapped) m_currentState = IDLE_STATE;
        m_velX = 0;
        m_velY = 0;
        return false;
    }
    const bool moved = Actor::move();
    if (!m_patrolPoints.empty() && !isFleeing()) {
        // No longer closer on either axis: the point counts as reached. This
        // also ends the one-pixel shuffle around a point between two pixels.
        const tessik::Vector2 d = distanceTo(*m_patrolPoints[m_currentPatrolIndex]);
        if (d.x >= m_closestPos.x && d.y >= m_closestPos.y) {
            nextPatrolPoint();
        } else {
            m_closestPos.x = std::min(m_closestPos.x, d.x);
            m_closestPos.y = std::min(m_closestPos.y, d.y);
        }
    }
    return moved;
}

// Walks the route back and forth: 0, 1, ..., last, last - 1, ..., 0, 1, ...
void Vampire::nextPatrolPoint() {
    if (!canPatrol || m_patrolPoints.size() < 2) return;
    const std::size_t last = m_patrolPoints.size() - 1;
    if (m_isMovingForward) {
        if (m_currentPatrolIndex >= last) {
            m_isMovingForward = false;
            m_currentPatrolIndex = last - 1;
        } else {
            ++m_currentPatrolIndex;
        }
    } else {
        if (m_currentPatrolIndex == 0) {
            m_isMovingForward = true;
            m_currentPatrolIndex = 1;
        } else {
            --m_currentPatrolIndex;
        }
    }
    m_closestPos = distanceTo(*m_patrolPoints[m_currentPatrolIndex]);
}

tessik::Vector2 Vampire::distanceTo(const VampPatrolPoint& point) const {
    return {std::abs(getX() - point.x), std::abs(getY() - point.y)};
}

// Any distance to the current point is then closer, so the first move after
// it counts as progress, not as arrival.
void Vampire::forgetClosest() {
    m_closestPos.x = std::numeric_limits<double>::infinity();
    m_closestPos.y = std::numeric_limits<double>::infinity();
}

bool Vampire::isTouchingWall() const {
    const int left = static_cast<int>(worldLeft());
    const int right = static_cast<int>(worldRight());
    const int top = static_cast<int>(worldTop());
    const int bottom = static_cast<int>(worldBottom());
    const int cx = static_cast<int>(worldCenterX());
    const int cy = static_cast<int>(worldCenterY());
    const auto solid = [](int x, int y) {
        return tessik::PixelMap::isCollidingAt(LevelInfo::NAME_COLLISION, x, y);
    };
    return solid(left, cy) || solid(right, cy) || solid(cx, top) || solid(cx, bottom);
}

void Vampire::collideWith(Actor& other) {
    if (other.isPlayer()) {
        const auto* player = dynamic_cast<const Player*>(&other);
        if (!player || player->isPlayerDead() || isFleeing() || m_isTrapped) return;
        // Boosting is no protection against a vampire.
        if (Game::s_pWarningBox) Game::s_pWarningBox->showBox(GameStrings::lookup(DIE_TEXT_KEY));
        return;
    }
    if (other.isLightBeam()) {
        m_isTrapped = other.visible();
        return;
    }
    if (other.isTearGas() && !isFleeing()) {
        const auto* gas = dynamic_cast<const TearGas*>(&other);
        if (!gas) return;
        m_currentState = FLEEING_STATE;
        m_originalPosition = {getX(), getY()};
        m_fleeTimer = FLEE_TIME;
        m_action = "Cry";
        if (!tessik::Audio::isSoundPlaying(Sfx::SFX_VAMP_SCREAM.soundId))
            tessik::Audio::playSound(Sfx::SFX_VAMP_SCREAM.soundId);
        m_velX = 0;
        m_velY = 0;
        moveInDirection(gas->firedDirection(), VAMPIRE_SPEED);
        m_direction = DIRECTION_NONE;
        // Back at the hit point it stands where it stood when it was hit; the
        // point it was walking to must not count as reached for that.
        forgetClosest();
    }
}

void Vampire::reset() {
    m_action = "Idle";
    m_loopAction = true;
    m_currentState = IDLE_STATE;
    m_fleeTimer = FLEE_TIME;
    m_isMovingForward = true;
    m_currentPatrolIndex = 0;
    m_isTrapped = false;
    // A flight cut short by the robot's death must not carry on after the reset.
    m_velX = 0;
    m_velY = 0;
    Actor::reset();
    // Measured from the start position, so every reset walks to the first
    // point of the route before going on.
    m_closestPos = {0, 0};
    if (canPatrol && !m_patrolPoints.empty()) m_closestPos = distanceTo(*m_patrolPoints[0]);
}

}  // namespace game
