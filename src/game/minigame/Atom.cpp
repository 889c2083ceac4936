#include "game/minigame/Atom.hpp"

#include "platform/Stage.hpp"

namespace game {

namespace {
std::string typeOfArt(const platform::Clip* art) {
    if (!art) return {};
    const std::string& s = art->symbolName();
    if (s == "CGlow_Res") return Entity::CARBON;
    if (s == "OGlow_Res") return Entity::OXYGEN;
    if (s == "HGlow_Res") return Entity::HYDROGEN;
    return {};
}
}  // namespace

Atom::Atom(MiniGame* miniGame, std::shared_ptr<platform::Clip> art) {
    m_miniGame = miniGame;
    m_asset = std::move(art);
    atomType = typeOfArt(m_asset.get());
    init();
}

std::shared_ptr<Atom> Atom::create(MiniGame* miniGame, std::shared_ptr<platform::Clip> art) {
    return platform::make<Atom>(miniGame, std::move(art));
}

void Atom::onEnterFrame() {
    if (!isFloating) return;
    SynthesisParticle::onEnterFrame();
    setRotation(rotation() + 1);
}

void Atom::dropAtom(platform::Event&) {
    if (auto* s = stage()) s->removeEventListener(platform::EventType::MouseUp, this, &Atom::dropAtom);
    stopDrag();
    isFloating = true;
}

}  // namespace game
