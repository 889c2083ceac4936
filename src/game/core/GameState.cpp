/*
 * Numbers game states in order of construction.
 */
#include "game/core/GameState.hpp"

namespace game {

// First id is 0, then 1; resetIdCounter makes ids repeat.
GameState::GameState(std::string name) : m_id(ms_nextId++), m_name(std::move(name)) {}

}  // namespace game
