/*
 * Runs the vault lock puzzle: two wheels of word parts are dragged until the parts in the reading
 * slots spell the answer, and the lever then opens the door. showLiteracyGame pauses the
 * labyrinth, fills the wheels, attaches the input and subscribes run, which each tick drives the
 * lever animation, the drag and the prize. A drag passes through rotateWheel and shiftArray to
 * playWord and updateWheelArrays. After a right checkAnswer the solved sentence plays, winPrize
 * follows, and a timer ends in returnToGame. One timer serves both the word sequence and that
 * return, so starting a step drops the pending one.
 */
#include "game/literacy/LiteracyGame.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/Game.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/Minimap.hpp"
#include "game/literacy/LiteracyScript.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/text/TextFormat.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game {

namespace {

using platform::Clip;
using platform::EventType;
using tessik::Audio;

// The names are in slot order: entry i shows word i of its wheel's array, and entry 0 is the
// reading slot.
constexpr const char* LEFT_FIELDS[] = {"text_left0", "text_left1", "text_left2", "text_left3"};
constexpr const char* RIGHT_FIELDS[] = {"text_right0", "text_right1", "text_right2", "text_right3"};
constexpr const char* LABELLED_FIELDS[] = {"text_leftMeaning", "text_rightMeaning"};

// A missing recording becomes the invalid sound id, so callers need no null test.
int soundIdOf(const SoundInfo* entry) {
    return entry ? entry->soundId : Audio::INVALID_SOUND_ID;
}

// Returns the channel that plays the sound, not the sound's id. Audio::isPlaying is asked with
// such a channel, Audio::isSoundPlaying with an id.
int playEntry(const SoundInfo* entry) {
    return entry ? Audio::playSound(entry->soundId) : Audio::INVALID_CHANNEL_ID;
}

std::shared_ptr<platform::TextField> textBoxOf(const std::shared_ptr<Clip>& puzzle) {
    return puzzle ? std::dynamic_pointer_cast<platform::TextField>(puzzle->getChildByName("textBox"))
                  : nullptr;
}

void setSize(platform::TextField& field, double size) {
    platform::TextFormat format;
    format.size = size;
    field.setTextFormat(format);
}

// Whole degrees of the direction from the wheel's centre, clockwise on screen.
int wholeDegrees(int dy, int dx) {
    return static_cast<int>(std::floor(std::atan2(dy, dx) * LiteracyGame::RADIANS_TO_DEGREES));
}

// In C++ the remainder of a negative number is not positive, so the slot count is added before the
// second remainder. With four slots, -1 becomes (-1 + 4) % 4 = 3, and 4 becomes 0.
int wrapIndex(int index) {
    return (index % LiteracyLevel::NUM_WHEEL_SLOTS + LiteracyLevel::NUM_WHEEL_SLOTS) %
           LiteracyLevel::NUM_WHEEL_SLOTS;
}

}  // namespace

// Joining the window uses shared_from_this, which works only once a shared pointer owns the lock,
// so it cannot happen in the constructor.
std::shared_ptr<LiteracyGame> LiteracyGame::create(Game& game) {
    auto lock = platform::make<LiteracyGame>(game);
    lock->addToMinigameWindow();
    return lock;
}

