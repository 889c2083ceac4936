#include "game/labyrinth/objects/Guano.hpp"

#include <string>

#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game {

Guano::Guano() {
    // Decorations neither move nor meet anything; they still join the cull.
    m_objectListFlags.resetFlags(ObjectType_Movable | ObjectType_Collidable);
    m_resource = platform::ArtLibrary::makeSymbol(SYMBOL);
    if (!m_resource) tessik::Tracer::traceLog(std::string("No art ") + SYMBOL, LOG_NAME);
    addResource();
}

}  // namespace game
