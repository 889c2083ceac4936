#pragma once
// Plays a molecule recipe as a player would, through the pointer only: it
// shoots at the targets where they will be when the shot arrives, and drags
// each freed atom onto the zone it belongs in. Every step is a real press,
// move or release on the stage, one frame each.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "game/core/Game.hpp"
#include "game/minigame/Atom.hpp"
#include "game/minigame/DropZone.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/Template.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/Stage.hpp"

namespace game::testing {

class RecipeDriver {
  public:
    // Where the pointer goes: stage coordinates.
    using Input = std::function<void(platform::InputEvent::Kind, double stageX, double stageY)>;

    RecipeDriver(platform::Runtime& runtime, Input input) : m_runtime(runtime), m_input(std::move(input)) {}

    // A game's firing point, in the field.
    static platform::Point launcher(const MiniGame& game) {
        const double y = game.firingPoint() ? game.firingPoint()->y() : MiniGame::TOP_Y;
        return {MiniGame::CENTER_X + MiniGame::OFFSET_MINIGAME, y};
    }

    // The field point where a shot fired now meets the particle, from its drift.
    static platform::Point lead(const MiniGame& game, const SynthesisParticle& target) {
        const platform::Point from = launcher(game);
        double t = 0;
        platform::Point at{target.x(), target.y()};
        for (int i = 0; i < 6; ++i) {
            t = std::hypot(at.x - from.x, at.y - from.y) / MiniGame::PROJECTILE_SPEED + 2;
            at = {target.x() + target.dx * t, target.y() + target.dy * t};
        }
        return at;
    }

    // Fires one shot at the target's meeting point: a press and a release there.
    void shootAt(const MiniGame& game, const SynthesisParticle& target) {
        const platform::Point at = lead(game, target);
        fieldInput(platform::InputEvent::Kind::Down, at.x, at.y);
        fieldInput(platform::InputEvent::Kind::Up, at.x, at.y);
    }

    // Shoots until `done`, at the target `nextTarget` names each time, waiting
    // for the shot to land or leave. Gives up after `maxFrames`.
    bool shootUntil(const MiniGame& game, const std::function<const SynthesisParticle*()>& nextTarget,
                    const std::function<bool()>& done, int maxFrames = 3000) {
        const auto start = m_runtime.frameCount();
        const auto spent = [&] { return static_cast<int>(m_runtime.frameCount() - start); };
        while (!done() && spent() < maxFrames) {
            const SynthesisParticle* target = nextTarget();
            if (!target) {
                m_runtime.runFrame();
                continue;
            }
            shootAt(game, *target);
            for (int i = 0; i < 60 && !done() && inFlight(game) > 0; ++i) m_runtime.runFrame();
        }
        return done();
    }

    static int inFlight(const MiniGame& game) {
        int n = 0;
        for (const auto& p : game.projectiles()) n += p->visible() ? 1 : 0;
        return n;
    }

    // The zone an atom of this type goes into next: the first open one whose link is filled.
    static std::shared_ptr<DropZone> nextZone(const Template& t, const std::string& type) {
        const auto& zones = type == Entity::CARBON ? t.carbonZones()
                            : type == Entity::OXYGEN ? t.oxygenZones()
                                                      : t.hydrogenZones();
        for (const auto& z : zones)
            if (z->isOpen && (!z->linkedZone || !z->linkedZone->isOpen)) return z;
        return nullptr;
    }

    // Atoms the player can take now: floating, active, shown, of a type the
    // template still has a zone for.
    static std::vector<std::shared_ptr<Atom>> takeable(const MiniGame& game, bool carbon) {
        std::vector<std::shared_ptr<Atom>> out;
        for (const auto& p : game.activeParticles()) {
            auto atom = std::dynamic_pointer_cast<Atom>(p);
            if (!atom || !atom->isActive || !atom->isFloating || !atom->asset() || !atom->asset()->visible()) continue;
            if ((atom->atomType == Entity::CARBON) != carbon || atom->atomType.empty()) continue;
            // Inside the atoms' box, where a press can reach it whole.
            if (atom->x() <= Atom::ATOM_BOUND_LEFT || atom->x() >= Atom::ATOM_BOUND_RIGHT ||
                atom->y() <= Atom::ATOM_BOUND_TOP || atom->y() >= Atom::ATOM_BOUND_BOTTOM)
                continue;
            out.push_back(std::move(atom));
        }
        return out;
    }

    // The atom a press at this stage point takes: the rearmost fitting one under it.
    Atom* takenAt(const MiniGame& game, platform::Point p) {
        const bool carbon = game.currentState() == MiniGame::CARBON_CONSTRUCTION_STATE;
        for (const auto& node : m_runtime.stage().nodesUnderPoint(p.x, p.y)) {
            auto* art = node->parent();
            auto* atom = art ? dynamic_cast<Atom*>(art->parent()) : nullptr;
            if (!atom || !atom->isActive || !atom->asset() || !atom->asset()->visible()) continue;
            if ((atom->atomType == Entity::CARBON) == carbon && !atom->atomType.empty()) return atom;
        }
        return nullptr;
    }

    // Presses on an atom that has a zone to go to, at a point of it that no
    // other atom covers, drags it onto that zone and lets go. False when no
    // atom could be taken now.
    bool placeOne(MiniGame& game, bool carbon) {
        if (!game.currentTemplate) return false;
        for (const auto& atom : takeable(game, carbon)) {
            const auto zone = nextZone(*game.currentTemplate, atom->atomType);
            if (!zone) continue;
            const platform::Point centre = atom->localToGlobal({0, 0});
            const platform::Point tries[] = {{0, 0}, {0, 16}, {0, -16}, {16, 0}, {-16, 0}, {0, 23}, {0, -23}, {23, 0}, {-23, 0}};
            for (const auto& d : tries) {
                const platform::Point grab{centre.x + d.x, centre.y + d.y};
                if (takenAt(game, grab) != atom.get()) continue;
                stageInput(platform::InputEvent::Kind::Down, grab.x, grab.y);
                // The grab keeps its offset: the atom's centre lands where the zone's is.
                const platform::Point now = atom->localToGlobal({0, 0});
                const platform::Point offset{grab.x - now.x, grab.y - now.y};
                platform::Point target = zone->asset()->localToGlobal({0, 0});
                stageInput(platform::InputEvent::Kind::Move, target.x + offset.x, target.y + offset.y);
                target = zone->asset()->localToGlobal({0, 0});
                stageInput(platform::InputEvent::Kind::Up, target.x + offset.x, target.y + offset.y);
                return true;
            }
        }
        return false;
    }

    // Builds until the game leaves its construction states; false after `maxDrops`.
    bool build(MiniGame& game, int maxDrops = 80) {
        for (int i = 0; i < maxDrops; ++i) {
            const int state = game.currentState();
            if (state != MiniGame::CARBON_CONSTRUCTION_STATE && state != MiniGame::ATOM_CONSTRUCTION_STATE)
                return true;
            if (!placeOne(game, state == MiniGame::CARBON_CONSTRUCTION_STATE)) m_runtime.runFrame();
        }
        return false;
    }

  private:
    void fieldInput(platform::InputEvent::Kind kind, double x, double y) {
        stageInput(kind, x + Game::GAME_WINDOW_OFFSET_X, y + Game::GAME_WINDOW_OFFSET_Y);
    }
    void stageInput(platform::InputEvent::Kind kind, double x, double y) {
        m_input(kind, x, y);
        m_runtime.runFrame();
    }

    platform::Runtime& m_runtime;
    Input m_input;
};

}  // namespace game::testing