LiteracyGame::LiteracyGame(Game& game) : Actor(0, 0), m_baseGame(game) {
    m_action = ACTION_IDLE;
    m_loopAction = true;
    m_startAngleDelta = 0;
    // Never in the controller's per-frame lists: the lock runs on its own tick.
    m_objectListFlags.reset();
    m_originType = CENTER_ORIGIN;
    m_ignoresCamera = true;
    m_addToScreenAtStart = false;

    // Without a puzzle table m_levelScript keeps its default contents, and the code below goes on
    // with those.
    if (Game::s_pLiteracyScript)
        m_levelScript = Game::s_pLiteracyScript->getLiteracyLevel(Game::s_currentLevel);
    else
        tessik::Tracer::traceLog("No puzzle table for the vault lock", LOG_NAME);
    m_hasPlayedMeans = false;

    // Level 20's puzzle names sentence 20, which has no recordings: silent.
    const int n = m_levelScript.sentenceNumber();
    m_sentenceSound = soundIdOf(m_levelScript.sentenceAudio(n));
    m_winSentence = soundIdOf(m_levelScript.solvedAudio(n));

    std::shared_ptr<Clip> art = platform::ArtLibrary::makeSymbol(ART);
    if (!art) {
        tessik::Tracer::traceLog(std::string("No vault lock art ") + ART + "; the lock stays empty",
                                 LOG_NAME);
        // An empty clip stands in, so m_resource is set either way; m_hasArt is what makes
        // showLiteracyGame refuse to open.
        art = platform::make<Clip>();
        m_hasArt = false;
    }
    m_resource = std::move(art);
    // Both stay hidden on their first frame until winPrize brings them out.
    for (const char* name : {"chest", "prize"}) {
        if (auto clip = child<Clip>(name)) {
            clip->gotoAndStop(1);
            clip->setVisible(false);
        }
    }
    // Texts lie over the wheels: a press on a word must reach its wheel.
    for (const char* name : LEFT_FIELDS)
        if (auto field = child<platform::Node>(name)) field->setMouseEnabled(false);
    for (const char* name : RIGHT_FIELDS)
        if (auto field = child<platform::Node>(name)) field->setMouseEnabled(false);
    for (const char* name : LABELLED_FIELDS)
        if (auto field = child<platform::Node>(name)) field->setMouseEnabled(false);
    // The tutorial's hints lie over the live lock, which stays operable under them.
    if (auto hints = hint()) {
        hints->setMouseEnabled(false);
        hints->setMouseChildren(false);
    }
    addResource();
}

// The runtime may already be gone at shutdown, hence currentOrNull instead of current.
LiteracyGame::~LiteracyGame() {
    if (m_ticking)
        if (platform::Runtime* rt = platform::Runtime::currentOrNull())
            rt->unsubscribeTick(this, &LiteracyGame::run);
}

void LiteracyGame::addToMinigameWindow() {
    if (const auto& window = m_baseGame.getMinigameWindow()) window->addChild(shared_from_this());
}

// --- opening and closing ---

