/*
 * Owns a list of actors from enter to exit, updates its entries with a zero time step, and
 * disposes them before the list is freed.
 */
#include "game/labyrinth/LabyrinthState.hpp"

#include "game/core/Game.hpp"
#include "game/labyrinth/Player.hpp"

namespace game {

void LabyrinthState::enter() { m_pObjects = std::make_unique<std::vector<ActorPtr>>(); }

void LabyrinthState::exit() {
    if (m_pObjects) {
        for (ActorPtr& object : *m_pObjects) {
            if (object) object->dispose();
            object.reset();
        }
    }
    if (Game::s_player) Game::s_player->removeButtonEvents();
    m_pObjects.reset();
}

void LabyrinthState::update() {
    // There is no list before enter or after exit.
    if (!m_pObjects) return;
    for (const ActorPtr& object : *m_pObjects)
        if (object) object->doUpdate(0);
}

}  // namespace game
