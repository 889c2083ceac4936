#include "game/labyrinth/objects/Vent.hpp"

#include <string>

#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game {

Vent::Vent() {
    // Decorations neither move nor meet anything; they still join the cull.
    m_objectListFlags.resetFlags(ObjectType_Movable | ObjectType_Collidable);
}

void Vent::setIsVertical(bool vertical) {
    m_isVertical = vertical;
    const char* symbol = vertical ? SYMBOL_VERTICAL : SYMBOL_HORIZONTAL;
    std::shared_ptr<platform::Clip> art = platform::ArtLibrary::makeSymbol(symbol);
    if (!art) {
        tessik::Tracer::traceLog(std::string("No art ") + symbol, LOG_NAME);
        return;
    }
    // A second value replaces the art rather than stacking a second one.
    if (m_resource) m_resource->removeFromParent();
    m_resource = std::move(art);
    m_lastActionLabel.clear();
    addResource();
}

}  // namespace game
