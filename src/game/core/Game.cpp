/*
 * Controls the whole game: it owns the windows, the actor lists, the collision grid and the level
 * life cycle, and keeps the player, camera, pools and menus in statics that other classes reach.
 * create() constructs the object and then runs finishInit, which needs a shared owner, and ends on
 * the start menu. A level change runs unloadLevel and then loadLevel, and finishLoadingLevel
 * completes it; until then update() moves nothing. In play, update() runs the passes in the order
 * update, collision, movement, animation. Level 0 is the level-select map, where presses are
 * handled by handleMapPress, while in a level they steer the player.
 */
#include "game/core/Game.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/MapParser.hpp"
#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/core/RendererController.hpp"
#include "game/core/StateManager.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/cutscenes/CutsceneID.hpp"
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
#include "game/newCore/LevelInfo.hpp"
#include "game/newCore/Metrics.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "platform/runtime/Memory.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/GameFactory.hpp"
#include "tessik/content/elements/LevelBackground.hpp"
#include "tessik/content/elements/LevelVector.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/display/Camera2D.hpp"
#include "tessik/display/CameraBehavior.hpp"
#include "tessik/display/DisplayUtils.hpp"
#include "tessik/display/TileMap.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

// Zero stands for the level-select map, and levels count from 1. During a change it keeps the
// number of the level being left until loadLevel has chosen the cutscene, and unloadLevel depends
// on that too.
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
// Shared between the camera, which follows it, and cameraPositionOf, which returns this same
// object for the player.
std::shared_ptr<tessik::NodePosition> Game::s_playerPosition;

namespace {
constexpr int NUM_POOLED_PROJECTILES = 5;
constexpr std::uint32_t FADER_WIDTH = 700;
constexpr std::uint32_t FADER_HEIGHT = 600;
}  // namespace

// Removes by pointer identity, so a different vector with equal geometry stays. From the next
// checkWorldCollision on, the barrier no longer blocks the player. Null and unknown barriers leave
// the list as it was.
void Game::removeBarrier(const std::shared_ptr<tessik::LevelVector>& barrier) {
    if (!barrier) return;
    std::erase(s_vectorMapAr, barrier);
}

