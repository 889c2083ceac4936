/*
 * Keeps a wall's barrier lines in step with whether it is broken. The constructor takes the art
 * style from the current level, setIsVertical() picks art and box offsets from it, and
 * initCollision() builds two lines from the resulting box and lists them in Game::s_vectorMapAr. A
 * boosting robot's contact takes them off that list, and reset() puts the same two back. The
 * orientation must therefore be set before initCollision() runs.
 */
#include "game/labyrinth/objects/FlimsyWall.hpp"

#include <algorithm>

#include "game/core/Game.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/newCore/LevelInfo.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/content/elements/LevelVector.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

std::uint32_t FlimsyWall::resourceTypeOf(int level) {
    return static_cast<std::uint32_t>(LevelInfo::artStyleOf(level));
}

const char* FlimsyWall::artOf(bool vertical, std::uint32_t resourceType) {
    // The castle has no walls of its own: lava art across, rock art upright.
    if (vertical) return resourceType == RESOURCE_LAVA ? ART_VERT_LAVA : ART_VERT_ROCK;
    return resourceType == RESOURCE_ROCK ? ART_HORZ_ROCK : ART_HORZ_LAVA;
}

// The style is read once, here, so Game::s_currentLevel must already name the wall's level.
FlimsyWall::FlimsyWall() : m_resourceType(resourceTypeOf(Game::s_currentLevel)) {
    // A wall stays where the file put it.
    m_objectListFlags.resetFlags(ObjectType_Movable);
    m_action = ACTION_IDLE;
    m_loopAction = false;
}

void FlimsyWall::setIsVertical(bool vertical) {
    m_isVertical = vertical;
    const char* symbol = artOf(vertical, m_resourceType);
    auto art = platform::ArtLibrary::makeSymbol(symbol);
    // On this path the new orientation is already stored, while the previous art and offsets stay.
    if (!art) {
        tessik::Tracer::traceLog(std::string("Missing art ") + symbol, LOG_NAME);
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

// An upright box spanning x = 100 to 130 with its bottom at 200 gets lines at x = 108 and 122,
// both reaching down to y = 220. The top is not moved.
void FlimsyWall::initCollision() {
    const double l = worldLeft(), r = worldRight(), t = worldTop(), b = worldBottom();
    if (m_isVertical) {
        m_firstSegment =
            tessik::LevelVector::segment(l + COLLISION_OFFSET, b + VERT_BOT_OFFSET, l + COLLISION_OFFSET, t,
                                         tessik::LevelVector::DIRECTION_RIGHT);
        m_secondSegment =
            tessik::LevelVector::segment(r - COLLISION_OFFSET, b + VERT_BOT_OFFSET, r - COLLISION_OFFSET, t,
                                         tessik::LevelVector::DIRECTION_LEFT);
    } else {
        m_firstSegment = tessik::LevelVector::segment(l, b - COLLISION_OFFSET, r, b - COLLISION_OFFSET,
                                                      tessik::LevelVector::DIRECTION_CEILING);
        m_secondSegment = tessik::LevelVector::segment(l, t + COLLISION_OFFSET, r, t + COLLISION_OFFSET,
                                                       tessik::LevelVector::DIRECTION_FLOOR);
    }
    addSegments();
}

void FlimsyWall::addSegments() {
    Game::s_vectorMapAr.push_back(m_firstSegment);
    Game::s_vectorMapAr.push_back(m_secondSegment);
}

void FlimsyWall::collideWith(Actor& other) {
    // The isPlayer() test has to precede the cast below, and the broken flag stops later contacts
    // from repeating the sound and the removal.
    if (m_isBroken || !other.isPlayer()) return;
    if (!static_cast<Player&>(other).isBoosting()) return;
    tessik::Audio::playSound(Sfx::SFX_FLIMSY_EXPLOSION.soundId);
    m_isBroken = true;
    m_action = ACTION_CRUMBLE;
    // The members keep their pointers after the removal, since reset() needs them to restore the
    // lines.
    Game::removeBarrier(m_firstSegment);
    Game::removeBarrier(m_secondSegment);
}

void FlimsyWall::reset() {
    // A standing wall still has its lines listed, so adding them again would duplicate them. The
    // null check covers a wall whose initCollision() has not run.
    if (m_isBroken && m_firstSegment) addSegments();
    m_action = ACTION_IDLE;
    m_isBroken = false;
    Actor::reset();
}

}  // namespace game
