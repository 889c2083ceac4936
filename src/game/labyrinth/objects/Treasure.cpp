/*
 * Sets up a still decoration whose box offsets are fixed constants rather than measured from the
 * art, and mirrors that art with a negative horizontal scale.
 */
#include "game/labyrinth/objects/Treasure.hpp"

#include <string>

#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game {

Treasure::Treasure() {
    // Decorations neither move nor meet anything; they still join the cull.
    m_objectListFlags.resetFlags(ObjectType_Movable | ObjectType_Collidable);
    m_action = "Idle";
    m_loopAction = false;
    m_resource = platform::ArtLibrary::makeSymbol(SYMBOL);
    if (!m_resource) tessik::Tracer::traceLog(std::string("No art ") + SYMBOL, LOG_NAME);
    m_boundingBox.offsetX = BOX_OFFSET_X;
    m_boundingBox.offsetY = BOX_OFFSET_Y;
    addResource();
}

void Treasure::setHorzFlip(bool flip) {
    m_horzFlip = flip;
    // The mirroring acts on the art made in the constructor; without art only the flag is kept.
    if (flip && m_resource) m_resource->setScaleX(-1);
}

}  // namespace game