// The statics outlive a Game object, so they have to be emptied by hand before another one starts.
// The camera is disposed before its pointer is dropped. The projectile pools are left empty here,
// and the constructor fills them again.
void Game::resetStatics() {
    s_currentLevel = 0;
    s_player.reset();
    s_playerPosition.reset();
    if (s_camera) s_camera->dispose();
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

// Construction takes two steps because shared_from_this works only once a shared_ptr owns the
// object. finishInit adds the controller to the stage that way, which would throw if it were done
// inside the constructor.
std::shared_ptr<Game> Game::create(platform::Stage& stage) {
    auto game = std::make_shared<Game>(stage);
    game->finishInit();
    return game;
}

Game::Game(platform::Stage& stage)
    : m_stage(std::static_pointer_cast<platform::Stage>(stage.shared_from_this())), m_fontList(false) {
    // A lambda cannot be compared with another, so the listener is registered under a key made of
    // this object and the method. The destructor builds the same key to take it off again.
    stage.addEventListener(platform::EventType::MouseDown,
                           platform::ListenerKey::of(this, &Game::onStageMouseDown),
                           [this](platform::Event& e) { onStageMouseDown(e); });
    stage.addEventListener(platform::EventType::MouseUp,
                           platform::ListenerKey::of(this, &Game::onStageMouseUp),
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
    // The pools get their fixed five objects of each kind here and keep them from level to level:
    // cleanUpProjectiles retires them, and resetLists files them again after a level is taken
    // down.
    for (int i = 0; i < NUM_POOLED_PROJECTILES; ++i)
        s_tearGasContainer.push_back(std::make_shared<TearGas>());
    for (int i = 0; i < NUM_POOLED_PROJECTILES; ++i)
        s_glucoseContainer.push_back(std::make_shared<Glucose>());
    s_batContainer.clear();
    s_vampireContainer.clear();
    s_lightShaftContainer.clear();
    s_switchContainer.clear();
    // 11-13
    m_collisionGrid = std::make_unique<QuarnelDovetCollisionGrid>(
        static_cast<int>(LEVEL_PIXEL_WIDTH), static_cast<int>(LEVEL_PIXEL_HEIGHT), 320, 240);
    s_levelIcons.clear();
    patrolPoints.clear();
    // 14: the manager creates the labyrinth state.
    m_stateHistory.clear();
    // Has to exist before initStates below, since setGameState asks the manager for the state
    // object.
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
    platform::Runtime::current().subscribeTick(platform::ListenerKey::of(this, &Game::update),
                                               [this] { update(); });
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
    m_renderer =
        std::make_unique<RendererController>(CULL_PERIOD_MS, platform::Rect{VIEW_X, VIEW_Y, VIEW_W, VIEW_H});
    m_mapParser = std::make_unique<MapParser>(*this);
    // 32: finishInit runs once the controller is shared (create() calls it).
}

// The stage is held weakly and the runtime may be gone at shutdown, so both are tested before the
// subscriptions are removed. Without the removal their lambdas would keep a dangling this.
Game::~Game() {
    if (const auto stage = m_stage.lock()) {
        stage->removeEventListener(platform::EventType::MouseDown,
                                   platform::ListenerKey::of(this, &Game::onStageMouseDown));
        stage->removeEventListener(platform::EventType::MouseUp,
                                   platform::ListenerKey::of(this, &Game::onStageMouseUp));
    }
    if (platform::Runtime* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(this, &Game::update);
}

// Second half of the construction, guarded by m_isInitialised so that a repeated call does not add
// the children and listeners twice.
void Game::finishInit() {
    if (m_isInitialised) return;
    getStageRef().addChild(shared_from_this());
    tessik::BaseGame::addToLayer(m_backgroundColor, BaseGameLayers::NAME_BACKGROUND_COLOR);
    tessik::DisplayUtils::changeBackgroundColor(m_backgroundColor, 0x000000);
    // The order of this list is the order of the children: the game window comes first and the
    // cutscene window last, so a cutscene lies over the HUD and the game.
    for (const auto& window :
         {m_gameWindow, s_uiWindowTop, s_uiWindowRight, s_uiWindowLeft, m_uiWindow, m_cutsceneWindow})
        addChild(window);
    m_gameWindow->setPosition(GAME_WINDOW_OFFSET_X, GAME_WINDOW_OFFSET_Y);
    for (std::string_view name :
         {BaseGameLayers::NAME_BACKGROUND, BaseGameLayers::NAME_PRIMARY, BaseGameLayers::NAME_PLAYER,
          BaseGameLayers::NAME_UI, BaseGameLayers::NAME_DEBUG}) {
        // A layer that does not exist is skipped. The layers moved in here become descendants of
        // m_gameDisplay, which is what isGameDisplayNode looks for when it decides whether a press
        // belongs to the map. The background colour layer is not among them.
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
    // A press that a screen over the labyrinth takes is marked on its way up to
    // the stage. The mark is taken on the screen itself, since a screen that a
    // press closes has often taken its art off by the time the stage hears of it.
    for (platform::Node* screen : std::initializer_list<platform::Node*>{
             m_cutsceneWindow.get(), s_pPauseMenu.get(), s_pSynthPauseMenu.get(), s_pHelpScreen.get(),
             s_pWarningBox.get()}) {
        // This listener uses the stage handler's key on a different node and only sets a flag. The
        // event reaches the screen first and the stage afterwards, where onStageMouseDown reads
        // the flag and clears it.
        if (screen)
            screen->addEventListener(
                platform::EventType::MouseDown, platform::ListenerKey::of(this, &Game::onStageMouseDown),
                [this](platform::Event&) { m_pressTakenByScreen = true; }, platform::Node::lifeOf(this));
    }
    m_isInitialised = true;
    // Both menus hang on the stage itself and not under m_gameDisplay, so a press on one of them
    // does not count as a press on the map.
    getStageRef().addChild(m_startMenu);
    getStageRef().addChild(m_credits);
    m_startMenu->showMenu();
    CutsceneLoader loader;
}

// Keeps the channel that playSound returns, so that the running music can be addressed later.
void Game::playBackgroundMusic(int soundId, unsigned loops) {
    s_bgSoundId = tessik::Audio::playSound(soundId, loops, tessik::Audio::VOLUME_NORMAL);
}

// Takes the player's progress from the profile. A missing profile or a stored 0 gives 1, so the
// first level is open in a new game, while a stored 7 gives 7. The map is then loaded without a
// cutscene.
void Game::startGame() {
    if (m_userInterface) m_userInterface->setVisible(true);
    getStageRef().setFocus(shared_from_this());
    const std::uint32_t highest = Global::currentProfile ? Global::currentProfile->highestLevel : 0;
    numLevels = highest != 0 ? static_cast<int>(highest) : 1;
    loadLevel(0, false);
}

// The level is taken down first, while the interface is still in use, because unloadLevel resets
// parts of it. The menus are then put on the stage again and the start menu is shown.
void Game::returnToTitleScreen() {
    unloadLevel();
    if (m_userInterface) m_userInterface->setVisible(false);
    tessik::Audio::stopAllSounds();
    getStageRef().addChild(m_startMenu);
    getStageRef().addChild(m_credits);
    m_startMenu->showMenu();
}

// Switches the black cover at once, without a transition: "Out" makes it opaque and "In" makes it
// transparent. Other modes change nothing. It works through Global::game, so a call made before
// that is set has no effect.
void Game::fadeScreen(std::string_view mode) {
    if (!Global::game || !Global::game->m_levelFader) return;
    if (mode == "Out") {
        Global::game->m_levelFader->setAlpha(1);
    } else if (mode == "In") {
        Global::game->m_levelFader->setAlpha(0);
    }
}

// An unknown id is traced and leaves the current state running. Otherwise the old state exits
// before the new one enters, and m_currentState is already the new state when enter() runs. The
// history records successful changes, and asking for the current state again exits and re-enters
// it.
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

void Game::initStates() {
    setGameState(StateManager::LABYRINTH_STATE_ID());
}

// --- the frame loop ---

void Game::update() {
    // The level's objects are in some frames before its collision picture: until
    // the load is finished nothing moves, or the robot could drive through a wall.
    // A press that began while the passes wait (paused, loading) or away from
    // the map is not kept for later: only the frame after it may take it.
    const bool pressedSinceLastFrame = m_pressCount != m_pressCountSeen;
    m_pressCountSeen = m_pressCount;
    if (m_isPaused || m_isLoadingLevel) return;
    // The map reacts before the passes start. A choice made here can unload the map at once, so
    // the lists read below may already be those left by resetLists.
    if (s_currentLevel == 0) handleMapPress(pressedSinceLastFrame);
    // Each pass reads its length once: what is filed during a pass is visited
    // next frame. By index, so that a reaction cannot invalidate the walk.
    const std::size_t numUpdates = m_updateList.size();
    // The second bound covers a list that shrinks during the pass: with ten actors at the start
    // and an update that empties the list at index 3, the walk ends there instead of reading past
    // the end.
    for (std::size_t i = 0; i < numUpdates && i < m_updateList.size(); ++i) {
        // The copied pointer keeps the actor alive through its own update, even if that update
        // removes it from the lists.
        const std::shared_ptr<Actor> actor = m_updateList[i];
        if (actor) actor->doUpdate(0);
    }
    // Collisions are tested before the movement pass, so a step taken in this frame is tested by
    // this pass in the next one.
    if (s_player) checkAllCollisions();
    const std::size_t numMoves = m_moveList.size();
    for (std::size_t i = 0; i < numMoves && i < m_moveList.size(); ++i) {
        const std::shared_ptr<Actor> actor = m_moveList[i];
        // The grid gets the new rectangle only when doMovement returns true, which spares the work
        // for actors that stood still.
        if (actor && actor->doMovement())
            m_collisionGrid->checkCollisionCells(actor.get(), actor->boundingBox().baseRect());
    }
    const std::size_t numAnimations = m_animateList.size();
    for (std::size_t i = 0; i < numAnimations && i < m_animateList.size(); ++i) {
        const std::shared_ptr<Actor> actor = m_animateList[i];
        if (actor) actor->doAnimation(0);
    }
}

// Level number 0 is not enough, because it also holds on the title screen and while the map is
// loading. m_isMapLoaded is cleared by loadLevel and unloadLevel and set by finishLoadingLevel
// once the icons are ready.
bool Game::isMapShown() const {
    if (s_currentLevel != 0 || !m_isMapLoaded) return false;
    if (m_startMenu && m_startMenu->isShown()) return false;
    // The credits screen is empty while it is not shown.
    if (m_credits && m_credits->numChildren() > 0) return false;
    return true;
}

// Climbs from the node through its parents until it meets the game display. The display itself
// counts as inside, and a null node gives false.
bool Game::isGameDisplayNode(const platform::Node* node) const {
    for (const platform::Node* n = node; n; n = n->parent())
        if (n == m_gameDisplay.get()) return true;
    return false;
}

// Turns the state of the pointer into one action per press. When a press is held for three frames,
// the first frame acts and sets m_pressHandled, the next two leave at the second test, and the
// first frame after the release clears the mark.
void Game::handleMapPress(bool pressedSinceLastFrame) {
    // A quick click or a touchpad's tap can go down and up between two frames:
    // the press still counts, once, although the pointer is already up.
    if (!MOUSE_PRESSED && !pressedSinceLastFrame) {
        m_pressHandled = false;
        return;
    }
    if (m_pressHandled && !pressedSinceLastFrame) return;
    // Each press acts at most once, also when it hit nothing or was not the map's.
    m_pressHandled = true;
    // The press is already marked as handled here, so one that began on the HUD does not act later
    // when the pointer is dragged onto the map.
    if (!m_pressIsForMap || !isMapShown()) return;
    const platform::Stage& stage = getStageRef();
    const double px = stage.mouseX();
    const double py = stage.mouseY();
    if (m_levelSelectBox && m_levelSelectBox->visible() &&
        m_levelSelectBox->getBounds(nullptr).contains(px, py)) {
        // The box wins over any icon beneath it.
        const int level = m_levelSelectBox->getLevel();
        // Zero means that the box holds no level. The press is still used up and does not fall
        // through to an icon below.
        if (level == 0) return;
        tessik::Audio::playSound(Sfx::SFX_PHOTO_CONFIRM.soundId, 0, tessik::Audio::VOLUME_NORMAL);
        // Unloading has to come first: it drops the map's icons because s_currentLevel is still 0,
        // and loadLevel overwrites that number. The chosen level was copied into a local before
        // the teardown.
        unloadLevel();
        loadLevel(level);
        return;
    }
    // Icons are stored in level order, so index 2 belongs to level 3. The first enabled icon under
    // the pointer wins. It fills the selection box and starts nothing; a second press, on the box,
    // loads the level.
    for (std::size_t i = 0; i < s_levelIcons.size(); ++i) {
        const std::shared_ptr<LevelIcon>& icon = s_levelIcons[i];
        if (!icon || !icon->isEnabled() || !icon->getBounds(nullptr).contains(px, py)) continue;
        tessik::Audio::playSound(Sfx::SFX_PHOTO_SELECT.soundId, 0, tessik::Audio::VOLUME_NORMAL);
        if (m_levelSelectBox) m_levelSelectBox->setInfo(icon->worldCenter(), static_cast<int>(i) + 1);
        return;
    }
}

// The player is tested again after the grid has run, since a collision reaction may have dropped
// it. The wall response comes last because it acts on what checkWorldCollision found.
void Game::checkAllCollisions() {
    m_collisionGrid->checkForCollisions();
    if (!s_player) return;
    s_player->checkWorldCollision(s_vectorMapAr);
    s_player->handleWallCollision();
}

// Files an actor in each of the four lists whose trait it reports, so one actor may stand in
// several. An actor already in a list is traced and skipped for that list alone, because a second
// entry would be visited twice in a frame.
void Game::addActorToLists(const std::shared_ptr<Actor>& actor) {
    if (!actor) return;
    struct Filing {
        bool carries;
        std::vector<std::shared_ptr<Actor>>* list;
        const char* name;
    };
    const Filing filings[] = {{actor->isAnimatable(), &m_animateList, "animatable"},
                              {actor->isCollidable(), &m_collideList, "collidable"},
                              {actor->isMovable(), &m_moveList, "movable"},
                              {actor->isUpdatable(), &m_updateList, "updatable"}};
    for (const Filing& f : filings) {
        if (!f.carries) continue;
        if (std::find(f.list->begin(), f.list->end(), actor) != f.list->end()) {
            tessik::Tracer::traceLog(
                std::string("Warning tried to add to ") + f.name +
                    " when it already was in the list: " + tessik::DisplayUtils::describe(actor.get()),
                LOG_NAME);
            continue;
        }
        f.list->push_back(actor);
    }
}

// Empties the lists between levels. The loop walks a copy, so an actor whose dispose() changes the
// lists cannot disturb it. Only actors in the update list are disposed here; the other lists are
// just cleared.
void Game::resetLists() {
    const std::vector<std::shared_ptr<Actor>> updatable = m_updateList;
    for (const auto& actor : updatable)
        if (actor) actor->dispose();
    m_updateList.clear();
    m_moveList.clear();
    m_collideList.clear();
    m_animateList.clear();
    m_collisionGrid->clear();
    // The pooled projectiles stay for the next level, so they are filed again. This has to follow
    // the clearing, which would throw them out.
    for (const auto& cube : s_glucoseContainer) addActorToLists(cube);
    for (const auto& cloud : s_tearGasContainer) addActorToLists(cloud);
}

// The flag stops the passes in update(). The respiration and minimap timers need their own stop,
// and they matter only while there is a player.
void Game::pauseBackgroundGame() {
    m_isPaused = true;
    if (s_player) {
        s_player->stopRespTimer();
        if (s_pMinimap) s_pMinimap->stopUpdateTimer();
    }
}

void Game::unpauseBackgroundGame() {
    m_isPaused = false;
    if (s_player) {
        s_player->unpauseRespTimer();
        if (s_pMinimap) s_pMinimap->startUpdateTimer();
    }
    // Takes the keyboard from the HUD's password field.
    if (const auto stage = m_stage.lock()) stage->setFocus(shared_from_this());
}

// Shows or hides the actors of the update list according to the view; an actor outside that list
// is not touched. One that is not on the stage is hidden without asking for its bounds.
void Game::renderViewable(const platform::Rect& viewport) {
    const std::size_t count = m_updateList.size();
    for (std::size_t i = 0; i < count && i < m_updateList.size(); ++i) {
        const std::shared_ptr<Actor> actor = m_updateList[i];
        if (!actor) continue;
        if (!actor->isOnStage()) {
            actor->setVisible(false);
            continue;
        }
        // For example, an actor whose right edge is at 100 and a view whose left edge is at 100
        // give 100 > 100, which is false, so the actor is hidden.
        const platform::Rect b = actor->getBounds(nullptr);
        // Only a real overlap counts: bounds touching the edge are outside.
        const bool overlaps = std::min(b.right(), viewport.right()) > std::max(b.left(), viewport.left()) &&
                              std::min(b.bottom(), viewport.bottom()) > std::max(b.top(), viewport.top());
        actor->setVisible(overlaps);
    }
}

// --- the level life cycle ---

void Game::loadLevel(int level, bool withCutscene) {
    // Both flags are set before anything else, so the passes and the map's presses wait from here
    // on. Only finishLoadingLevel lifts them again.
    m_isMapLoaded = false;
    m_isLoadingLevel = true;
    if (m_levelSelectBox) m_levelSelectBox->setVisible(level == 0);
    // Going from the map to level 3 plays the intro of 3. Leaving level 3 for the map plays the
    // outro of 3, although the level passed in is 0.
    if (withCutscene) {
        // The choice reads the level being left.
        if (s_currentLevel == 0) {
            tessik::Audio::stopSound(Sfx::SFX_FROST_WALTZ.soundId);
            initCutscene(level, true);
        } else {
            tessik::Audio::stopAllSounds();
            initCutscene(s_currentLevel, false);
        }
    }
    if (m_loaderText) m_loaderText->setText("Loading...");
    m_mapParser->loadLevelInfo(level);
    // Assigned after the cutscene has been chosen, because that choice needs the old number.
    s_currentLevel = level;
    if (level == 0) {
        tessik::Tracer::traceLog("BaseGame.loadLevel()::RETURNING TO LEVEL SELECT MAP...", LOG_NAME);
        if (m_userInterface && m_userInterface->zovText())
            m_userInterface->zovText()->setText(GameStrings::lookup(UserInterface::UI_HINT));
    } else {
        tessik::Tracer::traceLog("BaseGame.loadLevel()::LOADING LEVEL " + std::to_string(level) + "...",
                                 LOG_NAME);
        if (m_userInterface) m_userInterface->togglePasswordInput(false);
    }
    if (m_userInterface) m_userInterface->showBobbleLoader();
}

// Second half of a level change, run once the level's objects are built. It replaces the culling
// functions, prepares either the map or the level, and finally files the collidable actors in the
// grid.
void Game::finishLoadingLevel() {
    m_isLoadingLevel = false;
    if (m_userInterface) m_userInterface->hideBobbleLoader();
    if (s_currentLevel != 0 && !s_player) {
        // A damaged level file builds no robot, and then nothing in the level lets the
        // player out (pausing needs the robot, the HUD's back button acts on the map).
        tessik::Tracer::traceLog("level " + std::to_string(s_currentLevel) + " has no robot: back to the map",
                                 LOG_NAME);
        m_levelStartTime = platform::Runtime::current().getTimer();  // nothing was played
        // This loads level 0, for which the test for a missing player does not apply, so the
        // fallback cannot repeat itself. loadLevel raises the loading flag again.
        returnToLevelSelect(false);
        return;
    }
    // The cull does not keep the tile map: taking the level down drops it at
    // once, instead of keeping its tiles until the next load's end replaces
    // the cull, beside the next level's pictures.
    std::vector<RendererController::RenderFunction> cull;
    if (const std::shared_ptr<tessik::TileMap> tiles = Global::tileMap)
        cull.emplace_back([weak = std::weak_ptr<tessik::TileMap>(tiles)](const platform::Rect& view) {
            if (const auto t = weak.lock()) t->renderViewableTiles(view);
        });
    // The renderer belongs to this object, so a strong pointer inside its function would form a
    // cycle and the controller would never be freed.
    std::weak_ptr<platform::Node> self = shared_from_this();
    cull.emplace_back([this, self](const platform::Rect& view) {
        if (self.lock()) renderViewable(view);
    });
    m_renderer->updateRenderFunctions(std::move(cull));

    if (s_currentLevel == 0) {
        // Comes before the save because unlockLevels brings numLevels into its valid range, and
        // that corrected number is what goes into the profile.
        unlockLevels(numLevels);
        if (Global::currentProfile) {
            Global::currentProfile->highestLevel = static_cast<std::uint32_t>(numLevels);
            tessik::PlayerProfile::saveProfile(Global::currentProfile.get());
            Global::metrics().writeMetrics();
        }
        if (m_userInterface) {
            m_userInterface->setRespirationIndicator(0, false);
            m_userInterface->toggleSpaceHotkey(false);
            m_userInterface->togglePasswordInput(true);
            m_userInterface->showDialogBox();
            if (const auto& art = m_userInterface->getUIasset())
                if (const auto text = art->getChildByName("LevelSelectText")) text->setVisible(true);
            m_userInterface->showZov();
        }
        // Set last on this branch, so the map takes no press before its icons and selection box
        // are set up.
        m_isMapLoaded = true;
    } else {
        if (m_userInterface) m_userInterface->init();
        // Done after the level is built, so a switch and its lights can be linked whichever of
        // them was created first.
        for (const auto& lever : s_switchContainer)
            if (lever) lever->linkLightsToSwitch();
        int column = 0;
        int row = 0;
        if (s_player) {
            // Turns a world coordinate into a cell index by its share of the level's size, cut off
            // towards zero: a quarter of the way along gives a quarter of the cell count. The
            // clamp to a million either way keeps the conversion to int defined for a position far
            // outside the level.
            const auto cell = [](double world, double size) {
                return static_cast<int>(
                    std::clamp(std::trunc(world / size * Minimap::MINIMAP_CELLS_X), -1e6, 1e6));
            };
            column = cell(s_player->getX(), LEVEL_PIXEL_WIDTH);
            row = cell(s_player->getY(), LEVEL_PIXEL_HEIGHT);
        }
        if (s_pMinimap) s_pMinimap->initMinimapLevel(static_cast<std::uint32_t>(s_currentLevel), column, row);
        // The respiration timer starts in level 4 and above; levels 1 to 3 run without it.
        if (s_player && s_currentLevel > 3) s_player->startRespTimer();
        // The level number is the index itself, without subtracting 1, and a profile with too
        // short a table is left as it is.
        if (Global::currentProfile &&
            static_cast<std::size_t>(s_currentLevel) < Global::currentProfile->levelPlays.size())
            ++Global::currentProfile->levelPlays[static_cast<std::size_t>(s_currentLevel)];
        // Taken after the setup above, so the time spent loading is not counted as play.
        m_levelStartTime = platform::Runtime::current().getTimer();
        if (m_userInterface) m_userInterface->showTJ();
    }
    if (m_userInterface) m_userInterface->toggleMenuButtons();
    // The scope object lives until the function returns, so the phase covers the filing below.
    const platform::LoadPhaseScope phase(platform::LoadPhase::Collision);
    // This first filing is needed because update() hands an actor to the grid only after it has
    // moved. Something that stands still would otherwise not be in any cell.
    for (const auto& actor : m_collideList)
        if (actor) m_collisionGrid->checkCollisionCells(actor.get(), actor->boundingBox().baseRect());
}

// Sets the icons for progress n, with values below 1 taken as 1. For n = 5, icons 1 and 3 become
// completed and 5 is unlocked. Icons 2 and 4 are first marked completed and then locked by the
// last rule, and those from 6 on are locked.
void Game::unlockLevels(int n) {
    numLevels = std::max(n, 1);
    for (std::size_t i = 0; i < s_levelIcons.size(); ++i) {
        const std::shared_ptr<LevelIcon>& icon = s_levelIcons[i];
        if (!icon) {
            tessik::Tracer::traceLog("No level icon at index " + std::to_string(i) + "; skipped", LOG_NAME);
            continue;
        }
        const int level = static_cast<int>(i) + 1;
        if (level < numLevels)
            icon->completed();
        else if (level == numLevels)
            icon->unlock();
        else
            icon->lock();
        // Only these icons can ever be chosen; the others are reached by password.
        if (level != 1 && level != 3 && level != 5 && level != 6) icon->lock();
    }
    // Limited after the loop on purpose of the result: with a count one past the last level, the
    // loop still sees the last level as passed, while the selection box and the profile get the
    // last valid number.
    numLevels = std::min(numLevels, LevelInfo::NUM_LEVELS);
    if (s_levelIcons.empty()) return;
    const std::size_t index = static_cast<std::size_t>(numLevels - 1);
    if (index >= s_levelIcons.size() || !s_levelIcons[index]) {
        tessik::Tracer::traceLog("The map has no icon for level " + std::to_string(numLevels) +
                                     "; the selection box stays where it is",
                                 LOG_NAME);
        return;
    }
    if (m_levelSelectBox) {
        m_levelSelectBox->setInfo(s_levelIcons[index]->worldCenter(), numLevels);
        tessik::BaseGame::addToLayer(m_levelSelectBox, BaseGameLayers::NAME_PRIMARY);
    }
}

// Takes the flying projectiles out of play but keeps the objects, so the pools stay at full size.
void Game::cleanUpProjectiles() {
    for (const auto& cube : s_glucoseContainer)
        if (cube) cube->retire();
    for (const auto& cloud : s_tearGasContainer)
        if (cloud) cloud->retire();
}

// Takes down the current level or the map. s_currentLevel must still name what is being left, so
// this runs before loadLevel. The screen is covered first, then the interface, scene objects,
// camera and lists go, and the factory's and caches' holdings go last.
void Game::unloadLevel() {
    m_isMapLoaded = false;
    fadeScreen("Out");
    if (m_userInterface) m_userInterface->hideHelp();
    Global::tileMap.reset();
    if (m_userInterface) {
        m_userInterface->toggleSpaceHotkey(false);
        m_userInterface->resetUI();
    }
    cleanUpProjectiles();
    s_vectorMapAr.clear();
    if (m_userInterface)
        if (const auto& box = m_userInterface->getMessageBox(); box && box->parent()) box->removeFromParent();
    if (s_currentLevel == 0) s_levelIcons.clear();
    // The level's lock goes with it, so locks do not pile up in the minigame
    // window and a level without a vault never reaches the previous one's.
    if (s_pLiteracyGame) {
        // The tutorial is ended while the lock still exists; the lock is disposed and released
        // after that.
        endVaultTutorial();
        s_pLiteracyGame->dispose();
        s_pLiteracyGame.reset();
    }

    Actor::CAMERA_LIST.clear();
    Actor::CAMERA_PLX.clear();
    // The registry is moved into a local, so an actor that changes it while leaving its parent
    // cannot upset the loop. The clear() that follows is needed because a moved-from vector has no
    // guaranteed content.
    const std::vector<std::shared_ptr<Actor>> entities = std::move(Actor::ENTITIES);
    Actor::ENTITIES.clear();
    for (const auto& actor : entities)
        if (actor) actor->removeFromParent();
    for (const auto& background : Actor::BACKGROUNDS)
        if (background && background->parent())
            tessik::BaseGame::removeFromLayer(background, BaseGameLayers::NAME_BACKGROUND);
    Actor::BACKGROUNDS.clear();
    Actor::VECTORS.clear();

    if (s_camera) {
        // The camera's drawing surface would stay behind on the layer.
        if (const auto& surface = s_camera->debugLayer()) surface->removeFromParent();
        s_camera->dispose();
    }
    s_batContainer.clear();
    s_vampireContainer.clear();
    s_lightShaftContainer.clear();
    s_switchContainer.clear();
    // The player and camera pointers are dropped after this call, so an actor's dispose() still
    // finds them set.
    resetLists();
    s_camera.reset();
    s_player.reset();
    s_playerPosition.reset();
    // The factory still holds what the level's file built (its layers hold the
    // tiles and the parallax art): without this they would live on into the
    // next load, beside the next level's freshly decoded pictures.
    Global::gameFactory().releaseLevelObjects();
    // What the level held is free now, and what the renderer kept of it is
    // free after this frame's render; what the caches serving every scene
    // kept for it goes then too. The pages between blocks still in use would
    // otherwise stay resident, a little more with every level played.
    platform::letGoOfTakenDownScenesNextFrame();
}

// Leaves a level for the map. Without completion the sounds stop and the map's music starts here;
// with completion loadLevel stops the sounds and plays the outro.
void Game::returnToLevelSelect(bool completed) {
    if (!completed) {
        tessik::Audio::stopAllSounds();
        playBackgroundMusic(Sfx::SFX_FROST_WALTZ.soundId, static_cast<unsigned>(tessik::Audio::MAX_LOOPS));
    }
    if (s_pMinimap) s_pMinimap->hideMinimap();
    // Read before the teardown, so its duration does not count as playing time.
    m_levelStopTime = platform::Runtime::current().getTimer();
    if (Global::currentProfile && s_currentLevel >= 1 && s_currentLevel <= LevelInfo::NUM_LEVELS) {
        auto& durations = Global::currentProfile->levelDurations;
        const auto slot = static_cast<std::size_t>(s_currentLevel);
        if (slot < durations.size()) {
            // Adds this visit to the seconds already stored and drops the fraction: 10 stored
            // seconds and a visit of 5900 ms give 15.9, saved as 15. Working in double and
            // clamping keeps the result within the range of the 32-bit slot.
            const double seconds = static_cast<double>(durations[slot]) +
                                   static_cast<double>(m_levelStopTime - m_levelStartTime) / 1000.0;
            durations[slot] = static_cast<std::uint32_t>(std::clamp(
                std::trunc(seconds), 0.0, static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
        }
    }
    unloadLevel();
    loadLevel(0, completed);
}

// Restarts the level from the objects already built, without reading the file again. It loops over
// a copy of the registry, since an actor's reset() may add or remove entries.
void Game::resetCurrentLevel() {
    const std::vector<std::shared_ptr<Actor>> entities = Actor::ENTITIES;
    for (const auto& actor : entities)
        if (actor) actor->reset();
    for (const auto& background : Actor::BACKGROUNDS)
        if (background) background->setPosition(0, 0);
    cleanUpProjectiles();
    if (s_player) {
        if (s_pMinimap) s_pMinimap->resetMinimap();
        s_player->activate();
    }
    // A reset can put objects back without passing through the movement pass, so the grid is given
    // their rectangles again.
    for (const auto& actor : m_collideList)
        if (actor) m_collisionGrid->checkCollisionCells(actor.get(), actor->boundingBox().baseRect());
}

// Pauses the game before the cutscene is created, so the level does not run on behind it. The
// level number is translated into the id of its intro or outro.
void Game::initCutscene(int level, bool intro) {
    const int id = intro ? CutsceneID::intro(level) : CutsceneID::outro(level);
    pauseBackgroundGame();
    GlimwickCutsceneImpl::create(*this, id, m_cutsceneData);
}

// Unlike initCutscene this does not pause the game, so a caller that wants it to stand still has
// to pause it itself.
void Game::initCutsceneFromID(int id) { GlimwickCutsceneImpl::create(*this, id, m_cutsceneData); }

// Cuts short the vault tutorial alone; another cutscene that happens to be active plays on.
void Game::endVaultTutorial() {
    if (m_activeCutscene && m_activeCutscene->id() == CutsceneID::VaultTutorial) m_activeCutscene->cutShort();
}

// The upper limits are tested in rising order, so the first match decides: 5 still has the first
// track, 6 the second, 17 the fourth and 20 the last. The map, level 0, falls into the first
// group.
int Game::musicOfLevel(int level) {
    if (level <= 5) return Sfx::SFX_FROST_WALTZ.soundId;
    if (level <= 10) return Sfx::SFX_SERPENTINE_TREK.soundId;
    if (level <= 15) return Sfx::SFX_DRAGON_AND_TOAST.soundId;
    if (level <= 17) return Sfx::SFX_GAGOOL.soundId;
    if (level <= 19) return Sfx::SFX_SUPERNATURAL.soundId;
    return Sfx::SFX_CHEE_ZEE_CAVE.soundId;
}

// The test keeps a track that is already running from being started a second time over itself.
// After an outro s_currentLevel is normally 0, which selects the map's music.
void Game::completeCutscene() {
    const int track = musicOfLevel(s_currentLevel);
    if (!tessik::Audio::isSoundPlaying(track))
        playBackgroundMusic(track, static_cast<unsigned>(tessik::Audio::MAX_LOOPS));
}

tessik::DisplayPositionPtr Game::cameraPositionOf(const std::shared_ptr<Actor>& actor) {
    // The robot's entry is the camera's target too.
    if (actor && s_playerPosition && actor.get() == static_cast<Actor*>(s_player.get()))
        return s_playerPosition;
    // Other actors get a new wrapper on each call, so two results for the same actor are different
    // objects and cannot be matched by pointer.
    return std::make_shared<tessik::NodePosition>(actor);
}

// Makes this the controlled player and gives it a new camera. The old camera's surface is taken
// off its layer and the camera disposed first, so that no second surface is left there.
void Game::setPlayer(const std::shared_ptr<Player>& player) {
    s_player = player;
    s_playerPosition = std::make_shared<tessik::NodePosition>(player);
    if (s_camera) {
        if (const auto& surface = s_camera->debugLayer()) surface->removeFromParent();
        s_camera->dispose();
    }
    s_camera = std::make_shared<tessik::Camera2D>(platform::Rect{0, 0, VIEW_CAMERA_W, VIEW_CAMERA_H});
    tessik::BaseGame::addToLayer(s_camera->debugLayer(), BaseGameLayers::NAME_DEBUG);
    // The registry itself: whatever joins it later is moved too.
    s_camera->setWorldObjects(&Actor::CAMERA_LIST);
    // Needs the position object created above; following that shared object is what ties the
    // camera to the player.
    s_camera->moveToObject(s_playerPosition, tessik::CameraBehavior::FOLLOW_OBJECT);
}

void Game::onStageMouseDown(platform::Event& e) {
    MOUSE_PRESSED = true;
    // Counting presses, instead of looking only at the button state, lets update() notice one that
    // begins and ends between two frames.
    ++m_pressCount;
    // Presses on the HUD, a menu or any other screen are not the map's.
    const platform::Node* target = e.target.get();
    m_pressIsForMap = !target || target == &getStageRef() || isGameDisplayNode(target);
    // The pause menus' buttons, the help screen, the warning box and the tap that
    // ends a cutscene do not steer: a Continue would otherwise drive the robot on.
    const bool takenByScreen = m_pressTakenByScreen;
    // Cleared on each press that arrives here, so a mark set for one press does not silence the
    // next.
    m_pressTakenByScreen = false;
    if (s_player && !takenByScreen) s_player->startMovement();
}

// The button state is cleared in any case, but a dead player is not told to end its movement.
void Game::onStageMouseUp(platform::Event&) {
    MOUSE_PRESSED = false;
    if (s_player && !s_player->isPlayerDead()) s_player->endMovement();
}

}  // namespace game
