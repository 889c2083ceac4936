/*
 * Checks how game states are numbered and looked up, and how the running game records its moves
 * between them. The first test uses a bare StateManager, the second a started game. Ids come from
 * static counters, so both tests reset these before any state is created.
 */
#include <gtest/gtest.h>

#include "game/core/Game.hpp"
#include "game/core/StateManager.hpp"
#include "game/support/GameFixture.hpp"
#include "tessik/support/LogCapture.hpp"

namespace game::test {
namespace {

TEST(StateManagerTest, TheLabyrinthStateIsCreatedFirstAndAddedOnce) {
    GameState::resetIdCounter();
    StateManager::resetStatics();
    // The largest 32-bit value stands for "not created yet"; create() replaces it with the first
    // id, 0.
    EXPECT_EQ(StateManager::LABYRINTH_STATE_ID(), 4294967295u);
    auto manager = StateManager::create();
    EXPECT_EQ(StateManager::LABYRINTH_STATE_ID(), 0u);
    auto state = manager->getStateFromId(0);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getName(), "LabyrinthState");
    EXPECT_EQ(manager->getStateFromName("LabyrinthState"), state);
    // Adding the same state again must leave the count at one.
    manager->addGameState(state);
    EXPECT_EQ(manager->states().size(), 1u);
    EXPECT_FALSE(manager->getStateFromId(7));
    EXPECT_FALSE(manager->getStateFromName("Other"));
}

using GameStateChangeTest = GameFixture;

TEST_F(GameStateChangeTest, HistoryRecordsEveryEntryAndAnUnknownIdIsLogged) {
    GameState::resetIdCounter();
    StateManager::resetStatics();
    startGame();
    Game& g = *Global::game;
    EXPECT_EQ(g.stateHistory(), (std::vector<std::uint32_t>{0}));
    ASSERT_TRUE(g.currentState());
    EXPECT_EQ(g.currentState()->getID(), 0u);

    g.setGameState(0);  // the current state again: exit, enter, a second 0
    EXPECT_EQ(g.stateHistory(), (std::vector<std::uint32_t>{0, 0}));

    // Capturing starts only here, so the exact comparison sees just the refused change, which
    // leaves state and history alone.
    tessik::test::LogCapture log;
    const auto before = g.currentState();
    g.setGameState(7);
    EXPECT_EQ(log.lines(), (std::vector<tessik::test::LogLine>{{"Couldn't set gamestate to state with ID: 7", "Game"}}));
    EXPECT_EQ(g.currentState(), before);
    EXPECT_EQ(g.stateHistory().size(), 2u);
}

}  // namespace
}  // namespace game::test
