#pragma once
// One slot of a template: a named child clip of the template's art (frame 1
// the empty slot, frame 2 the slot holding its atom). It is never displayed
// itself; it only wraps the clip. A linked zone must be filled first.

#include <memory>
#include <string>

#include "game/minigame/Entity.hpp"

namespace game {

class DropZone : public Entity {
  public:
    DropZone(std::shared_ptr<platform::Clip> clip, std::string accepted,
             std::shared_ptr<DropZone> linked = nullptr);

    std::string acceptedAtom;
    // False once an atom fills it; a zone never opens again.
    bool isOpen = true;
    std::shared_ptr<DropZone> linkedZone;

    void showAsset();
    void hideAsset();
};

}  // namespace game
