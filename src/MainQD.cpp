#include "MainQD.hpp"

#include "app/Application.hpp"
#include "game/core/ApplicationSymbols.hpp"
#include "game/core/Game.hpp"
#include "game/cutscenes/CutsceneStrings.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Menu.hpp"
#include "game/newCore/Ui.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/BaseGame.hpp"

namespace game {

namespace {
constexpr const char* LOG_NAME = "MainQD";
constexpr const char* ART = ".art";
// Symbols named on the incomplete screen; the log has them all.
constexpr std::size_t MAX_NAMES_SHOWN = 8;

// The first `shown` names joined by commas, and how many more there are.
std::string joined(const std::vector<std::string>& names, std::size_t shown) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > shown) out += " and " + std::to_string(names.size() - shown) + " more";
    return out;
}
}  // namespace

std::shared_ptr<MainQD> MainQD::create(platform::Stage& stage) {
    auto entry = platform::make<MainQD>();
    stage.addChildAt(entry, 0);
    entry->begin();
    return entry;
}

void MainQD::begin() {
    if (isOnStage()) {
        init();
    } else {
        addEventListener(platform::EventType::AddedToStage, this, &MainQD::onAddedToStage);
    }
}

void MainQD::onAddedToStage(platform::Event&) {
    removeEventListener(platform::EventType::AddedToStage, this, &MainQD::onAddedToStage);
    init();
}

void MainQD::init() {
    if (m_hasStarted) return;
    m_hasStarted = true;
    Application::init(*stage());
    setup();
}

std::vector<MainQD::StartupResource> MainQD::startupResources() {
    return {
        {GameStrings::NAME_GAMESTRINGS, "data/m1a/levels/strings/GameStrings.csv", true},
        {CutsceneStrings::NAME_CUTSCENESTRINGS, "data/m1a/levels/strings/CutsceneStrings.csv", true},
        {Menu::NAME_START.data(), std::string("data/m1a/levels/objects/StartMenu") + ART, false},
        {Ui::NAME_UI.data(), std::string("data/m1a/levels/UI_") + ART, false},
        {Ui::NAME_HELP.data(), std::string("data/m1a/levels/objects/HelpScreens_") + ART, false},
        {Ui::NAME_PAUSE.data(), std::string("data/m1a/levels/objects/PauseMenu_") + ART, false},
        {Ui::NAME_LIT_PAUSE.data(), std::string("data/m1a/levels/objects/SynthPause") + ART, false},
    };
}

void MainQD::setup() {
    platform::Stage& theStage = *stage();
    tessik::BaseGame::init(std::static_pointer_cast<platform::Stage>(theStage.shared_from_this()));
    BaseGameLayers::create();
    tessik::BaseGame::addToLayer(Global::ui(), BaseGameLayers::NAME_UI);
    tessik::ResourceList list;
    for (const StartupResource& r : startupResources()) {
        list.push_back(std::make_shared<tessik::ResourceInfo>(
            r.name, r.url, std::nullopt,
            r.binary ? tessik::ResourceInfo::TYPE_BINARY : tessik::ResourceInfo::TYPE_DISPLAY));
    }
    Global::ui()->showLoadingScreen();
    std::weak_ptr<MainQD> self = std::static_pointer_cast<MainQD>(shared_from_this());
    Global::resourceManager().load(
        list,
        [self] {
            if (auto entry = self.lock()) entry->gameStart();
        },
        [] { Global::ui()->loadingScreen()->updateLoadingScreen(); });
}

void MainQD::gameStart() {
    Global::ui()->hideLoadingScreen();
    std::string missing;
    // Without the game's own symbols the map would have no icons and no selection
    // box: a library that did not load is as fatal as missing start-up art.
    if (!platform::ArtLibrary::applicationLibrary()) {
        missing = platform::APPLICATION_LIBRARY;
    } else if (const std::vector<std::string> lacking = ApplicationSymbols::missing(); !lacking.empty()) {
        // A library that loads but lacks symbols would open screens that stand
        // empty (a lock nothing closes): refused the same way, naming them.
        tessik::Tracer::traceLog(std::string(platform::APPLICATION_LIBRARY) + " lacks " +
                                     std::to_string(lacking.size()) +
                                     " symbols: " + joined(lacking, lacking.size()),
                                 LOG_NAME);
        missing = std::string(platform::APPLICATION_LIBRARY) + " (without " +
                  joined(lacking, MAX_NAMES_SHOWN) + ")";
    }
    for (const StartupResource& r : startupResources()) {
        if (Global::resourceManager().getResource(r.name).empty()) missing += (missing.empty() ? "" : ", ") + r.url;
    }
    if (!missing.empty()) {
        // Without its start-up art the controller cannot be built; say what is missing instead.
        tessik::Tracer::traceLog("Start-up resources failed to load: " + missing, LOG_NAME);
        // On black: the stage itself is white, and so is the text.
        graphics().clear();
        graphics().beginFill(0x000000, 1);
        graphics().drawRect(0, 0, platform::STAGE_WIDTH, platform::STAGE_HEIGHT);
        graphics().endFill();
        auto message = platform::make<platform::TextField>();
        message->setTextColor(0xFFFFFF);
        // A list of missing symbols runs over more than one line.
        message->setWordWrap(true);
        message->setMultiline(true);
        message->setWidth(1000);
        message->setHeight(200);
        message->setPosition(12, 12);
        message->setText("data folder incomplete: " + missing);
        addChild(message);
        return;
    }
    Global::game = Game::create(*stage());
}

void MainQD::shutdown() {
    if (Global::game) Global::game->removeFromParent();
    Global::reset();
    Game::resetStatics();
    Actor::clearRegistries();
    GameStrings::reset();
    CutsceneStrings::reset();
    tessik::BaseGame::reset();
}

}  // namespace game
