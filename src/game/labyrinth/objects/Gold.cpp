#include "game/labyrinth/objects/Gold.hpp"

#include <string>

#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

Gold::Gold() {
    m_objectListFlags.resetFlags(ObjectType_Movable);
}

void Gold::setValue(std::int32_t value) {
    m_value = value;
    const bool pile = value == TYPE_GOLDPILE;
    const char* symbol = pile ? SYMBOL_GOLDPILE : SYMBOL_GOLD;
    std::shared_ptr<platform::Clip> art = platform::ArtLibrary::makeSymbol(symbol);
    if (!art) {
        tessik::Tracer::traceLog(std::string("No gold art ") + symbol, LOG_NAME);
        return;
    }
    // A second value replaces the art rather than stacking a second one.
    if (m_resource) m_resource->removeFromParent();
    m_resource = std::move(art);
    m_lastActionLabel.clear();
    m_boundingBox.offsetX = pile ? GOLDPILE_OFFSET_X : GOLD_OFFSET_X;
    m_boundingBox.offsetY = pile ? GOLDPILE_OFFSET_Y : GOLD_OFFSET_Y;
    addResource();
}

void Gold::collideWith(Actor& other) {
    // A piece shares up to four cells with the robot: only the first meeting counts.
    if (!m_isActive || !other.isPlayer()) return;
    disable();
    setVisible(false);
    tessik::Audio::playSound(Sfx::SFX_GOLD.soundId);
    static_cast<Player&>(other).incGold(m_value);
}

void Gold::reset() {
    Actor::reset();
    if (!m_isActive) activate();
}

void Gold::setVisible(bool v) {
    Actor::setVisible(v && m_isActive);
}

}  // namespace game
