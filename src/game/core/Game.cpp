#include "game/core/Game.hpp"

#include "game/core/MapParser.hpp"
#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/core/RendererController.hpp"
#include "game/core/StateManager.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/cutscenes/CutsceneLoader.hpp"
#include "game/cutscenes/CutsceneStrings.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/enemies/Bat.hpp"
#include "game/labyrinth/enemies/Vampire.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/labyrinth/objects/Switch.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "game/labyrinth/objects/VampPatrolPoint.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/labyrinth/ui/Minimap.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/labyrinth/ui/menus/HelpScreen.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "game/literacy/LiteracyScript.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/Graphics.hpp"
#include "platform/Runtime.hpp"
#include "platform/Stage.hpp"
#include "platform/TextField.hpp"
#include "tessik/content/elements/LevelVector.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/display/Camera2D.hpp"
#include "tessik/display/DisplayUtils.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

int Game::s_currentLevel = 0;
std::shared_ptr<Player> Game::s_player;
std::shared_ptr<tessik::Camera2D> Game::s_camera;
std::shared_ptr<SynthesisGame> Game::s_pSynthesisGame;
std::shared_ptr<LiteracyGame> Game::s_pLiteracyGame;
std::shared_ptr<LiteracyScript> Game::s_pLiteracyScript;
std::shared_ptr<PauseMenu> Game::s_pPauseMenu;
std::shared_ptr<PauseMenu> Game::s_pSynthPauseMenu;
std::shared_ptr<HelpScreen> Game::s_pHelpScreen;
std::shared_ptr<WarningBox> Game::s_pWarningBox;
std::shared_ptr<Minimap> Game::s_pMinimap;
std::vector<std::shared_ptr<tessik::LevelVector>> Game::s_vectorMapAr;
std::vector<std::shared_ptr<TearGas>> Game::s_tearGasContainer;
std::vector<std::shared_ptr<Glucose>> Game::s_glucoseContainer;
std::vector<std::shared_ptr<Bat>> Game::s_batContainer;
std::vector<std::shared_ptr<Vampire>> Game::s_vampireContainer;
std::vector<std::shared_ptr<LightBeam>> Game::s_lightShaftContainer;
std::vector<std::shared_ptr<Switch>> Game::s_switchContainer;
std::vector<std::shared_ptr<LevelIcon>> Game::s_levelIcons;
std::shared_ptr<platform::Container> Game::s_uiWindowTop;
std::shared_ptr<platform::Container> Game::s_uiWindowRight;
std::shared_ptr<platform::Container> Game::s_uiWindowLeft;
bool Game::MOUSE_PRESSED = false;
int Game::s_bgSoundId = tessik::Audio::INVALID_CHANNEL_ID;

namespace {
constexpr int NUM_POOLED_PROJECTILES = 5;
constexpr double CULL_PERIOD_MS = 135;
constexpr std::uint32_t FADER_WIDTH = 700;
constexpr std::uint32_t FADER_HEIGHT = 600;
}  // namespace

void Game::resetStatics() {
    s_currentLevel = 0;
    s_player.reset();
    s_camera.reset();
    s_pSynthesisGame.reset();
    s_pLiteracyGame.reset();
    s_pLiteracyScript.reset();
    s_pPauseMenu.reset();
    s_pSynthPauseMenu.reset();
    s_pHelpScreen.reset();
    s_pWarningBox.reset();
    s_pMinimap.reset();
    s_vectorMapAr.clear();
    s_tearGasContainer.clear();
    s_glucoseContainer.clear();
    s_batContainer.clear();
    s_vampireContainer.clear();
    s_lightShaftContainer.clear();
    s_switchContainer.clear();
    s_levelIcons.clear();
    s_uiWindowTop.reset();
    s_uiWindowRight.reset();
    s_uiWindowLeft.reset();
    MOUSE_PRESSED = false;
    s_bgSoundId = tessik::Audio::INVALID_CHANNEL_ID;
}

std::shared_ptr<Game> Game::create(platform::Stage& stage) {
    auto game = std::make_shared<Game>(stage);
    game->finishInit();
    return game;
}

