#pragma once
// The vault lock of the current level: a sentence with a missing word and two
// wheels of word parts, prefixes on the left and suffixes on the right. The
// player turns the wheels until their reading slots spell the missing word,
// each step reading the word and its meaning aloud, and pulls the lever. The
// right pair opens the door, reads the solved sentence, shows the level's
// prize from the chest, hands the level password and the progression on, and
// goes back to the map. The lock runs on its own tick over the paused labyrinth.

#include <array>
#include <memory>
#include <string>

#include "game/labyrinth/Actor.hpp"
#include "game/literacy/LiteracyLevel.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/text/TextField.hpp"
#include "platform/runtime/Timer.hpp"

namespace game {

class Game;

class LiteracyGame : public Actor {
  public:
    static constexpr double RADIANS_TO_DEGREES = 57.2957795131;
    static constexpr int DIST_BETWEEN_SPOKES = 45;
    static constexpr double HALFDIST_BETWEEN_SPOKES = 22.5;

    static constexpr const char* ART = "LiteracyGame_Ref";
    static constexpr const char* LOG_NAME = "LiteracyGame";
    static constexpr const char* ACTION_IDLE = "idle";
    static constexpr const char* ACTION_GLOW = "glow";
    static constexpr const char* ACTION_LOCKED = "locked";
    static constexpr const char* ACTION_UNLOCKED = "unlocked";
    // The word shown for the photograph's suffix, and the recordings it reads.
    static constexpr const char* SHOWN_GRAPH = "GRAPH";
    static constexpr const char* GRAPH_RECORDING = "GRAPHY2";
    static constexpr const char* READING_SLOT_MARK = " =";

    static constexpr double WORD_STEP_MS = 100;
    static constexpr double MEANS_STEP_MS = 1000;
    static constexpr double HAND_BACK_MS = 2500;
    static constexpr double INSTRUCTIONS_SIZE = 14;
    static constexpr double LONG_SENTENCE_SIZE = 22;
    static constexpr int LONG_SENTENCE_LINES = 3;
    static constexpr double HINT_TEXT_SIZE = 23;
    static constexpr double RELEASED_ANGLE = 1;

    // Where a drag stays alive, in the lock's coordinates.
    static constexpr double LEFT_WHEEL_MIN_X = 0;
    static constexpr double LEFT_WHEEL_MAX_X = 250;
    static constexpr double RIGHT_WHEEL_MIN_X = 450;
    static constexpr double RIGHT_WHEEL_MAX_X = 700;
    static constexpr double WHEEL_MIN_Y = 100;
    static constexpr double WHEEL_MAX_Y = 600;

    static constexpr double COVER_ALPHA = 0.5;
    static constexpr double CHEST_X = 450;
    static constexpr double CHEST_Y = 275;
    static constexpr double PRIZE_X = 360;
    static constexpr double PRIZE_Y = 300;
    static constexpr double PRIZE_START_SCALE = 0.4;
    static constexpr double PRIZE_GROWTH = 1.1;
    static constexpr double PRIZE_FULL_SCALE = 2;

    // Builds the lock for the level being built and puts it, still closed,
    // into the controller's minigame window. Called by the level's vault.
    static std::shared_ptr<LiteracyGame> create(Game& game);
    explicit LiteracyGame(Game& game);
    ~LiteracyGame() override;

    // Opens the lock over the paused labyrinth. A lock without its art hands
    // the labyrinth back at once instead of standing empty: false.
    bool showLiteracyGame();
    bool hasArt() const { return m_hasArt; }
    // Closes it: the HUD, the minimap and the labyrinth come back.
    void hideLiteracyGame();
    // The help button: the vault tutorial, unless the wheels already show the answer.
    void viewTutorial();
    // Stops everything the lock runs and takes it out of the minigame window
    // (the level is being unloaded).
    void dispose() override;

