#pragma once
// The game controller: builds and owns the windows everything is shown in, the
// screens that live for the whole run, the projectile pools, the per-frame actor
// lists and the collision grid, and keeps the class-wide values through which
// the labyrinth, the minigames and the cutscenes reach each other.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/display/Geometry.hpp"
#include "tessik/display/IDisplayPosition.hpp"
#include "tessik/utils/Hash.hpp"
#include "tessik/utils/IDisposable.hpp"

namespace platform {
class Stage;
class Shape;
class TextField;
}  // namespace platform

namespace tessik {
class Camera2D;
class LevelVector;
}  // namespace tessik

namespace game {

class Actor;
class Player;
class TearGas;
class Glucose;
class Bat;
class Vampire;
class LightBeam;
class Switch;
class LevelIcon;
class LevelSelectBox;
class VampPatrolPoint;
class UserInterface;
class StartMenu;
class Credits;
class PauseMenu;
class HelpScreen;
class WarningBox;
class Minimap;
class SynthesisGame;
class LiteracyGame;
class LiteracyScript;
class CutsceneData;
class GlimwickCutsceneImpl;
class StateManager;
class GameState;
class QuarnelDovetCollisionGrid;
class RendererController;
class MapParser;

class Game : public platform::Container, public tessik::IDisposable {
  public:
    static constexpr unsigned GAME_WINDOW_OFFSET_X = 155;
    static constexpr unsigned GAME_WINDOW_OFFSET_Y = 85;
    static constexpr double LEVEL_PIXEL_WIDTH = 1280;
    static constexpr double LEVEL_PIXEL_HEIGHT = 960;
    static constexpr double VIEW_X = 175;
    static constexpr double VIEW_Y = 100;
    static constexpr double VIEW_W = 670;
    static constexpr double VIEW_H = 570;
    static constexpr double VIEW_CAMERA_W = 700;
    static constexpr double VIEW_CAMERA_H = 600;
    static constexpr double CULL_PERIOD_MS = 135;
    static constexpr const char* LOG_NAME = "Game";

    // --- class-wide values (a run has one controller) ---
    static int s_currentLevel;
    static std::shared_ptr<Player> s_player;
    static std::shared_ptr<tessik::Camera2D> s_camera;
    static std::shared_ptr<SynthesisGame> s_pSynthesisGame;
    static std::shared_ptr<LiteracyGame> s_pLiteracyGame;
    static std::shared_ptr<LiteracyScript> s_pLiteracyScript;
    static std::shared_ptr<PauseMenu> s_pPauseMenu;
    static std::shared_ptr<PauseMenu> s_pSynthPauseMenu;
    static std::shared_ptr<HelpScreen> s_pHelpScreen;
    static std::shared_ptr<WarningBox> s_pWarningBox;
    static std::shared_ptr<Minimap> s_pMinimap;
    static std::vector<std::shared_ptr<tessik::LevelVector>> s_vectorMapAr;
    // Takes one barrier segment out of s_vectorMapAr (bridges and flimsy walls).
    static void removeBarrier(const std::shared_ptr<tessik::LevelVector>& barrier);
    static std::vector<std::shared_ptr<TearGas>> s_tearGasContainer;
    static std::vector<std::shared_ptr<Glucose>> s_glucoseContainer;
    static std::vector<std::shared_ptr<Bat>> s_batContainer;
    static std::vector<std::shared_ptr<Vampire>> s_vampireContainer;
    static std::vector<std::shared_ptr<LightBeam>> s_lightShaftContainer;
    static std::vector<std::shared_ptr<Switch>> s_switchContainer;
    static std::vector<std::shared_ptr<LevelIcon>> s_levelIcons;
    static std::shared_ptr<platform::Container> s_uiWindowTop;
    static std::shared_ptr<platform::Container> s_uiWindowRight;
    static std::shared_ptr<platform::Container> s_uiWindowLeft;
    static bool MOUSE_PRESSED;
    static int s_bgSoundId;
    // Back to the values before any controller (tests).
    static void resetStatics();

