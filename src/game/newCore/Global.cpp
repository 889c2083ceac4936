/*
 * Holds the shared objects of a run. The three public pointers stay empty until someone assigns
 * them, while the services are built by their accessor on first use and kept until reset.
 */
#include "game/newCore/Global.hpp"

#include "game/core/Game.hpp"
#include "game/core/QDGameFactoryReferences.hpp"
#include "game/newCore/Metrics.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "game/newCore/Ui.hpp"
#include "tessik/content/GameFactory.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/display/TileMap.hpp"

namespace game {

std::shared_ptr<Game> Global::game;
std::shared_ptr<QuarnelGameSave> Global::currentProfile;
std::shared_ptr<tessik::TileMap> Global::tileMap;

namespace {
std::unique_ptr<tessik::ResourceManager> g_resourceManager;
std::unique_ptr<tessik::GameFactory> g_gameFactory;
std::shared_ptr<Ui> g_ui;
std::unique_ptr<Metrics> g_metrics;
}  // namespace

tessik::ResourceManager& Global::resourceManager() {
    if (!g_resourceManager) g_resourceManager = std::make_unique<tessik::ResourceManager>();
    return *g_resourceManager;
}

tessik::GameFactory& Global::gameFactory() {
    if (!g_gameFactory) {
        g_gameFactory = std::make_unique<tessik::GameFactory>();
        // Set while the factory is being made, so no caller gets one without its registry.
        g_gameFactory->setRegistry(&QDGameFactoryReferences::registry());
    }
    return *g_gameFactory;
}

const std::shared_ptr<Ui>& Global::ui() {
    if (!g_ui) g_ui = std::make_shared<Ui>();
    return g_ui;
}

Metrics& Global::metrics() {
    if (!g_metrics) g_metrics = std::make_unique<Metrics>();
    return *g_metrics;
}

// The game goes first, so that whatever its destruction runs still finds the services. References
// handed out earlier dangle afterwards, and the next accessor call builds a fresh service.
void Global::reset() {
    game.reset();
    currentProfile.reset();
    tileMap.reset();
    g_resourceManager.reset();
    g_gameFactory.reset();
    g_ui.reset();
    g_metrics.reset();
}

}  // namespace game
