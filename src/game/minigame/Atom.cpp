/*
 * Moves a freed atom inside its box and settles what happens when the player lets go of it. The
 * element is read from the art once, at construction, and later selects the template zones a drop
 * may fill. A drop that fits closes its zone, hands the atom to the template and may push the game
 * to its next state; any other drop lets the atom float on with its old velocity.
 */
#include "game/minigame/Atom.hpp"

#include "game/labyrinth/Sfx.hpp"
#include "game/minigame/DropZone.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/Template.hpp"
#include "platform/display/Stage.hpp"
#include "tessik/media/Audio.hpp"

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
    // A dragged atom keeps its step registered; this flag alone stops the step from pulling it
    // away from the pointer.
    if (!isFloating) return;
    SynthesisParticle::onEnterFrame();
    setRotation(rotation() + 1);
    bool bounce = false;
    // The position is set back as well as the velocity turned: at x 603 with dx 5 the atom goes to
    // 600 with dx -5.
    if (x() > ATOM_BOUND_RIGHT) {
        dx = -dx;
        setX(ATOM_BOUND_RIGHT);
        bounce = true;
    } else if (x() < ATOM_BOUND_LEFT) {
        dx = -dx;
        setX(ATOM_BOUND_LEFT);
        bounce = true;
    }
    if (y() > ATOM_BOUND_BOTTOM) {
        dy = -dy;
        setY(ATOM_BOUND_BOTTOM);
        bounce = true;
    } else if (y() < ATOM_BOUND_TOP) {
        dy = -dy;
        setY(ATOM_BOUND_TOP);
        bounce = true;
    }
    if (bounce) bounced();
}

void Atom::bounced() {
    // A discarded atom is gone at the box's edge.
    if (isActive) return;
    if (m_asset) m_asset->setVisible(false);
    isFloating = false;
    unregisterStep();
}

void Atom::dropAtom(platform::Event&) {
    // Keeps the atom alive should the drop end the game that holds it.
    const auto self = shared_from_this();
    // Fetched before the drop is handled, since a placed atom may leave the display list and the
    // listener must still come off this stage.
    platform::Stage* s = stage();
    stopDrag();
    Template* target = m_miniGame ? m_miniGame->currentTemplate.get() : nullptr;
    isFloating = true;
    if (target) {
        // Hydrogen is the fallback for all other types, so the empty type is ruled out before the
        // zones are used.
        const auto& zones = atomType == CARBON   ? target->carbonZones()
                            : atomType == OXYGEN ? target->oxygenZones()
                                                 : target->hydrogenZones();
        if (!atomType.empty() && placeInZones(zones)) {
            tessik::Audio::playSound(Sfx::SFX_PHOTO_PLACE.soundId);
            if (target->checkIfFull() && m_miniGame) m_miniGame->gotoNextState();
        }
    }
    if (s) s->removeEventListener(platform::EventType::MouseUp, this, &Atom::dropAtom);
}

bool Atom::placeInZones(const std::vector<std::shared_ptr<DropZone>>& zones) {
    Template* target = m_miniGame->currentTemplate.get();
    for (const auto& zone : zones) {
        if (!zone->isOpen || zone->acceptedAtom != atomType || !zone->asset() || !hitTestObject(*zone->asset()))
            continue;
        // The first fitting zone decides, also when it still waits for its link.
        if (zone->linkedZone && zone->linkedZone->isOpen) return false;
        zone->isOpen = false;
        target->addAtom(*this, *zone);
        // The last carbon moves the game from the carbon state to the atom state while the
        // template still has open zones.
        if (atomType == CARBON && target->carbonChainComplete()) m_miniGame->gotoNextState();
        return true;
    }
    return false;
}

}  // namespace game