bool LiteracyGame::showLiteracyGame() {
    if (m_isShown) return true;
    if (!m_hasArt) {
        // Nothing would close an empty lock: the robot drives on instead.
        tessik::Tracer::traceLog(std::string("The vault lock has no art ") + ART + "; back to the labyrinth",
                                 LOG_NAME);
        // The player was marked as entering the vault; with no lock to finish that, the mark is
        // cleared and the respiration timer runs on here.
        if (Game::s_player) {
            Game::s_player->setIsEnteringVault(false);
            Game::s_player->unpauseRespTimer();
        }
        return false;
    }
    m_isShown = true;
    addChild(m_resource);
    m_baseGame.pauseBackgroundGame();

    const std::shared_ptr<UserInterface>& hud = m_baseGame.userInterface();
    if (hud) {
        hud->showZov();
        hud->setRespirationIndicator(0, false);
    }
    if (Game::s_player) Game::s_player->stopRespTimer();
    if (hud) {
        hud->hideHUD();
        hud->showDialogBox();
    }
    if (Game::s_pMinimap) Game::s_pMinimap->hideMinimap();
    if (hud) hud->toggleSpaceHotkey(false);

    Audio::stopAllSounds();
    // Must come before updateWheelArrays, which compares the reading slots with the m_answer set
    // here and shows the words filled in here.
    setupWheelArrays();
    updateWheelArrays();

    if (auto doorlock = child<Clip>("doorlock")) doorlock->gotoAndStop(1);
    if (auto speaker = child<Clip>("speaker")) {
        speaker->gotoAndStop("up");
        speaker->addEventListener(EventType::MouseOver, this, &LiteracyGame::mouseOver);
        speaker->addEventListener(EventType::MouseDown, this, &LiteracyGame::readLiteracy);
    }
    if (hud && hud->zovText()) {
        hud->zovText()->setText(GameStrings::lookup(UserInterface::LIT_INSTRUCTIONS));
        setSize(*hud->zovText(), INSTRUCTIONS_SIZE);
    }
    // The sentence was put in the box by setupWheelArrays, so its lines can be counted now; a long
    // one gets the other text size.
    if (auto box = textBoxOf(child<Clip>("puzzle")); box && box->numLines() >= LONG_SENTENCE_LINES)
        setSize(*box, LONG_SENTENCE_SIZE);
    if (const auto& window = m_baseGame.getMinigameWindow()) window->setScale(1);
    if (hud)
        if (const auto& message = hud->getMessageBox(); message && message->parent())
            message->removeFromParent();

    for (const char* name : {"wheel_left", "wheel_right"})
        if (auto wheel = child<Clip>(name))
            wheel->addEventListener(EventType::MouseDown, this, &LiteracyGame::activateWheel);
    if (auto lever = child<Clip>("lever"))
        lever->addEventListener(EventType::MouseDown, this, &LiteracyGame::checkAnswer);
    // The flag pairs one subscription with one removal, whichever of hideLiteracyGame, dispose or
    // the destructor comes first.
    if (!m_ticking) {
        platform::Runtime::current().subscribeTick(this, &LiteracyGame::run);
        m_ticking = true;
    }
    m_prizePhase = false;
    if (hud) hud->toggleMenuButtons();
    return true;
}

// Takes the lock off the screen and gives the HUD, the map, the respiration timer and the
// labyrinth back. It leaves m_timer alone, so returnToGame clears that first.
void LiteracyGame::hideLiteracyGame() {
    const std::shared_ptr<UserInterface>& hud = m_baseGame.userInterface();
    if (hud && hud->zovText()) {
        hud->zovText()->setText(GameStrings::lookup(UserInterface::UI_HINT));
        setSize(*hud->zovText(), HINT_TEXT_SIZE);
    }
    if (auto puzzle = child<Clip>("puzzle")) puzzle->removeFromParent();
    if (Game::s_player) {
        if (hud) hud->setRespirationIndicator(Game::s_player->getPercentRespFail());
        Game::s_player->unpauseRespTimer();
        Game::s_player->setIsEnteringVault(false);
    }
    if (auto speaker = child<Clip>("speaker"))
        speaker->removeEventListener(EventType::MouseOver, this, &LiteracyGame::mouseOver);
    if (m_ticking) {
        platform::Runtime::current().unsubscribeTick(this, &LiteracyGame::run);
        m_ticking = false;
    }
    if (m_resource && m_resource->parent() == this) removeChild(m_resource.get());
    m_isShown = false;
    if (hud) hud->showHUD();
    if (Game::s_pMinimap) Game::s_pMinimap->showMinimap();
    if (hud) hud->toggleSpaceHotkey(false);
    m_baseGame.unpauseBackgroundGame();
}

// Ends the timer, the drag, the listeners and the tick before leaving the window, so that nothing
// calls into a lock that has been taken down. Unlike hideLiteracyGame it does not touch the HUD or
// resume the labyrinth.
void LiteracyGame::dispose() {
    m_timer.reset();
    endDrag();
    detachInput();
    if (auto speaker = child<Clip>("speaker")) {
        speaker->removeEventListener(EventType::MouseOver, this, &LiteracyGame::mouseOver);
        speaker->removeEventListener(EventType::MouseOut, this, &LiteracyGame::mouseOut);
    }
    if (m_ticking) {
        if (platform::Runtime* rt = platform::Runtime::currentOrNull())
            rt->unsubscribeTick(this, &LiteracyGame::run);
        m_ticking = false;
    }
    m_isShown = false;
    removeFromParent();
}

