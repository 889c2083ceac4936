#include "game/labyrinth/objects/Torch.hpp"

#include <string>

#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game {

Torch::Torch() {
    // Decorations neither move nor meet anything; they still join the cull.
    m_objectListFlags.resetFlags(ObjectType_Movable | ObjectType_Collidable);
    m_resource = platform::ArtLibrary::makeSymbol(SYMBOL);
    if (!m_resource) {
        tessik::Tracer::traceLog(std::string("No art ") + SYMBOL, LOG_NAME);
        return;
    }
    // The box hangs from the torch's foot, centred on it.
    m_boundingBox.offsetX = -m_resource->width() / 2;
    m_boundingBox.offsetY = -m_resource->height();
    addResource();
}

}  // namespace game
