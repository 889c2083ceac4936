#include "game/core/MapParser.hpp"

#include <type_traits>
#include <variant>

#include "game/core/Game.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/enemies/Vampire.hpp"
#include "game/labyrinth/objects/VampPatrolPoint.hpp"
#include "game/labyrinth/objects/Vault.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/LevelInfo.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/content/GameFactory.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/display/TileMap.hpp"

namespace game {

void MapParser::loadLevelInfo(int level) {
    const std::uint32_t number = level < 0 ? 0u : static_cast<std::uint32_t>(level);
    const std::string url = LevelInfo::getLevelUrl(number);
    // The pictures that completeGeneration will ask for start decoding now, on
    // the frame of the request, so that they are done when the file's build
    // asks for them on the next: the main art (the first layer), the parallax
    // art (the second) and the collision bitmap.
    tessik::ResourceManager& resources = Global::resourceManager();
    const std::vector<std::string> layers = Global::gameFactory().layerPaths(url);
    for (std::size_t i = 0; i < layers.size() && i < 2; ++i)
        if (!layers[i].empty()) resources.prefetch(tessik::LevelBackground::withArtExtension(layers[i]));
    if (level > 0) resources.prefetch(LevelInfo::getCollisionUrl(number), tessik::ResourceInfo::TYPE_COLOURS);
    Global::gameFactory().generateLevelFromPlenk(url, &resources, false, [this] { completeGeneration(); });
}

std::shared_ptr<Vampire> MapParser::getVampByPatrolId(std::uint32_t id) {
    for (const auto& vampire : Game::s_vampireContainer)
        if (vampire && vampire->patrolId == id) return vampire;
    return nullptr;
}

void MapParser::completeGeneration() {
    // Completing the level's things is part of making the level from its file.
    const platform::LoadPhaseScope phase(platform::LoadPhase::Parse);
    Game::fadeScreen("In");
    tessik::ResourceList resources;

    // Every vampire gets its route before any actor is completed.
    for (const auto& point : m_game.patrolPoints) {
        if (!point) continue;
        if (auto vampire = getVampByPatrolId(static_cast<std::uint32_t>(point->patrolId)))
            vampire->addPatrolPoint(point);
    }
    m_game.patrolPoints.clear();

    const auto background = tessik::BaseGame::getLayer(BaseGameLayers::NAME_BACKGROUND);
    bool haveMain = false;
    bool haveParallax = false;
    // A copy: completing an actor may build more things (a vault builds its lock).
    const std::vector<tessik::LevelThing> things = Global::gameFactory().levelObjects();
    int robots = 0;
    int vaults = 0;
    for (const tessik::LevelThing& thing : things) {
        std::visit(
            [&](const auto& item) {
                using Item = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<Item, tessik::LevelObject>) {
                    const std::shared_ptr<Actor> actor = item.template as<Actor>();
                    if (!actor) return;  // the patrol points
                    robots += std::dynamic_pointer_cast<Player>(actor) != nullptr;
                    vaults += std::dynamic_pointer_cast<Vault>(actor) != nullptr;
                    Actor::ENTITIES.push_back(actor);
                    if (!actor->ignoresCamera()) Actor::CAMERA_LIST.push_back(m_game.cameraPositionOf(actor));
                    m_game.addActorToLists(actor);
                    actor->objectComplete();
                } else if constexpr (std::is_same_v<Item, std::shared_ptr<tessik::LevelBackground>>) {
                    if (!item) return;
                    item->setResourceExtension();
                    Actor::BACKGROUNDS.push_back(item);
                    // A layer whose path was refused has no art to ask for; the
                    // factory has said so.
                    const bool hasArt = !item->resourceUrl.empty();
                    if (!item->isParallax) {
                        Actor::CAMERA_LIST.push_back(item);
                        if (!haveMain && hasArt)
                            resources.push_back(std::make_shared<tessik::ResourceInfo>(
                                LevelInfo::NAME_BG, item->resourceUrl, std::nullopt,
                                tessik::ResourceInfo::TYPE_DISPLAY));
                        haveMain = true;
                    } else {
                        Actor::CAMERA_PLX.push_back(item);
                        // One parallax picture per level: later layers get none.
                        if (!haveParallax && hasArt)
                            resources.push_back(std::make_shared<tessik::ResourceInfo>(
                                LevelInfo::NAME_BG_PLX, item->resourceUrl, std::nullopt,
                                tessik::ResourceInfo::TYPE_DISPLAY));
                        haveParallax = true;
                    }
                    // Each later layer lies beneath the earlier ones.
                    if (background) background->addChildAt(item, 0);
                } else {
                    if (!item) return;
                    Actor::VECTORS.push_back(item);
                    Actor::CAMERA_LIST.push_back(item);
                }
            },
            thing);
    }

    // The level still plays as its file says; a maintainer learns why it cannot end
    // or why a robot stands still.
    if (Game::s_currentLevel > 0) {
        const std::string level = "level " + std::to_string(Game::s_currentLevel);
        if (vaults == 0 && robots > 0)
            tessik::Tracer::traceLog(level + " has no vault: it can never be finished", LOG_NAME);
        if (robots > 1)
            tessik::Tracer::traceLog(level + " has " + std::to_string(robots) +
                                         " robots: the last one drives, the others stand still",
                                     LOG_NAME);
    }

    if (Game::s_currentLevel > 0) {
        resources.push_back(std::make_shared<tessik::ResourceInfo>(
            LevelInfo::NAME_COLLISION,
            LevelInfo::getCollisionUrl(static_cast<std::uint32_t>(Game::s_currentLevel)), std::nullopt,
            tessik::ResourceInfo::TYPE_COLOURS));
    }
    Global::resourceManager().load(resources, [this] { addLevelBackgrounds(); });
}

void MapParser::addLevelBackgrounds() {
    tessik::ResourceManager& resources = Global::resourceManager();
    const platform::NodePtr main = resources.getResource(LevelInfo::NAME_BG).display;
    if (main && !Actor::BACKGROUNDS.empty() && Actor::BACKGROUNDS[0]) {
        Actor::BACKGROUNDS[0]->addChild(main);
        Global::tileMap = std::make_shared<tessik::TileMap>(TILE_SIZE, TILE_SIZE, main);
    } else {
        // Nothing to show, but the level still starts: its tile map is empty.
        tessik::Tracer::traceLog("The level's background art did not load; the level has no tiles", LOG_NAME);
        Global::tileMap = std::make_shared<tessik::TileMap>(TILE_SIZE, TILE_SIZE, nullptr);
    }
    if (Actor::BACKGROUNDS.size() >= 2 && Actor::BACKGROUNDS[1]) {
        if (const platform::NodePtr parallax = resources.getResource(LevelInfo::NAME_BG_PLX).display)
            Actor::BACKGROUNDS[1]->addChild(parallax);
        else
            tessik::Tracer::traceLog("The level's parallax art did not load", LOG_NAME);
    }
    // On the map nothing was loaded under this name: the last level's bitmap goes.
    tessik::PixelMap::addMap(LevelInfo::NAME_COLLISION,
                             std::dynamic_pointer_cast<platform::Bitmap>(
                                 resources.getResource(LevelInfo::NAME_COLLISION).display));

    tessik::ResourceList done = resources.getResourceInfoByPrefix(LevelInfo::NAME_BG);
    if (auto collision = resources.getResourceInfo(LevelInfo::NAME_COLLISION)) done.push_back(collision);
    if (!done.empty()) resources.unload(done);
    m_game.finishLoadingLevel();
}

}  // namespace game
