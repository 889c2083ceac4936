#pragma once
// A freed atom of a molecule recipe: it floats until the player drags it onto
// a template. Its element comes from its art. The floating box and the drop
// onto a template's zones are the recipes' part and complete this class.

#include <memory>
#include <string>

#include "game/minigame/Entity.hpp"

namespace game {

class Atom : public SynthesisParticle {
  public:
    Atom(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);
    static std::shared_ptr<Atom> create(MiniGame* miniGame, std::shared_ptr<platform::Clip> art);

    // "C", "O" or "H" from the art's symbol; empty for any other art.
    std::string atomType;
    bool isActive = true;
    bool isFloating = true;

    void onEnterFrame() override;
    // The stage-wide release that ends a drag.
    void dropAtom(platform::Event& e);
};

}  // namespace game
