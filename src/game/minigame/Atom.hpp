#pragma once
// A freed atom of a molecule recipe: it floats in a box smaller than the
// field until the player drags it onto the template being built. Its element
// comes from its art. A drop fills the first fitting zone of the template,
// unless that zone still waits for the zone it is linked to.

#include <memory>
#include <string>
#include <vector>

#include "game/minigame/Entity.hpp"

namespace game {

class DropZone;

class Atom : public SynthesisParticle {
  public:
    static constexpr double ATOM_BOUND_LEFT = 100;
    static constexpr double ATOM_BOUND_RIGHT = 600;
    static constexpr double ATOM_BOUND_TOP = 100;
    static constexpr double ATOM_BOUND_BOTTOM = 500;

    Atom(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);
    static std::shared_ptr<Atom> create(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);

    // "C", "O" or "H" from the art's symbol; empty for any other art, which
    // then fits no zone and is never picked.
    std::string atomType;
    // An inactive atom cannot be picked and vanishes at its next bounce.
    bool isActive = true;
    bool isFloating = true;

    void onEnterFrame() override;
    // The stage-wide release that ends a drag.
    void dropAtom(platform::Event& e);

  private:
    // True when the atom went into a zone of the list.
    bool placeInZones(const std::vector<std::shared_ptr<DropZone>>& zones);
    void bounced();
};

}  // namespace game