    // --- what the vault tutorial and the tests read ---
    // The tutorial's hint pictures: rests at frame 1.
    std::shared_ptr<platform::Clip> hint() const { return child<platform::Clip>("hint"); }
    const LiteracyLevel& levelScript() const { return m_levelScript; }
    int level() const { return m_levelScript.levelID; }
    const std::array<std::string, 4>& leftWheel() const { return m_leftWheelAr; }
    const std::array<std::string, 4>& rightWheel() const { return m_rightWheelAr; }
    int leftMeaningIndex() const { return m_leftMeaningIndex; }
    int rightMeaningIndex() const { return m_rightMeaningIndex; }
    const std::string& answer() const { return m_answer; }
    bool isShown() const { return m_isShown; }
    bool isDragging() const { return m_rotate; }
    int currentSpoke() const { return m_currentSpoke; }
    bool literacyCompleted() const { return m_literacyCompleted; }
    bool prizePhase() const { return m_prizePhase; }
    bool isUnlocking() const { return m_isUnlocking; }
    const std::string& wordToDef() const { return m_wordToDef; }
    int sentenceSound() const { return m_sentenceSound; }
    int winSentence() const { return m_winSentence; }
    int winSoundChannel() const { return m_winSoundChannel; }
    bool isPrizeGrowing() const { return m_prizeGrowing; }
    // A child of the art by instance name, or null.
    template <class T>
    std::shared_ptr<T> child(const char* name) const {
        return m_resource ? std::dynamic_pointer_cast<T>(m_resource->getChildByName(name)) : nullptr;
    }

  protected:
    // The lever: goes to the frame of its action and follows it to its end.
    void animationHandler() override;

  private:
    void addToMinigameWindow();
    void setupWheelArrays();
    void updateWheelArrays();
    void activateWheel(platform::Event& e);
    void deactivateWheel(platform::Event& e);
    void endDrag();
    void rotateWheel();
    void shiftArray(std::array<std::string, 4>& words, bool forward);
    void playWord();
    void advanceDefinition();
    void startStep(double ms, void (LiteracyGame::*step)());
    void checkAnswer(platform::Event& e);
    void mouseOver(platform::Event& e);
    void mouseOut(platform::Event& e);
    void readLiteracy(platform::Event& e);
    void run();
    void winPrize();
    void zoomIn();
    void returnToGame();
    void detachInput();
    bool readingSlotsSpellAnswer() const;
    void setText(const char* field, const std::string& text) const;

    Game& m_baseGame;
    std::array<std::string, 4> m_leftWheelAr;
    std::array<std::string, 4> m_rightWheelAr;
    std::shared_ptr<platform::Clip> m_activeWheel;
    std::array<std::string, 4>* m_activeWheelArray = nullptr;
    bool m_rotate = false;
    std::string m_answer;
    bool m_wheelSpun = false;
    LiteracyLevel m_levelScript;
    int m_leftMeaningIndex = 0;
    int m_rightMeaningIndex = 0;
    int m_activeMeaningIndex = 0;
    int m_startMouseX = 0;
    int m_startMouseY = 0;
    int m_startRotation = 0;
    int m_startAngleDelta = 0;
    int m_currentSpoke = 0;
    bool m_literacyCompleted = false;
    bool m_prizePhase = false;
    std::string m_wordToDef;
    std::shared_ptr<platform::Timer> m_timer;
    bool m_hasPlayedMeans = false;
    int m_sentenceSound = -1;
    int m_winSentence = -1;
    int m_winSoundChannel = -1;
    int m_wordSound = -1;

    // Beyond the fields above: whether the lock is open, whether the right pair
    // was pressed (its recording may have failed to start, channel -1), and the
    // prize's growth.
    bool m_isShown = false;
    bool m_hasArt = true;
    bool m_isUnlocking = false;
    bool m_prizeGrowing = false;
    bool m_ticking = false;
    std::shared_ptr<platform::Node> m_cover;
};

}  // namespace game