    // Builds everything; call finishInit afterwards (create() does both).
    static std::shared_ptr<Game> create(platform::Stage& stage);
    explicit Game(platform::Stage& stage);
    ~Game() override;

    void finishInit();
    void dispose() override {}

    // --- accessors ---
    platform::Stage& getStageRef() { return *m_stage.lock(); }
    const std::shared_ptr<SynthesisGame>& synthesisGame() const { return s_pSynthesisGame; }
    QuarnelDovetCollisionGrid& collisionGrid() { return *m_collisionGrid; }
    const std::shared_ptr<platform::Container>& getGameWindow() const { return m_gameWindow; }
    const std::shared_ptr<platform::Container>& getUIWindow() const { return m_uiWindow; }
    const std::shared_ptr<platform::Container>& getMinigameWindow() const { return m_minigameWindow; }
    const std::shared_ptr<platform::Container>& getCutsceneWindow() const { return m_cutsceneWindow; }
    const std::shared_ptr<platform::Container>& gameDisplay() const { return m_gameDisplay; }
    const std::shared_ptr<StartMenu>& startMenu() const { return m_startMenu; }
    const std::shared_ptr<Credits>& credits() const { return m_credits; }
    const std::shared_ptr<CutsceneData>& cutsceneData() const { return m_cutsceneData; }
    const std::shared_ptr<GlimwickCutsceneImpl>& getActiveCutscene() const { return m_activeCutscene; }
    // A new player registers itself here before it shows (the HUD asks it while it shows).
    void setActiveCutscene(std::shared_ptr<GlimwickCutsceneImpl> cutscene) { m_activeCutscene = std::move(cutscene); }
    tessik::Hash<std::string, std::string>& fontList() { return m_fontList; }
    const std::shared_ptr<UserInterface>& userInterface() const { return m_userInterface; }
    const std::shared_ptr<LevelSelectBox>& levelSelectBox() const { return m_levelSelectBox; }
    const std::shared_ptr<platform::Container>& backgroundColorSprite() const { return m_backgroundColor; }
    const std::shared_ptr<platform::Container>& levelFader() const { return m_levelFader; }
    const std::shared_ptr<platform::TextField>& loaderText() const { return m_loaderText; }
    StateManager& stateManager() { return *m_stateManager; }
    const std::shared_ptr<GameState>& currentState() const { return m_currentState; }
    const std::vector<std::uint32_t>& stateHistory() const { return m_stateHistory; }
    bool isInitialised() const { return m_isInitialised; }

    // --- game flow ---
    void playBackgroundMusic(int soundId, unsigned loops);
    void startGame();
    void returnToTitleScreen();
    static void fadeScreen(std::string_view mode);
    void setGameState(std::uint32_t id);
    void initStates();

    // --- the frame loop ---
    // The frame handler: map presses, then update, collision, movement and
    // animation passes, each over its own list; nothing while paused.
    void update();
    void checkAllCollisions();
    void addActorToLists(const std::shared_ptr<Actor>& actor);
    // Empties the four lists and the grid, then files the pooled projectiles again.
    void resetLists();
    void pauseBackgroundGame();
    void unpauseBackgroundGame();
    bool getIsGamePaused() const { return m_isPaused; }
    // The renderer's cull: actors whose stage bounds overlap the viewport show.
    void renderViewable(const platform::Rect& viewport);

    // --- the level life cycle ---
    void loadLevel(int level, bool withCutscene = true);
    void finishLoadingLevel();
    void unlockLevels(int n = 1);
    void unloadLevel();
    void cleanUpProjectiles();
    void returnToLevelSelect(bool completed = false);
    void resetCurrentLevel();
    void initCutscene(int level, bool intro);
    void initCutsceneFromID(int id);
    // Ends a vault tutorial still running over the lock, handing nothing back
    // (the lock has been solved, or its level is being unloaded).
    void endVaultTutorial();
    void completeCutscene();
    // The track that plays after a cutscene of that level.
    static int musicOfLevel(int level);
    // Called by every robot while it is built: keeps it and gives it a camera.
    static void setPlayer(const std::shared_ptr<Player>& player);
    // The entry of the camera's list that moves this actor's drawn position.
    static tessik::DisplayPositionPtr cameraPositionOf(const std::shared_ptr<Actor>& actor);
    // The loaded map is on screen and no screen covers it: presses may choose levels.
    bool isMapShown() const;
    bool isMapLoaded() const { return m_isMapLoaded; }
    // From loadLevel until finishLoadingLevel: the frame passes wait meanwhile.
    bool isLoadingLevel() const { return m_isLoadingLevel; }
    bool isPressHandled() const { return m_pressHandled; }

