#pragma once
// Creates the game states and finds them by id or name.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/GameState.hpp"
#include "tessik/utils/IDisposable.hpp"

namespace game {

class StateManager : public tessik::IDisposable {
public:
    // Constructs and runs init (the two steps of the state framework).
    static std::unique_ptr<StateManager> create();
    StateManager() = default;
    ~StateManager() override = default;

    virtual void init();
    void addGameState(const std::shared_ptr<GameState>& state);
    std::shared_ptr<GameState> getStateFromId(std::uint32_t id) const;
    std::shared_ptr<GameState> getStateFromName(std::string_view name) const;
    const std::vector<std::shared_ptr<GameState>>& states() const { return m_pGameStates; }
    void dispose() override;

    static std::uint32_t LABYRINTH_STATE_ID() { return ms_labyrinthStateId; }
    static void resetStatics() { ms_labyrinthStateId = GameState::INVALID_GAMESTATE_ID; }

protected:
    virtual void createStates();

private:
    std::vector<std::shared_ptr<GameState>> m_pGameStates;
    static inline std::uint32_t ms_labyrinthStateId = GameState::INVALID_GAMESTATE_ID;
};

}  // namespace game