Game::Game(platform::Stage& stage)
    : m_stage(std::static_pointer_cast<platform::Stage>(stage.shared_from_this())), m_fontList(false) {
    stage.addEventListener(platform::EventType::MouseDown, platform::ListenerKey::of(this, &Game::onStageMouseDown),
                           [this](platform::Event& e) { onStageMouseDown(e); });
    stage.addEventListener(platform::EventType::MouseUp, platform::ListenerKey::of(this, &Game::onStageMouseUp),
                           [this](platform::Event& e) { onStageMouseUp(e); });

    // 1-2
    tessik::Audio::init();
    m_backgroundColor = platform::make<platform::Container>();
    m_gameDisplay = platform::make<platform::Container>();
    // 3-5
    s_currentLevel = 0;
    m_cutsceneData = std::make_shared<CutsceneData>();
    // 6-7
    m_gameWindow = platform::make<platform::Container>();
    m_uiWindow = platform::make<platform::Container>();
    m_minigameWindow = platform::make<platform::Container>();
    m_cutsceneWindow = platform::make<platform::Container>();
    m_levelFader = platform::make<platform::Container>();
    s_uiWindowTop = platform::make<platform::Container>();
    s_uiWindowRight = platform::make<platform::Container>();
    s_uiWindowLeft = platform::make<platform::Container>();
    // 8-10
    s_vectorMapAr.clear();
    s_tearGasContainer.clear();
    s_glucoseContainer.clear();
    for (int i = 0; i < NUM_POOLED_PROJECTILES; ++i) s_tearGasContainer.push_back(std::make_shared<TearGas>());
    for (int i = 0; i < NUM_POOLED_PROJECTILES; ++i) s_glucoseContainer.push_back(std::make_shared<Glucose>());
    s_batContainer.clear();
    s_vampireContainer.clear();
    s_lightShaftContainer.clear();
    s_switchContainer.clear();
    // 11-13
    m_collisionGrid = std::make_unique<QuarnelDovetCollisionGrid>(static_cast<int>(LEVEL_PIXEL_WIDTH),
                                                                  static_cast<int>(LEVEL_PIXEL_HEIGHT), 320, 240);
    s_levelIcons.clear();
    patrolPoints.clear();
    // 14: the manager creates the labyrinth state.
    m_stateHistory.clear();
    m_stateManager = StateManager::create();
    // 15: level objects look texts up while they are built, so both tables come first.
    GameStrings::init();
    CutsceneStrings::init();
    // 16-17
    m_startMenu = platform::make<StartMenu>(*this);
    m_credits = platform::make<Credits>(*this);
    m_userInterface = platform::make<UserInterface>(*this);
    m_uiWindow->addChild(m_userInterface);
    // 18-19
    m_levelSelectBox = platform::make<LevelSelectBox>();
    tessik::BaseGame::addToLayer(m_levelSelectBox, BaseGameLayers::NAME_PRIMARY);
    s_pWarningBox = platform::make<WarningBox>();
    // 20-21
    // Not yet shared while it is being built: the destructor unsubscribes instead.
    platform::Runtime::current().subscribeTick(platform::ListenerKey::of(this, &Game::update), [this] { update(); });
    initStates();
    // 22-24
    m_loaderText = platform::make<platform::TextField>();
    numLevels = 1;
    Sfx::loadPersistentSfx();
    // 25-27
    s_pMinimap = platform::make<Minimap>();
    s_pSynthesisGame = platform::make<SynthesisGame>();
    m_levelStartTime = 0;
    m_levelStopTime = 0;
    s_pLiteracyScript = std::make_shared<LiteracyScript>();
    // 28-29
    s_pPauseMenu = PauseMenu::create(*this, PauseMenu::TYPE_PAUSE);
    s_pSynthPauseMenu = PauseMenu::create(*this, PauseMenu::TYPE_LIT_PAUSE);
    s_pHelpScreen = platform::make<HelpScreen>();
    m_uiWindow->addChild(s_pHelpScreen);
    // 30-31
    m_renderer = std::make_unique<RendererController>(CULL_PERIOD_MS, platform::Rect{VIEW_X, VIEW_Y, VIEW_W, VIEW_H});
    m_mapParser = std::make_unique<MapParser>(*this);
    // 32: finishInit runs once the controller is shared (create() calls it).
}