void LiteracyGame::viewTutorial() {
    // With the answer already in the reading slots, the tutorial does not start.
    if (readingSlotsSpellAnswer()) return;
    m_baseGame.initCutsceneFromID(CutsceneID::VaultTutorial);
}

// --- the wheels ---

void LiteracyGame::setText(const char* field, const std::string& text) const {
    if (auto node = child<platform::TextField>(field)) node->setText(text);
}

// Compares the joined spelling, not the slot numbers, so another pair that spells the same word
// also opens the lock: "re" + "act" equals "rea" + "ct".
bool LiteracyGame::readingSlotsSpellAnswer() const {
    return m_leftWheelAr[0] + m_rightWheelAr[0] == m_answer;
}

void LiteracyGame::setupWheelArrays() {
    for (std::size_t i = 0; i < m_leftWheelAr.size(); ++i) {
        m_leftWheelAr[i] = GameStrings::lookup(m_levelScript.prefixAr[i]);
        m_rightWheelAr[i] = GameStrings::lookup(m_levelScript.suffixAr[i]);
    }
    // The answer is taken while the words are still in script order, since the correct indexes
    // refer to that order. The clamp keeps an index outside 0 to 3 from reading past the arrays: 5
    // is read as 3.
    const auto prefix = static_cast<std::size_t>(std::clamp(m_levelScript.correctPrefix, 0, 3));
    const auto suffix = static_cast<std::size_t>(std::clamp(m_levelScript.correctSuffix, 0, 3));
    m_answer = m_leftWheelAr[prefix] + m_rightWheelAr[suffix];
    // Index 0 belongs to the word now in slot 0; shiftArray moves the index together with the
    // words to keep that true.
    m_leftMeaningIndex = 0;
    m_rightMeaningIndex = 0;
    if (auto box = textBoxOf(child<Clip>("puzzle")))
        box->setText(GameStrings::lookup(m_levelScript.litSentence));
}

void LiteracyGame::updateWheelArrays() {
    for (std::size_t i = 0; i < m_leftWheelAr.size(); ++i) {
        // The mark is added only to the displayed text. The stored words stay bare, because they
        // are compared with the answer and looked up among the recordings.
        setText(LEFT_FIELDS[i], i == 0 ? m_leftWheelAr[i] + READING_SLOT_MARK : m_leftWheelAr[i]);
        setText(RIGHT_FIELDS[i], i == 0 ? m_rightWheelAr[i] + READING_SLOT_MARK : m_rightWheelAr[i]);
    }
    // The meaning arrays stay in script order while the words rotate, so the meaning is found
    // through the separate index and not through slot 0.
    setText("text_leftMeaning",
            GameStrings::lookup(m_levelScript.prefixMeaningAr[static_cast<std::size_t>(m_leftMeaningIndex)]));
    setText(
        "text_rightMeaning",
        GameStrings::lookup(m_levelScript.suffixMeaningAr[static_cast<std::size_t>(m_rightMeaningIndex)]));
    // Also cuts a running "locked" short.
    m_action = readingSlotsSpellAnswer() ? ACTION_GLOW : ACTION_IDLE;
    m_loopAction = true;
}

// Notes the pointer and the wheel's angle at the press; rotateWheel measures the whole drag from
// these and not from the previous tick.
void LiteracyGame::activateWheel(platform::Event& e) {
    auto left = child<Clip>("wheel_left");
    auto right = child<Clip>("wheel_right");
    if (left && e.currentTarget == left.get()) {
        m_activeWheel = left;
        m_activeWheelArray = &m_leftWheelAr;
    } else if (right && e.currentTarget == right.get()) {
        m_activeWheel = right;
        m_activeWheelArray = &m_rightWheelAr;
    } else {
        return;
    }
    m_rotate = true;
    m_startMouseX = static_cast<int>(mouseX());
    m_startMouseY = static_cast<int>(mouseY());
    m_startRotation = static_cast<int>(m_activeWheel->rotation());
    // Spokes are counted from the start of this drag, so each press begins at 0.
    m_currentSpoke = 0;
    // The release is listened for on the whole art, so it also counts when the pointer is no
    // longer over the wheel.
    m_resource->addEventListener(EventType::MouseUp, this, &LiteracyGame::deactivateWheel);
}

