#pragma once
// The game state the controller is in while the game runs. It is entered once
// and never left, so its object list stays empty: the labyrinth's frame work is
// the controller's own per-frame protocol.

#include <memory>
#include <vector>

#include "game/core/GameState.hpp"
#include "game/labyrinth/Actor.hpp"

namespace game {

class LabyrinthState : public GameState {
public:
    static constexpr const char* NAME = "LabyrinthState";
    LabyrinthState() : GameState(NAME) {}

    void init() override {}
    void enter() override;
    void exit() override;
    void update() override;

    std::vector<ActorPtr>* objects() { return m_pObjects.get(); }

private:
    std::unique_ptr<std::vector<ActorPtr>> m_pObjects;
};

}  // namespace game