Game::~Game() {
    if (const auto stage = m_stage.lock()) {
        stage->removeEventListener(platform::EventType::MouseDown, platform::ListenerKey::of(this, &Game::onStageMouseDown));
        stage->removeEventListener(platform::EventType::MouseUp, platform::ListenerKey::of(this, &Game::onStageMouseUp));
    }
    if (platform::Runtime* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(this, &Game::update);
}

void Game::finishInit() {
    if (m_isInitialised) return;
    getStageRef().addChild(shared_from_this());
    tessik::BaseGame::addToLayer(m_backgroundColor, BaseGameLayers::NAME_BACKGROUND_COLOR);
    tessik::DisplayUtils::changeBackgroundColor(m_backgroundColor, 0x000000);
    for (const auto& window : {m_gameWindow, s_uiWindowTop, s_uiWindowRight, s_uiWindowLeft, m_uiWindow, m_cutsceneWindow})
        addChild(window);
    m_gameWindow->setPosition(GAME_WINDOW_OFFSET_X, GAME_WINDOW_OFFSET_Y);
    for (std::string_view name : {BaseGameLayers::NAME_BACKGROUND, BaseGameLayers::NAME_PRIMARY,
                                  BaseGameLayers::NAME_PLAYER, BaseGameLayers::NAME_UI, BaseGameLayers::NAME_DEBUG}) {
        if (auto layer = tessik::BaseGame::getLayer(name)) m_gameDisplay->addChild(layer);
    }
    m_gameWindow->addChild(m_gameDisplay);
    m_gameWindow->addChild(m_minigameWindow);
    m_uiWindow->setX(0);
    s_uiWindowTop->setX(324);
    s_uiWindowRight->setX(1394);
    s_uiWindowLeft->setX(324);
    // The fader starts opaque: the game display is black until a level file is built.
    m_levelFader->graphics().clear();
    m_levelFader->graphics().beginFill(0x000000, 1);
    m_levelFader->graphics().drawRect(0, 0, FADER_WIDTH, FADER_HEIGHT);
    m_levelFader->graphics().endFill();
    m_loaderText->setTextColor(0xFFFFFF);
    m_loaderText->setWidth(200);
    m_loaderText->setHeight(200);
    m_loaderText->setPosition(300, 280);
    m_loaderText->setSelectable(false);
    m_levelFader->addChild(m_loaderText);
    tessik::BaseGame::addToLayer(m_levelFader, BaseGameLayers::NAME_DEBUG);
    getStageRef().setFocus(shared_from_this());
    m_isInitialised = true;
    getStageRef().addChild(m_startMenu);
    getStageRef().addChild(m_credits);
    m_startMenu->showMenu();
    CutsceneLoader loader;
}

void Game::playBackgroundMusic(int soundId, unsigned loops) {
    s_bgSoundId = tessik::Audio::playSound(soundId, loops, tessik::Audio::VOLUME_NORMAL);
}

void Game::startGame() {
    if (m_userInterface) m_userInterface->setVisible(true);
    getStageRef().setFocus(shared_from_this());
    const std::uint32_t highest = Global::currentProfile ? Global::currentProfile->highestLevel : 0;
    numLevels = highest != 0 ? static_cast<int>(highest) : 1;
    loadLevel(0);
}

void Game::returnToTitleScreen() {
    unloadLevel();
    if (m_userInterface) m_userInterface->setVisible(false);
    tessik::Audio::stopAllSounds();
    getStageRef().addChild(m_startMenu);
    getStageRef().addChild(m_credits);
    m_startMenu->showMenu();
}

void Game::fadeScreen(std::string_view mode) {
    if (!Global::game || !Global::game->m_levelFader) return;
    if (mode == "Out") {
        Global::game->m_levelFader->setAlpha(1);
    } else if (mode == "In") {
        Global::game->m_levelFader->setAlpha(0);
    }
}

void Game::setGameState(std::uint32_t id) {
    std::shared_ptr<GameState> next = m_stateManager->getStateFromId(id);
    if (!next) {
        tessik::Tracer::traceLog("Couldn't set gamestate to state with ID: " + std::to_string(id), LOG_NAME);
        return;
    }
    if (m_currentState) m_currentState->exit();
    m_currentState = next;
    m_stateHistory.push_back(id);
    m_currentState->enter();
}

void Game::initStates() { setGameState(StateManager::LABYRINTH_STATE_ID()); }

void Game::update() {}

void Game::setPlayer(const std::shared_ptr<Player>& player) { s_player = player; }

void Game::loadLevel(int level) { s_currentLevel = level; }

void Game::unloadLevel() {}

void Game::onStageMouseDown(platform::Event&) {
    MOUSE_PRESSED = true;
    if (s_player) s_player->startMovement();
}

void Game::onStageMouseUp(platform::Event&) {
    MOUSE_PRESSED = false;
    if (s_player && !s_player->isPlayerDead()) s_player->endMovement();
}

// --- needed by screens ---
void Game::pauseBackgroundGame() {
    m_isPaused = true;
    if (s_player) s_player->stopRespTimer();
}

void Game::unpauseBackgroundGame() {
    m_isPaused = false;
}

void Game::returnToLevelSelect(bool completed) {
    (void)completed;
    tessik::Audio::stopAllSounds();
    playBackgroundMusic(Sfx::SFX_FROST_WALTZ.soundId, tessik::Audio::MAX_LOOPS);
    unloadLevel();
    loadLevel(0);
}

// --- needed by [hud] ---
void Game::unlockLevels(int level) { numLevels = level < 1 ? 1 : level > 20 ? 20 : level; }

}  // namespace game