void LiteracyGame::deactivateWheel(platform::Event&) {
    endDrag();
}

// Also called when no drag is running; the wheel is turned back only if one was. The wheel returns
// to one fixed angle, while the words keep the order they were shifted into.
void LiteracyGame::endDrag() {
    if (m_resource) m_resource->removeEventListener(EventType::MouseUp, this, &LiteracyGame::deactivateWheel);
    if (m_activeWheel && m_rotate) m_activeWheel->setRotation(RELEASED_ANGLE);
    m_startAngleDelta = 0;
    m_rotate = false;
}

// Called by run on each tick of a drag. It turns the wheel with the pointer, and when the angle
// passes into the next spoke's range it shifts the words by one slot.
void LiteracyGame::rotateWheel() {
    if (!m_activeWheel || !m_activeWheelArray) return;
    const double wx = m_activeWheel->x();
    const double wy = m_activeWheel->y();
    const double px = mouseX();
    const double py = mouseY();
    const auto whole = [](double v) { return static_cast<int>(std::trunc(v)); };
    // Both angles are taken around the wheel's centre, and their difference is the turn since the
    // press. A press at 10 degrees with the pointer now at 35 gives a delta of 25, added to the
    // starting rotation.
    const int a0 = wholeDegrees(whole(m_startMouseY - wy), whole(m_startMouseX - wx));
    const int a1 = wholeDegrees(whole(py - wy), whole(px - wx));
    const int delta = a1 - a0;
    m_activeWheel->setRotation(m_startRotation + delta);
    const double angle = m_activeWheel->rotation();

    // With H for the half distance and D for the full one, spoke 0 covers angles from H - D up to
    // but not including H, and spoke 1 covers H up to H + D. Leaving the current range moves one
    // spoke up or down.
    int step = 0;
    if (angle >= HALFDIST_BETWEEN_SPOKES + DIST_BETWEEN_SPOKES * m_currentSpoke)
        step = 1;
    else if (angle < HALFDIST_BETWEEN_SPOKES + DIST_BETWEEN_SPOKES * (m_currentSpoke - 1))
        step = -1;
    else
        m_wheelSpun = false;
    if (step != 0) {
        // The direction comes from the turn since the last tick: a delta going from 10 to 25 gives
        // d = 15, so forward is false. m_wheelSpun allows one shift until a tick finds the angle
        // within its range again; ranges left on consecutive ticks still move m_currentSpoke, but
        // do not shift the words again.
        const int d = delta - m_startAngleDelta;
        if (d != 0 && !m_wheelSpun) shiftArray(*m_activeWheelArray, d < 0);
        m_wheelSpun = true;
        m_currentSpoke += step;
    }
    m_startAngleDelta = delta;

    // Leaving the wheel's rectangle ends the drag just as a release does, and a new press is
    // needed to go on.
    const bool left = m_activeWheelArray == &m_leftWheelAr;
    const bool outside = left ? px <= LEFT_WHEEL_MIN_X || px > LEFT_WHEEL_MAX_X
                              : px < RIGHT_WHEEL_MIN_X || px > RIGHT_WHEEL_MAX_X;
    if (outside || py < WHEEL_MIN_Y || py > WHEEL_MAX_Y) endDrag();
}

