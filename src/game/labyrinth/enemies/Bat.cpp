#include "game/labyrinth/enemies/Bat.hpp"

#include <cmath>

#include "game/core/Game.hpp"
#include "game/labyrinth/GameStringLabels.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

namespace {

// Keeps the samples of a sight line about PIXEL_INCREMENT apart at any slope.
constexpr double SLOPE_CORRECTION = 1.63;
// The samples nearer the bat than this many steps are never tested.
constexpr double FIRST_SAMPLE_STEPS = 4;

double towards(double from, double to, double speed) {
    if (from < to) return speed;
    if (from > to) return -speed;
    return 0;
}

bool strictlyBetween(double v, double a, double b) {
    return a < b ? (v > a && v < b) : (v > b && v < a);
}

}  // namespace

Bat::Bat() {
    m_originType = CENTER_ORIGIN;
    m_loopAction = true;
    sm_sfx_timer = -1;
}

void Bat::levelObjectCreated() {
    Game::s_batContainer.push_back(std::static_pointer_cast<Bat>(shared_from_this()));
}

void Bat::setBatType(std::uint32_t type) {
    m_batType = type;
    // A file that names the kind twice keeps only the last art.
    if (m_resource) {
        if (m_resource->parent() == this) removeChild(m_resource.get());
        m_resource.reset();
    }
    m_resource = platform::ArtLibrary::makeSymbol(type == TYPE_BAT ? ART_BAT : ART_BIGBAT);
    m_lastActionLabel.clear();
    addResource();
}

void Bat::objectComplete() {
    Actor::objectComplete();
    switch (m_batType) {
        case TYPE_BAT:
            m_boundingBox.offsetX = SMALL_BAT_OFFSET;
            m_boundingBox.offsetY = SMALL_BAT_OFFSET;
            break;
        case TYPE_BIGBAT:
            // The wings reach past the body that can touch the robot.
            m_boundingBox.offsetX = BIG_BAT_X_OFFSET / 2;
            m_boundingBox.offsetY = BIG_BAT_Y_OFFSET;
            m_boundingBox.width += BIG_BAT_X_OFFSET;
            break;
        default:
            m_boundingBox.offsetX = 0;
            m_boundingBox.offsetY = 0;
            break;
    }
}

void Bat::collideWith(Actor& other) {
    if (other.isPlayer()) {
        auto& robot = static_cast<Player&>(other);
        if (robot.isPlayerDead()) return;
        if (robot.isBoosting() && m_batType == TYPE_BAT) {
            // A small bat is knocked into a spin; the robot flies on.
            m_stunned = true;
            return;
        }
        if (Game::s_pWarningBox) Game::s_pWarningBox->showBox(GameStrings::lookup(GameStringLabels::DIE_BAT));
        return;
    }
    if (auto* cube = dynamic_cast<Glucose*>(&other)) {
        m_isAtGlucose = true;
        cube->triggerDeath();
    }
}

void Bat::reset() {
    m_stunned = false;
    // Back at its post the bat hangs upright, so a later spin is a full turn.
    if (m_resource) m_resource->setRotation(0);
    // The reset runs inside the robot's update: a bat already updated in that
    // frame would otherwise move on with its chase speed and leave its post.
    // Its next update works the speed out afresh.
    m_velX = 0;
    m_velY = 0;
    Actor::reset();
}

void Bat::update(double dt) {
    (void)dt;
    spin();

    m_isAtGlucose = false;
    std::shared_ptr<Glucose> target;
    double targetDistance = 0;
    const double batX = worldCenterX();
    const double batY = worldCenterY();
    for (const auto& cube : Game::s_glucoseContainer) {
        if (!cube || !cube->isEnabled() || !cube->isAtDestination()) continue;
        const double cubeX = cube->worldCenterX();
        const double cubeY = cube->worldCenterY();
        const double distance = std::hypot(cubeX - batX, cubeY - batY);
        if (target && distance >= targetDistance) continue;
        if (!isInLineOfSight(batX, batY, cubeX, cubeY)) continue;
        target = cube;
        targetDistance = distance;
        checkCollision(*cube);
    }

    if (target && targetDistance < RANGE_CUTOFF) {
        if (m_isAtGlucose) {
            m_velX = 0;
            m_velY = 0;
            return;
        }
        m_velX = towards(batX, target->worldCenterX(), BAT_SPEED);
        m_velY = towards(batY, target->worldCenterY(), BAT_SPEED);
    } else {
        m_velX = 0;
        m_velY = 0;
    }

    playSound();
}

void Bat::spin() {
    if (!m_stunned) return;
    // Without art there is nothing to turn, and nothing would ever read upright again.
    if (!m_resource) {
        m_stunned = false;
        return;
    }
    m_resource->setRotation(m_resource->rotation() + SPIN_STEP);
    if (m_resource->rotation() == 0) m_stunned = false;
}

void Bat::playSound() {
    if (sm_sfx_timer >= 0) --sm_sfx_timer;
    const auto& robot = Game::s_player;
    if (!robot) return;
    const double dx = static_cast<int>(robot->getX()) - static_cast<int>(getX());
    const double dy = static_cast<int>(robot->getY()) - static_cast<int>(getY());
    if (dx * dx + dy * dy >= SFX_RANGE_SQUARED) return;
    if (tessik::Audio::isSoundPlaying(Sfx::SFX_BATS.soundId) || sm_sfx_timer >= 0) return;
    tessik::Audio::playSound(Sfx::SFX_BATS.soundId);
    sm_sfx_timer = SFX_COOLDOWN;
}

bool Bat::isInLineOfSight(double x1, double y1, double x2, double y2) const {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0 && dy == 0) return true;
    double stepX = 0;
    double stepY = 0;
    const bool alongX = dx * dx > dy * dy;
    if (alongX) {
        const double m = dy / dx;
        stepX = PIXEL_INCREMENT - SLOPE_CORRECTION * m * m;
        if (dx < 0) stepX = -stepX;
        stepY = stepX * m;
    } else {
        const double m = dx / dy;
        stepY = PIXEL_INCREMENT - SLOPE_CORRECTION * m * m;
        if (dy < 0) stepY = -stepY;
        stepX = stepY * m;
    }
    double px = x1 + FIRST_SAMPLE_STEPS * stepX;
    double py = y1 + FIRST_SAMPLE_STEPS * stepY;
    while (alongX ? strictlyBetween(px, x1, x2) : strictlyBetween(py, y1, y2)) {
        if (tessik::PixelMap::isCollidingAt("COLLISION", static_cast<int>(px), static_cast<int>(py)))
            return false;
        px += stepX;
        py += stepY;
    }
    return true;
}

}  // namespace game
