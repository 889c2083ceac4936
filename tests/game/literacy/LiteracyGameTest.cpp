// The vault lock worked by pointer on a level of the demo data: opening, the
// wheels and their word shifts, the word sequence on the fake audio, the
// speaker, help, the lever, the prize with the progression and the hand-back.

#include <gtest/gtest.h>

#include <cmath>

#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/ui/Minimap.hpp"
#include "game/literacy/LiteracyScript.hpp"
#include "game/literacy/VaultLockFixture.hpp"
#include "platform/text/TextField.hpp"

namespace game::test {
namespace {

using VaultLock = VaultLockFixture;

// A missing field gives a text that names it, so a comparison fails with a readable message
// instead of the test crashing on a null field.
std::string textOf(const LiteracyGame& lock, const char* name) {
    const auto field = lock.child<platform::TextField>(name);
    return field ? field->text() : "(no field " + std::string(name) + ")";
}

// The lever's animation is its first child. The result is null when the lever is missing, has no
// children, or its first child is not a Clip.
std::shared_ptr<platform::Clip> leverAnim(const LiteracyGame& lock) {
    const auto lever = lock.child<platform::Clip>("lever");
    return lever && lever->numChildren() ? std::dynamic_pointer_cast<platform::Clip>(lever->getChildAt(0))
                                         : nullptr;
}

// Walks one open and close cycle without touching the wheels, so every expected text is the
// level's starting table order.
TEST_F(VaultLock, OpeningShowsBothWheelsInTableOrderOverThePausedLevelAndClosingGivesItBack) {
    openLock(1);
    EXPECT_TRUE(game().getIsGamePaused());
    EXPECT_EQ(lock->parent(), game().getMinigameWindow().get());
    EXPECT_EQ(lock->resource()->parent(), lock.get());
    EXPECT_EQ(textOf(*lock, "text_left0"), "HEMO =");
    // Slot 0 is the reading slot and carries " =" after its word; the other slots show the bare
    // word.
    EXPECT_EQ(textOf(*lock, "text_left1"), "GEO");
    EXPECT_EQ(textOf(*lock, "text_left3"), "PHOTO");
    EXPECT_EQ(textOf(*lock, "text_right0"), "PONIC =");
    EXPECT_EQ(textOf(*lock, "text_right2"), "LOGY");
    EXPECT_EQ(textOf(*lock, "text_leftMeaning"), GameStrings::lookup("LIT_P_HEMO_MEANING"));
    EXPECT_EQ(textOf(*lock, "text_rightMeaning"), GameStrings::lookup("LIT_S_PONIC_MEANING"));
    const auto box = lock->child<platform::Clip>("puzzle")->getChildByName("textBox");
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(box)->text(),
              GameStrings::lookup("LIT_SENTENCE_1"));
    EXPECT_EQ(lock->answer(), "GEOLOGY");
    EXPECT_EQ(lock->child<platform::Clip>("lever")->currentLabel(), "idle");
    EXPECT_FALSE(lock->child<platform::Clip>("chest")->visible());
    EXPECT_FALSE(lock->child<platform::Clip>("prize")->visible());
    EXPECT_EQ(lock->hint()->currentFrame(), 1);
    const auto& hud = *game().userInterface();
    EXPECT_EQ(hud.zovText()->text(), GameStrings::lookup(UserInterface::LIT_INSTRUCTIONS));
    EXPECT_FALSE(hud.uiBar()->visible());
    EXPECT_FALSE(Game::s_pMinimap->getAsset()->visible()) << "the minimap hides while the lock is open";
    EXPECT_EQ(game().userInterface()->getGameState(), UserInterface::LITERACY);