// Moves the words one slot round and the meaning index with them, so the index keeps naming the
// word in slot 0. Forward turns a b c d into b c d a and index 0 into 1; backward gives d a b c,
// and 0 goes to -1, which wraps to 3.
void LiteracyGame::shiftArray(std::array<std::string, 4>& words, bool forward) {
    const bool right = &words == &m_rightWheelAr;
    // The same turn shifts the two wheels in opposite directions, so the right one is flipped
    // here.
    if (right) forward = !forward;
    m_activeMeaningIndex = right ? m_rightMeaningIndex : m_leftMeaningIndex;
    if (forward) {
        std::rotate(words.begin(), words.begin() + 1, words.end());
        ++m_activeMeaningIndex;
    } else {
        std::rotate(words.rbegin(), words.rbegin() + 1, words.rend());
        --m_activeMeaningIndex;
    }
    m_activeMeaningIndex = wrapIndex(m_activeMeaningIndex);
    (right ? m_rightMeaningIndex : m_leftMeaningIndex) = m_activeMeaningIndex;
    // This is the key into both the word and the meaning recordings, and one displayed spelling is
    // filed there under a different key.
    m_wordToDef = words[0] == SHOWN_GRAPH ? GRAPH_RECORDING : words[0];
    playWord();
    updateWheelArrays();
}

// --- the word sequence: the word, "means", its meaning ---

void LiteracyGame::startStep(double ms, void (LiteracyGame::*step)()) {
    // A new timer each time: dropping the old one detaches its pending step.
    m_timer = platform::Timer::create(ms, 1);
    // The lambda holds a bare this; the life token passed with it ties the step to the lock's
    // lifetime.
    m_timer->onTimer([this, step](platform::Timer&) { (this->*step)(); }, platform::Node::lifeOf(this));
    m_timer->start();
}

// Starts the sequence afresh: the old sounds, the "means" flag and any pending step go first, so a
// quick second shift does not mix two words.
void LiteracyGame::playWord() {
    Audio::stopAllSounds();
    m_hasPlayedMeans = false;
    m_timer.reset();
    Audio::playSound(Sfx::SFX_LIT_DEFSELECT.soundId);
    const auto word = m_levelScript.litWordAudio.find(m_wordToDef);
    // A word the recordings do not know is only clicked, never read.
    if (word == m_levelScript.litWordAudio.end() || !word->second) {
        m_wordSound = Audio::INVALID_CHANNEL_ID;
        return;
    }
    m_wordSound = playEntry(word->second);
    startStep(WORD_STEP_MS, &LiteracyGame::advanceDefinition);
}

// Each call does one step and books the next. While the word plays, it only looks again later;
// then it plays "means" and sets the flag; the call after that plays the meaning and books
// nothing, which ends the sequence.
void LiteracyGame::advanceDefinition() {
    m_timer.reset();
    if (m_literacyCompleted) return;
    // -1 arrives as a large number: a word that never started counts as ended.
    if (Audio::isPlaying(static_cast<unsigned>(m_wordSound))) {
        startStep(WORD_STEP_MS, &LiteracyGame::advanceDefinition);
    } else if (!m_hasPlayedMeans) {
        playEntry(&Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_MEANS);
        m_hasPlayedMeans = true;
        // The meaning follows after a fixed time; the end of "means" itself is not checked.
        startStep(MEANS_STEP_MS, &LiteracyGame::advanceDefinition);
    } else {
        const auto meaning = m_levelScript.litMeaningAudio.find(m_wordToDef);
        if (meaning != m_levelScript.litMeaningAudio.end()) playEntry(meaning->second);
        m_hasPlayedMeans = false;
    }
}

// --- the speaker ---

void LiteracyGame::mouseOver(platform::Event&) {
    auto speaker = child<Clip>("speaker");
    if (!speaker) return;
    speaker->gotoAndStop("over");
    speaker->addEventListener(EventType::MouseOut, this, &LiteracyGame::mouseOut);
}

