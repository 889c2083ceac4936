/*
 * Builds the game's states through create, init and createStates, then serves them from one list
 * by id or name, while the labyrinth state's id also sits in a static that outlives the manager.
 */
#include "game/core/StateManager.hpp"

#include <algorithm>

#include "game/labyrinth/LabyrinthState.hpp"

namespace game {

std::unique_ptr<StateManager> StateManager::create() {
    auto manager = std::make_unique<StateManager>();
    manager->init();
    return manager;
}

void StateManager::init() {
    m_pGameStates.clear();
    createStates();
}

void StateManager::createStates() {
    auto labyrinth = GameState::create<LabyrinthState>();
    addGameState(labyrinth);
    ms_labyrinthStateId = labyrinth->getID();
}

// A null or already listed state is dropped silently. The check compares pointers, so two states
// with the same id can both enter, and the first one wins look-ups.
void StateManager::addGameState(const std::shared_ptr<GameState>& state) {
    if (!state) return;
    if (std::find(m_pGameStates.begin(), m_pGameStates.end(), state) != m_pGameStates.end()) return;
    m_pGameStates.push_back(state);
}

std::shared_ptr<GameState> StateManager::getStateFromId(std::uint32_t id) const {
    for (const auto& s : m_pGameStates)
        if (s->getID() == id) return s;
    return nullptr;
}

std::shared_ptr<GameState> StateManager::getStateFromName(std::string_view name) const {
    for (const auto& s : m_pGameStates)
        if (s->getName() == name) return s;
    return nullptr;
}

void StateManager::dispose() { m_pGameStates.clear(); }

}  // namespace game