    // --- per-frame actor lists ---
    std::vector<std::shared_ptr<Actor>>& updateList() { return m_updateList; }
    std::vector<std::shared_ptr<Actor>>& animateList() { return m_animateList; }
    std::vector<std::shared_ptr<Actor>>& collideList() { return m_collideList; }
    std::vector<std::shared_ptr<Actor>>& moveList() { return m_moveList; }
    RendererController& renderer() { return *m_renderer; }
    MapParser& mapParser() { return *m_mapParser; }
    std::int64_t levelStartTime() const { return m_levelStartTime; }
    void setLevelStartTime(std::int64_t ms) { m_levelStartTime = ms; }

    int numLevels = 1;
    std::vector<std::shared_ptr<VampPatrolPoint>> patrolPoints;

  private:
    void onStageMouseDown(platform::Event& e);
    void onStageMouseUp(platform::Event& e);
    void handleMapPress(bool pressedSinceLastFrame);
    bool isGameDisplayNode(const platform::Node* node) const;
    static std::shared_ptr<tessik::NodePosition> s_playerPosition;

    std::weak_ptr<platform::Stage> m_stage;
    std::shared_ptr<platform::Container> m_backgroundColor;
    std::shared_ptr<platform::Container> m_gameDisplay;
    std::shared_ptr<platform::Container> m_gameWindow;
    std::shared_ptr<platform::Container> m_uiWindow;
    std::shared_ptr<platform::Container> m_minigameWindow;
    std::shared_ptr<platform::Container> m_cutsceneWindow;
    std::shared_ptr<platform::Container> m_levelFader;
    std::shared_ptr<platform::TextField> m_loaderText;
    tessik::Hash<std::string, std::string> m_fontList;
    std::shared_ptr<CutsceneData> m_cutsceneData;
    std::shared_ptr<GlimwickCutsceneImpl> m_activeCutscene;
    std::vector<std::shared_ptr<Actor>> m_updateList;
    std::vector<std::shared_ptr<Actor>> m_animateList;
    std::vector<std::shared_ptr<Actor>> m_collideList;
    std::vector<std::shared_ptr<Actor>> m_moveList;
    std::unique_ptr<QuarnelDovetCollisionGrid> m_collisionGrid;
    std::vector<std::uint32_t> m_stateHistory;
    std::unique_ptr<StateManager> m_stateManager;
    std::shared_ptr<GameState> m_currentState;
    std::shared_ptr<StartMenu> m_startMenu;
    std::shared_ptr<Credits> m_credits;
    std::shared_ptr<UserInterface> m_userInterface;
    std::shared_ptr<LevelSelectBox> m_levelSelectBox;
    std::unique_ptr<RendererController> m_renderer;
    std::unique_ptr<MapParser> m_mapParser;
    std::int64_t m_levelStartTime = 0;
    std::int64_t m_levelStopTime = 0;
    bool m_isInitialised = false;
    bool m_isPaused = false;
    bool m_pressHandled = false;
    bool m_pressIsForMap = false;
    // Stage presses counted, and the count the last frame saw.
    std::uint64_t m_pressCount = 0;
    std::uint64_t m_pressCountSeen = 0;
    // Set by a screen over the labyrinth that the press reached before the stage.
    bool m_pressTakenByScreen = false;
    bool m_isMapLoaded = false;
    bool m_isLoadingLevel = false;
};

}  // namespace game