void LiteracyGame::mouseOut(platform::Event&) {
    auto speaker = child<Clip>("speaker");
    if (!speaker) return;
    speaker->gotoAndStop("up");
    speaker->removeEventListener(EventType::MouseOut, this, &LiteracyGame::mouseOut);
}

void LiteracyGame::readLiteracy(platform::Event&) {
    // A press while the sentence is still playing is ignored, so it does not start over itself.
    if (!Audio::isSoundPlaying(m_sentenceSound)) Audio::playSound(m_sentenceSound);
}

// --- the lever ---

void LiteracyGame::detachInput() {
    for (const char* name : {"wheel_left", "wheel_right"})
        if (auto wheel = child<Clip>(name))
            wheel->removeEventListener(EventType::MouseDown, this, &LiteracyGame::activateWheel);
    if (auto lever = child<Clip>("lever"))
        lever->removeEventListener(EventType::MouseDown, this, &LiteracyGame::checkAnswer);
    if (auto speaker = child<Clip>("speaker")) {
        speaker->removeEventListener(EventType::MouseOver, this, &LiteracyGame::mouseOver);
        speaker->removeEventListener(EventType::MouseDown, this, &LiteracyGame::readLiteracy);
    }
}

// A wrong answer only plays the "locked" movement, and pulling again during it does not restart
// it. A right one stops the input and leaves the rest to run, which waits for the solved sentence.
void LiteracyGame::checkAnswer(platform::Event&) {
    if (!readingSlotsSpellAnswer()) {
        if (m_action != ACTION_LOCKED) {
            m_action = ACTION_LOCKED;
            m_loopAction = false;
        }
        return;
    }
    Audio::stopAllSounds();
    // The stop freed the word's channel: a pending step would read "means" or
    // the meaning over the solved sentence.
    m_timer.reset();
    if (auto lever = child<Clip>("lever"))
        lever->removeEventListener(EventType::MouseDown, this, &LiteracyGame::checkAnswer);
    m_action = ACTION_UNLOCKED;
    m_loopAction = false;
    if (auto doorlock = child<Clip>("doorlock")) doorlock->play();
    m_isUnlocking = true;
    m_winSoundChannel = Audio::playSound(m_winSentence);
    if (auto box = textBoxOf(child<Clip>("puzzle")))
        box->setText(GameStrings::lookup(m_levelScript.litSentenceComplete));
    // A drag still held when the lever is pressed with the other hand ends too.
    endDrag();
    detachInput();
    // The tutorial would go on talking over the prize and the map.
    m_baseGame.endVaultTutorial();
}

// Brings the lever to the label in m_action, then watches the animation nested in it. Looping
// actions are left to run; a one-shot is stopped on its last frame, after which "locked" goes back
// to idle and "unlocked" marks the puzzle as completed, so run no longer calls this.
void LiteracyGame::animationHandler() {
    auto lever = child<Clip>("lever");
    if (!lever) return;
    if (lever->currentLabel() != m_action) lever->gotoAndStop(m_action);
    if (m_loopAction || lever->numChildren() == 0) return;
    auto anim = std::dynamic_pointer_cast<Clip>(lever->getChildAt(0));
    if (!anim || anim->currentFrame() != anim->totalFrames()) return;
    anim->stop();
    if (m_action == ACTION_LOCKED) {
        m_action = ACTION_IDLE;
        m_loopAction = true;
    } else if (m_action == ACTION_UNLOCKED) {
        m_literacyCompleted = true;
    }
}

// --- each tick ---