    // Closing has to undo each thing that opening changed: the pause, the HUD bar and hint, the
    // minimap and the player's entering flag. The fixture still holds the lock, so its clips can
    // be inspected afterwards.
    lock->hideLiteracyGame();
    EXPECT_TRUE(Game::s_pMinimap->getAsset()->visible()) << "and shows when it closes";
    EXPECT_TRUE(hud.uiBar()->visible());
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_FALSE(Game::s_player->getIsEnteringVault());
    EXPECT_EQ(hud.zovText()->text(), GameStrings::lookup(UserInterface::UI_HINT));
    EXPECT_FALSE(lock->resource()->parent());
    EXPECT_FALSE(lock->child<platform::Clip>("puzzle")) << "the sentence is taken out";
}

// One step of a running sequence: each row starts from the words the row before it left. Positive
// degrees are clockwise, and meaningIndex points into the level's prefix or suffix meaning table.
struct SlowTurn {
    const char* wheel;
    double degrees;
    const char* reading;  // the word in the reading slot after the turn
    int meaningIndex;
};

TEST_F(VaultLock, ASlowThirtyDegreeTurnShiftsOnceAndTurningBackRestoresTheWord) {
    openLock(1);
    // The two wheels step through their tables in opposite directions. Clockwise, the left wheel
    // goes from index 0 to its last word, index 3, while the right wheel goes from 0 to 1.
    // Reordering the rows would change the expected words.
    const SlowTurn turns[] = {
        {"wheel_left", 30, "PHOTO", 3},       // clockwise: the left wheel's last word
        {"wheel_left", -30, "HEMO", 0},       // back again
        {"wheel_left", -30, "GEO", 1},        // counter-clockwise: its second word
        {"wheel_right", 30, "SYNTHESIS", 1},  // clockwise: the right wheel's second word
        {"wheel_right", -30, "PONIC", 0},
    };
    for (const SlowTurn& t : turns) {
        SCOPED_TRACE(std::string(t.wheel) + " by " + std::to_string(t.degrees));
        // The helper returns how many word shifts the turn caused, and it releases the wheel at
        // the end unless told otherwise.
        EXPECT_EQ(turn(t.wheel, t.degrees), 1);
        const bool left = std::string(t.wheel) == "wheel_left";
        // The wheel's word list itself rotates, so its element 0 is whatever stands in the reading
        // slot.
        EXPECT_EQ((left ? lock->leftWheel() : lock->rightWheel())[0], t.reading);
        EXPECT_EQ(left ? lock->leftMeaningIndex() : lock->rightMeaningIndex(), t.meaningIndex);
        const LiteracyLevel& p = lock->levelScript();
        // The meaning tables keep their script order while the word list rotates, which is why the
        // lock needs a separate meaning index.
        EXPECT_EQ(textOf(*lock, left ? "text_leftMeaning" : "text_rightMeaning"),
                  GameStrings::lookup(left ? p.prefixMeaningAr[t.meaningIndex]
                                           : p.suffixMeaningAr[t.meaningIndex]));
        EXPECT_EQ(textOf(*lock, left ? "text_left0" : "text_right0"), std::string(t.reading) + " =");
        EXPECT_FALSE(lock->isDragging());
        EXPECT_EQ(lock->child<platform::Clip>(t.wheel)->rotation(), 1)
            << "a released wheel rests at 1 degree";
    }
}

TEST_F(VaultLock, AHundredDegreesInOneTickShiftOnceAndAFullTurnShiftsNineTimes) {
    openLock(1);
    // The whole 100 degrees arrive in one tick and the last argument keeps the pointer down, so
    // the following frames show what the lock does while the wheel is held still.
    EXPECT_EQ(turn("wheel_left", 100, 100, false), 1);
    EXPECT_EQ(lock->currentSpoke(), 1);
    runFrames(1);
    // The count moves one spoke a tick: 1 after the jump, then 2, where it stays. Only the first
    // of these steps shifted a word, so the reading slot below still holds PHOTO, one clockwise
    // step from HEMO.
    EXPECT_EQ(lock->currentSpoke(), 2) << "the spoke count catches up without a shift";
    runFrames(1);
    EXPECT_EQ(lock->currentSpoke(), 2);
    EXPECT_EQ(lock->leftWheel()[0], "PHOTO");
    // Ends the drag that was left held above, before the other wheel is turned.
    releaseAt(onWheel("wheel_left", 145));
    runFrames(1);

    // Slowly: at 2 degrees a tick the spoke count has caught up before the next boundary.
    EXPECT_EQ(turn("wheel_right", 360, 2), 9);
    // Nine shifts in 360 degrees are one per 40 degrees, so at 2 degrees a tick there are about 20
    // ticks between shifts, ample for a count that catches up one spoke a tick.
    EXPECT_EQ(turn("wheel_right", -360, 2), 9);
}

// A pointer position to drag to, and whether reaching it must end the drag.
struct CancelPoint {
    const char* wheel;
    double x, y;
    bool cancels;
};

TEST_F(VaultLock, ADragEndsWhenThePointerLeavesItsWheelsBounds) {
    openLock(1);
    // The points sit in pairs on both sides of an edge. They pin inclusive limits of x 1 to 250
    // for the left wheel and 450 to 700 for the right, with y from 100 to 600: 250 keeps the drag
    // and 251 ends it.
    const CancelPoint points[] = {
        {"wheel_left", 251, 340, true},   {"wheel_left", 250, 340, false}, {"wheel_left", 0, 340, true},
        {"wheel_left", 1, 340, false},    {"wheel_left", 130, 99, true},   {"wheel_left", 130, 100, false},
        {"wheel_left", 130, 601, true},   {"wheel_left", 130, 600, false}, {"wheel_right", 449, 340, true},
        {"wheel_right", 450, 340, false}, {"wheel_right", 701, 340, true}, {"wheel_right", 700, 340, false},
        {"wheel_right", 570, 99, true},   {"wheel_right", 570, 601, true}, {"wheel_right", 570, 600, false},
    };
    for (const CancelPoint& c : points) {
        SCOPED_TRACE(std::string(c.wheel) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        pressAt(onWheel(c.wheel, 90, 20));
        runFrames(1);
        // Without a drag in progress, the cancelling rows would pass without testing anything.
        ASSERT_TRUE(lock->isDragging());
        moveTo({c.x, c.y});
        runFrames(1);
        EXPECT_EQ(lock->isDragging(), !c.cancels);
        if (c.cancels) {
            EXPECT_EQ(lock->child<platform::Clip>(c.wheel)->rotation(), 1);
        }
        // The button is still down even when the drag was cancelled, so it is let go before the
        // next row presses again.
        releaseAt(onWheel(c.wheel, 90, 20));
        runFrames(1);
        EXPECT_FALSE(lock->isDragging());
    }
}

// The fake audio keeps a recording sounding until the test finishes it, so each step of word,
// "means" and meaning can be held back or let through on purpose.
TEST_F(VaultLock, AShiftReadsTheWordThenMeansThenItsMeaningAndANewShiftStartsOver) {
    openLock(9);  // its second suffix is the photograph's "GRAPH"
    ASSERT_EQ(turn("wheel_right", 30), 1);
    ASSERT_EQ(lock->rightWheel()[0], "GRAPH");
    // The word on the wheel and the key of its recordings can differ: the slot shows GRAPH, while
    // the sound and its meaning are looked up under GRAPHY2.
    EXPECT_EQ(lock->wordToDef(), "GRAPHY2");
    EXPECT_TRUE(sounding("lit_defSelect"));
    EXPECT_TRUE(sounding("LIT_S_GRAPHY2"));
    runFrames(10);
    EXPECT_FALSE(sounding("LIT_MEANS")) << "means waits for the word's channel";
    finishAll("LIT_S_GRAPHY2");
    ASSERT_TRUE(runUntil([this] { return sounding("LIT_MEANS"); }, 5));
    const double meansAt = runtime->nowMs();
    // The means recording took the word's freed channel; the meaning waits for it too.
    finishAll("LIT_MEANS");
    // The "means" recording is already finished here, so what still holds the meaning back is the
    // 1000 ms delay counted from the start of "means".
    ASSERT_TRUE(runUntil([this] { return sounding("LIT_S_GRAPHY2_MEANING"); }, 40));
    EXPECT_NEAR(runtime->nowMs() - meansAt, 1000, 40) << "the meaning follows 1000 ms after means started";

    // Mid-sequence, a shift stops everything, the sentence too, and reads the new word.
    clickAt(SPEAKER);
    // Sentence numbers do not follow level numbers: level 9 reads sentence 8, and level 2 reads
    // sentence 4.
    ASSERT_TRUE(sounding("LIT_SENTENCE_8"));
    ASSERT_EQ(turn("wheel_left", 30), 1);
    EXPECT_FALSE(sounding("LIT_SENTENCE_8"));
    EXPECT_FALSE(sounding("LIT_S_GRAPHY2_MEANING"));
    EXPECT_TRUE(sounding("LIT_P_PHOTO"));
    finishAll("LIT_P_PHOTO");
    ASSERT_TRUE(runUntil([this] { return sounding("LIT_MEANS"); }, 5));
    // Turning back from PHOTO to HEMO is a shift like any other, so it cuts off "means" and begins
    // a new sequence with HEMO.
    ASSERT_EQ(turn("wheel_left", -30), 1);
    EXPECT_FALSE(sounding("LIT_MEANS"));
    EXPECT_TRUE(sounding("LIT_P_HEMO"));
    // Forty frames is the same span within which a meaning was due above, so a leftover step from
    // PHOTO would show up. HEMO is left unfinished, which keeps its own sequence waiting at the
    // word.
    runFrames(40);
    EXPECT_FALSE(sounding("LIT_P_PHOTO_MEANING")) << "the earlier sequence's step leads nowhere";
}

TEST_F(VaultLock, TheSpeakerReadsTheSentenceOnceAtATime) {
    openLock(2);
    moveTo(SPEAKER);
    runFrames(1);
    EXPECT_EQ(lock->child<platform::Clip>("speaker")->currentLabel(), "over");
    clickAt(SPEAKER);
    EXPECT_EQ(voicesOf("LIT_SENTENCE_4").size(), 1u);
    clickAt(SPEAKER);
    EXPECT_EQ(voicesOf("LIT_SENTENCE_4").size(), 1u) << "a press while it plays does nothing";
    // The sentence is still sounding here: the speaker's look follows the pointer, not the
    // playback.
    moveTo({350, 560});
    runFrames(1);
    EXPECT_EQ(lock->child<platform::Clip>("speaker")->currentLabel(), "up");
    finishAll("LIT_SENTENCE_4");
    runFrames(1);

    // During a word sequence the sentence plays along; started on the finished
    // word's channel, it holds the means recording back until it ends.
    ASSERT_EQ(turn("wheel_left", 30), 1);
    // Finishing the word frees its channel, and the speaker is pressed before "means" can take it.
    finishAll("LIT_P_AERO");
    runFrames(1);
    clickAt(SPEAKER);
    EXPECT_EQ(voicesOf("LIT_SENTENCE_4").size(), 1u);
    runFrames(10);
    EXPECT_FALSE(sounding("LIT_MEANS"));
    finishAll("LIT_SENTENCE_4");
    EXPECT_TRUE(runUntil([this] { return sounding("LIT_MEANS"); }, 5));
}

TEST_F(VaultLock, HelpPlaysTheTutorialUnlessTheSlotsAlreadySpellTheAnswer) {
    openLock(1);
    lock->viewTutorial();
    ASSERT_TRUE(game().getActiveCutscene());
    EXPECT_EQ(game().getActiveCutscene()->id(), CutsceneID::VaultTutorial);
    runFrames(3);
    // The slots spell the answer while the first tutorial is still the active cutscene, so an
    // unchanged pointer below shows that the second request did nothing.
    setAnswer();
    const auto before = game().getActiveCutscene();
    lock->viewTutorial();
    EXPECT_EQ(game().getActiveCutscene(), before) << "no new cutscene";
}

TEST_F(VaultLock, AWrongPairPlaysLockedOnceThenIdleAndTheWheelsStayUsable) {
    openLock(1);
    // The starting pair, HEMO and PONIC, is not the answer, so no wheel has to be turned first.
    pressLever();
    const auto lever = lock->child<platform::Clip>("lever");
    EXPECT_EQ(lever->currentLabel(), "locked");
    // Remembered so that the second press can be told from a restart, which would put the
    // animation back to an early frame.
    const int frame = leverAnim(*lock)->currentFrame();
    runFrames(2);
    pressLever();
    EXPECT_EQ(lever->currentLabel(), "locked");
    EXPECT_GT(leverAnim(*lock)->currentFrame(), frame) << "a second press does not restart it";
    // A refusal the player can see: it holds for over a second before the lever rests again.
    runFrames(30);
    EXPECT_EQ(lever->currentLabel(), "locked");
    // The animation's own length bounds the wait, so the lever must return to idle within one more
    // play of it.
    ASSERT_TRUE(runUntil([&] { return lever->currentLabel() == "idle"; }, leverAnim(*lock)->totalFrames()));
    EXPECT_TRUE(leverAnim(*lock)->isPlaying()) << "idle loops";
    EXPECT_FALSE(lock->isUnlocking());
    // From HEMO and PONIC, one left step reaches GEO. The two right steps below pass SYNTHESIS and
    // reach LOGY, which spells GEOLOGY.
    EXPECT_EQ(turn("wheel_left", -30), 1);
    // The answer makes the lever glow.
    turn("wheel_right", 30);
    turn("wheel_right", 30);
    EXPECT_EQ(lever->currentLabel(), "glow");
}

// Follows a solved lock through its stages in order: the solved sentence, the prize, the timed
// exit, the outro and the map. Each stage is started by the one before it, so the checks cannot be
// reordered.
TEST_F(VaultLock, TheRightPairOpensTheDoorShowsThePrizeAndReturnsToTheMapCompleted) {
    openLock(1);
    setAnswer();
    ASSERT_EQ(lock->leftWheel()[0] + lock->rightWheel()[0], "GEOLOGY");
    pressLever();
    EXPECT_TRUE(lock->isUnlocking());
    EXPECT_EQ(lock->child<platform::Clip>("lever")->currentLabel(), "unlocked");
    EXPECT_TRUE(lock->child<platform::Clip>("doorlock")->isPlaying());
    EXPECT_TRUE(sounding("LIT_SENTENCE_1_SOLVED"));
    const auto box = std::dynamic_pointer_cast<platform::TextField>(
        lock->child<platform::Clip>("puzzle")->getChildByName("textBox"));
    EXPECT_EQ(box->text(), GameStrings::lookup("LIT_SENTENCE_1_SOLVED"));
    // No more input: a drag or the speaker does nothing now.
    EXPECT_EQ(turn("wheel_left", 30), 0);
    clickAt(SPEAKER);
    EXPECT_FALSE(sounding("LIT_SENTENCE_1"));
    runFrames(30);
    EXPECT_FALSE(lock->prizePhase()) << "the prize waits for the solved sentence";
    // Completion is recorded as soon as the lock opens, before the prize appears.
    EXPECT_TRUE(lock->literacyCompleted());

    finishAll("LIT_SENTENCE_1_SOLVED");
    ASSERT_TRUE(runUntil([this] { return lock->prizePhase(); }, 3));
    const double prizeAt = runtime->nowMs();
    EXPECT_TRUE(sounding("lit_win"));
    const auto prize = lock->child<platform::Clip>("prize");
    const auto chest = lock->child<platform::Clip>("chest");
    EXPECT_TRUE(prize->visible());
    EXPECT_TRUE(chest->visible());
    EXPECT_EQ(prize->currentFrame(), 1);
    const auto& top = lock->resource()->children();
    // Later children are drawn on top, so the prize must be last and the chest just beneath it.
    EXPECT_EQ(top.back().get(), prize.get());
    EXPECT_EQ(top[top.size() - 2].get(), chest.get());
    // Solving level 1 raises the count to 3, and the same number reaches the profile as its
    // highest level at the end.
    EXPECT_EQ(game().numLevels, 3);
    EXPECT_EQ(game().userInterface()->currentPassword, "PICKLEDRADISH");
    runFrames(30);
    EXPECT_FALSE(lock->isPrizeGrowing());
    // Each growth multiplies the scale by 1.1 from 0.4. Sixteen growths give about 1.84, so the
    // seventeenth is the first to pass 2.
    EXPECT_NEAR(prize->scaleX(), 0.4 * std::pow(1.1, 17), 1e-9) << "17 growths, about 2.02";
    EXPECT_EQ(chest->currentFrame(), chest->totalFrames());
    // Where the player sees them: the chest between the wheels (radius 105 round
    // x 130 and 570) and the grown prize above it.
    const platform::Rect c = chest->getBounds(lock->resource().get());
    const platform::Rect p = prize->getBounds(lock->resource().get());
    for (const platform::Rect& r : {c, p}) {
        // With the numbers put in, both clips must lie between x 235 and x 465.
        EXPECT_GT(r.x, 130 + 105);
        EXPECT_LT(r.x + r.width, 570 - 105);
    }
    EXPECT_LT(p.y + p.height / 2, c.y) << "the prize's middle is above the open chest";

    // 2500 ms after the prize the level is left as completed, with its outro.
    std::weak_ptr<LiteracyGame> gone = lock;
    // The fixture's own pointer has to go first, or it would keep the lock alive and the expiry
    // check below could not succeed.
    lock.reset();
    ASSERT_TRUE(runUntil([] { return Game::s_currentLevel == 0; }, 90));
    EXPECT_NEAR(runtime->nowMs() - prizeAt, 2500, 40);
    EXPECT_TRUE(gone.expired()) << "the lock was released with its level";
    EXPECT_FALSE(Game::s_pLiteracyGame);
    EXPECT_EQ(game().getMinigameWindow()->numChildren(), 0);
    ASSERT_TRUE(game().getActiveCutscene());
    EXPECT_EQ(game().getActiveCutscene()->id(), CutsceneID::outro(1));
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    EXPECT_EQ(Global::currentProfile->highestLevel, 3u);
}

// With no channel there is no recording whose end could start the prize, so the lock must go on by
// itself instead of waiting for good.
TEST_F(VaultLock, ASolvedSentenceThatCannotStartStillLeadsToThePrize) {
    openLock(1);
    setAnswer();
    // The stop of all sounds frees every channel; the recording itself is refused.
    sound->refuseNextPlays(1);
    pressLever();
    // A channel of -1 stands for a recording that did not start.
    EXPECT_EQ(lock->winSoundChannel(), -1);
    ASSERT_TRUE(runUntil([this] { return lock->prizePhase(); }, 2));
}

// Where in the last word's sequence the lever is pressed with the answer showing.
struct PressDuringTheWord {
    const char* name;
    bool afterMeans;  // 800 ms after "means" started, else while the word is read
    // GoogleTest finds this through the argument's type and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const PressDuringTheWord& p, std::ostream* os) { *os << p.name; }
};

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SolvingDuringTheWord : public VaultLockFixture,
                             public ::testing::WithParamInterface<PressDuringTheWord> {};

// The stop of all sounds at the press frees the word's channel: a step still
// pending would read "means" or the meaning over the solved sentence.
TEST_P(SolvingDuringTheWord, TheRightPairEndsTheWordSequence) {
    openLock(1);
    setAnswer();
    ASSERT_TRUE(sounding("LIT_S_LOGY")) << "the last turn reads the answer's suffix";
    if (GetParam().afterMeans) {
        finishAll("LIT_S_LOGY");
        ASSERT_TRUE(runUntil([this] { return sounding("LIT_MEANS"); }, 5));
        const double meansAt = runtime->nowMs();
        // The meaning is due 1000 ms after "means" starts, so at 800 ms its step is still pending
        // when the lever is pressed.
        ASSERT_TRUE(runUntil([&] { return runtime->nowMs() - meansAt >= 800; }, 30));
        ASSERT_FALSE(sounding("LIT_S_LOGY_MEANING"));
    }
    pressLever();
    ASSERT_TRUE(lock->isUnlocking());
    EXPECT_TRUE(sounding("LIT_SENTENCE_1_SOLVED"));
    // Sixty frames run well past the remaining 200 ms, so a step that survived the press would be
    // heard.
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_FALSE(sounding("LIT_MEANS")) << "frame " << frame;
        EXPECT_FALSE(sounding("LIT_S_LOGY_MEANING")) << "frame " << frame;
        // One failure is enough; without this the same message could repeat for every remaining
        // frame.
        if (HasFailure()) break;
        runFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(VaultLock, SolvingDuringTheWord,
                         ::testing::Values(PressDuringTheWord{"WhileTheWordIsRead", false},
                                           PressDuringTheWord{"AfterMeans", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One solved level: the highest level reached before and after it, and the password the HUD must
// then hold.
struct Progression {
    int level;
    int highestBefore;
    int highestAfter;
    const char* password;
};

TEST_F(VaultLock, SolvingTheHighestLevelHandsOnItsPasswordAndUnlocksOnlyAlongTheMapsRoad) {
    // The unlocked level is not simply the next one: 1 leads to 3 and 3 to 5, while solving 6
    // leaves the highest at 6. The last row replays level 1 with 3 already reached, so neither the
    // highest level nor the password changes.
    const Progression rows[] = {
        {1, 1, 3, "PICKLEDRADISH"},
        {3, 3, 5, "BRISKFOG"},
        {5, 5, 6, "SILVERKITESWOOPED"},
        {6, 6, 6, "GOATSCLIMBHILL"},
        {1, 3, 3, UserInterface::DEFAULT_PASSWORD},
    };
    for (const Progression& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + " at " + std::to_string(row.highestBefore));
        // Clears the password of the row before; otherwise the last row, which expects the
        // default, would find the one from level 6.
        game().userInterface()->currentPassword = UserInterface::DEFAULT_PASSWORD;
        openLock(row.level, row.highestBefore);
        setAnswer();
        pressLever();
        // The key comes from the level's script because sentence numbers differ from level
        // numbers.
        finishAll(lock->levelScript().litSentenceComplete);
        ASSERT_TRUE(runUntil([this] { return lock->prizePhase(); }, 3));
        // The prize clip has a frame for each level tried here, chosen by the level number.
        EXPECT_EQ(lock->child<platform::Clip>("prize")->currentFrame(), row.level);
        EXPECT_EQ(game().numLevels, row.highestAfter);
        EXPECT_EQ(game().userInterface()->currentPassword, row.password);
        lock.reset();
        ASSERT_TRUE(runUntil([] { return Game::s_currentLevel == 0; }, 90));
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
        // The outro must be over before the next row opens another level.
        ASSERT_TRUE(finishCutscene()) << "the level's outro";
    }
}

// Leaves in the middle of the tutorial, so that both the lock and the cutscene started from it
// have to be cleaned up.
TEST_F(VaultLock, LeavingTheLevelTakesItsLockOutOfTheMinigameWindow) {
    openLock(4);
    lock->viewTutorial();
    std::weak_ptr<LiteracyGame> gone = lock;
    // Drops the fixture's reference, so the expiry check shows whether the game itself still holds
    // the lock.
    lock.reset();
    game().returnToLevelSelect();
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(Game::s_pLiteracyGame);
    EXPECT_EQ(game().getMinigameWindow()->numChildren(), 0);
    // Only the combination is wrong: another cutscene may be active by now, or the tutorial may
    // still be the active one as long as it is no longer shown.
    EXPECT_FALSE(game().getActiveCutscene()->id() == CutsceneID::VaultTutorial &&
                 game().getActiveCutscene()->isCutsceneShown())
        << "the tutorial ended with the level";
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    // The last level's vault builds no lock, and does not reach the one before.
    game().unloadLevel();
    // Loading runs over several frames, so the check waits until both the tile map and the player
    // exist; before that, a missing lock would prove nothing.
    game().loadLevel(20, false);
    ASSERT_TRUE(runUntil([] { return Global::tileMap && Game::s_player; }, 300));
    EXPECT_FALSE(Game::s_pLiteracyGame);
}

}  // namespace
}  // namespace game::test