void LiteracyGame::run() {
    // The tick may outlive a callback that released the lock.
    const auto keep = shared_from_this();
    if (!m_literacyCompleted) animationHandler();
    if (m_rotate) rotateWheel();
    if (auto doorlock = child<Clip>("doorlock"); doorlock && Audio::isSoundPlaying(m_winSentence) &&
                                                 doorlock->currentFrame() == doorlock->totalFrames())
        doorlock->stop();
    if (auto chest = child<Clip>("chest"); chest && chest->currentFrame() == chest->totalFrames())
        chest->stop();
    if (m_prizeGrowing) zoomIn();
    // A solved sentence that could not start counts as ended: the lock never hangs.
    const bool sentenceOver =
        m_winSoundChannel == Audio::INVALID_CHANNEL_ID || !Audio::isSoundPlaying(m_winSentence);
    // m_prizePhase is set before winPrize runs, so the later ticks, where the other two conditions
    // still hold, do not award the prize again.
    if (m_isUnlocking && sentenceOver && !m_prizePhase) {
        m_prizePhase = true;
        winPrize();
    }
}

// --- the prize, the progression and the way back ---

void LiteracyGame::winPrize() {
    Audio::playSound(Sfx::SFX_LIT_WIN.soundId);
    if (m_resource) {
        m_cover = platform::make<platform::Shape>();
        m_cover->graphics().beginFill(0x000000, COVER_ALPHA);
        // The cover takes the art's size before it becomes a child, so it does not count towards
        // that size itself.
        m_cover->graphics().drawRect(0, 0, m_resource->width(), m_resource->height());
        m_cover->graphics().endFill();
        m_resource->addChild(m_cover);
    }
    // The cover was added on top of everything, so the chest and then the prize are raised above
    // it. The prize goes last and ends up in front.
    const auto toTop = [this](const std::shared_ptr<Clip>& clip) {
        m_resource->setChildIndex(clip.get(), m_resource->numChildren() - 1);
    };
    if (auto chest = child<Clip>("chest")) {
        chest->setVisible(true);
        chest->gotoAndPlay(1);
        toTop(chest);
        chest->setPosition(CHEST_X, CHEST_Y);
    }
    if (auto prize = child<Clip>("prize")) {
        prize->setVisible(true);
        // The level number picks the frame, so the prize clip needs its frames in level order.
        prize->gotoAndStop(Game::s_currentLevel);
        toTop(prize);
        prize->setPosition(PRIZE_X, PRIZE_Y);
        prize->setScale(PRIZE_START_SCALE);
        m_prizeGrowing = true;
    }
    // Progress moves only when this is the furthest level reached; solving an earlier vault again
    // changes nothing. With numLevels at 3, level 3 raises it to 5, while level 1 leaves it at 3.
    if (m_baseGame.numLevels == m_levelScript.levelID) {
        if (const auto& hud = m_baseGame.userInterface()) hud->currentPassword = m_levelScript.password;
        // Only these steps: the other levels are reached by password.
        if (m_levelScript.levelID == 1)
            m_baseGame.numLevels = 3;
        else if (m_levelScript.levelID == 3)
            m_baseGame.numLevels = 5;
        else if (m_levelScript.levelID == 5)
            m_baseGame.numLevels = 6;
    }
    startStep(HAND_BACK_MS, &LiteracyGame::returnToGame);
}

// Grows the prize by a constant factor each tick. The size is tested after growing, so the last
// step can end somewhat above PRIZE_FULL_SCALE; the growth ends only if the factor is greater than
// 1.
void LiteracyGame::zoomIn() {
    auto prize = child<Clip>("prize");
    if (!prize) {
        m_prizeGrowing = false;
        return;
    }
    prize->setScaleX(prize->scaleX() * PRIZE_GROWTH);
    prize->setScaleY(prize->scaleY() * PRIZE_GROWTH);
    if (prize->scaleX() > PRIZE_FULL_SCALE) m_prizeGrowing = false;
}

// The lock is closed while the level still exists, because hideLiteracyGame works with the player,
// the HUD and the map. The return to level select comes last, with no member used after it.
void LiteracyGame::returnToGame() {
    m_timer.reset();
    hideLiteracyGame();
    Audio::stopAllSounds();
    // Unloads the level, and with it this lock: the call keeps it alive until it returns.
    m_baseGame.returnToLevelSelect(true);
}

}  // namespace game
