// The cutscene player on the booted game: its step engine (tap and timed
// steps, the prompt delay, the tap icon, the two ends), the staging actions
// on its actor layer, the voice rule, the shared clips, and the map's intro
// played headless with screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/BootedGame.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/CutsceneLoader.hpp"
#include "game/cutscenes/CutsceneStrings.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "platform/art/Clip.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game::test {
namespace {

using cutscript::Script;
using cutscript::ScriptBuilder;
using Words = ScriptBuilder;

// Fixture for the tests below. They write short scripts with Words, start them with play(), move
// the clock with frameAt() or runFrames(), press with pressNow(), and then look at the player, the
// shared clips, the sound and the game's pause.
class CutscenePlayer : public BootedGame {
  protected:
    // The base must boot the game before its resource manager can be asked. If loading does not
    // finish within the limit, the fatal assertion keeps the test body from running with
    // backgrounds missing.
    void SetUp() override {
        BootedGame::SetUp();
        // The backgrounds queued at start-up have all arrived.
        ASSERT_TRUE(runUntil([] { return !Global::resourceManager().isLoading(); }, 300));
    }

    CutsceneData& data() { return *game().cutsceneData(); }
    // Returns the shared node for the key, the same one for each cutscene, or null when there is
    // none. A test that changes a clip therefore sees that change in the next cutscene too.
    platform::NodePtr clip(std::string_view key) { return data().getData(key); }

    // Builds a player from a script made in the test, on the game's own clip store. The id
    // defaults to 99, which has no script of its own, so nothing but the given script is played.
    std::shared_ptr<GlimwickCutsceneImpl> play(Script script, int id = 99) {
        return GlimwickCutsceneImpl::createWithScript(game(), id, std::move(script), game().cutsceneData());
    }

    // A press straight on the stage, between frames: the clock stays where it is.
    void pressNow(double x = CUTSCENE_TAP_X, double y = CUTSCENE_TAP_Y) {
        // Down and up follow each other without a frame between them, so a press can be placed
        // exactly on a millisecond chosen with frameAt().
        runtime->stage().pointerDown(x, y);
        runtime->stage().pointerUp(x, y);
    }

    // Counts the live voices whose address contains the click's name. A comparison yields 0 or 1,
    // which is added up directly.
    int clicksHeard() const {
        int n = 0;
        for (const auto& v : sound->liveVoices()) n += v.address.find("clickFlat") != std::string::npos;
        return n;
    }

    // Position on the actor layer, where a higher index is drawn further in front.
    int indexOf(std::string_view key, const GlimwickCutsceneImpl& cs) {
        return cs.actorLayer()->getChildIndex(clip(key).get());
    }

    void shoot(const std::string& name) { screenshot("cutscenes", name); }
};

// Starting a second cutscene does not stop the first. The older player has to finish its timed
// steps unseen by the controller and then remove only itself, leaving the newer one active, in the
// window and known to the HUD.
TEST_F(CutscenePlayer, AReplacedPlayerRunsToItsOwnEndAndTakesOnlyItselfAway) {
    startOnMap();
    // finishCutscene() has to succeed before the test's own player starts, so that no cutscene
    // from the start-up is still on show. The other tests begin the same way.
    ASSERT_TRUE(finishCutscene());
    int laterSteps = 0;
    const auto count = Words::call([&laterSteps](GlimwickCutsceneImpl&) { ++laterSteps; });
    // The first timed step is empty and the next two steps count, so the expected total is 2. A
    // player that was stopped when it was replaced would leave it at 0.
    const auto older = play(Words::script({Words::timed(200, {}), Words::timed(200, {count}), Words::endQuietly({count})},
                                          false));
    const auto newer = play(Words::script({Words::tap({Words::bg("Intro09_top")}), Words::end()}));
    EXPECT_EQ(game().getActiveCutscene(), newer);
    ASSERT_TRUE(runUntil([&] { return !older->isCutsceneShown(); }, 30));
    EXPECT_EQ(laterSteps, 2) << "the older one ran its last steps";
    EXPECT_TRUE(newer->isCutsceneShown());
    // Exactly one child must be left, and it must be the newer player. An older one that emptied
    // the whole window at its end would take the newer away with it.
    ASSERT_EQ(game().getCutsceneWindow()->numChildren(), 1);
    EXPECT_EQ(game().getCutsceneWindow()->getChildAt(0), newer);
    EXPECT_EQ(game().userInterface()->getGameState(), UserInterface::CUTSCENE);
    ASSERT_TRUE(finishCutscene());
    EXPECT_FALSE(game().getIsGamePaused());
}

// Follows one tap step across its delay of 1500 ms: one millisecond earlier a press is lost, at
// 1500 it counts. The accepted press clicks once, hides the icon and, since the next step is the
// end, closes the cutscene at once.
TEST_F(CutscenePlayer, ATapStepTakesTheFirstPressFromFifteenHundredMillisecondsWithOneClick) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    // Read before the cutscene starts, because the frame times below are counted from this moment.
    const double start = runtime->nowMs();
    game().initCutscene(0, true);
    const auto cs = game().getActiveCutscene();
    ASSERT_TRUE(cs);
    EXPECT_EQ(cs->id(), CutsceneID::IntroCutscene);
    EXPECT_TRUE(cs->isCutsceneShown());
    EXPECT_TRUE(game().getIsGamePaused());
    const auto icon = clip("TapIcon");
    ASSERT_TRUE(icon);
    // The icon already hangs in the player's layer during the delay and is merely invisible, so
    // its place and scale can be checked before it shows.
    EXPECT_EQ(icon->parent(), cs->uiLayer().get());
    EXPECT_FALSE(icon->visible()) << "hidden until a press is possible";
    EXPECT_DOUBLE_EQ(icon->x(), 974);
    EXPECT_DOUBLE_EQ(icon->y(), 718);
    EXPECT_DOUBLE_EQ(icon->scaleX(), 1.5);

    frameAt(start, 1499);
    // The press comes too early and must not be stored either: the step stays at 0 now, and at
    // 1500 the player is still waiting.
    pressNow();
    EXPECT_EQ(cs->cutsceneSegment(), 0) << "a press during the delay does nothing";
    EXPECT_EQ(clicksHeard(), 0);
    EXPECT_FALSE(icon->visible());

    frameAt(start, 1500);
    EXPECT_TRUE(icon->visible());
    EXPECT_TRUE(cs->isAwaitingPress());
    // No frame runs between this press and the checks after it, so ending, unpausing, starting the
    // music and clearing the window must all happen within the press itself.
    pressNow();
    EXPECT_EQ(clicksHeard(), 1);
    EXPECT_FALSE(icon->visible());
    // Id 1's second step is its end: a normal end.
    EXPECT_FALSE(cs->isCutsceneShown());
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Game::musicOfLevel(0))) << "the map's music after the end";
    EXPECT_EQ(game().getCutsceneWindow()->numChildren(), 0);
    EXPECT_NE(game().userInterface()->getGameState(), UserInterface::CUTSCENE);
    EXPECT_FALSE(cs->cutsceneClip()) << "the layers are dropped";
    EXPECT_TRUE(!cs->graphicsIfAny() || cs->graphicsIfAny()->isEmpty()) << "the backdrop is cleared";
    // The player still exists, because cs holds it. A listener left behind on the stage would make
    // a second click here.
    pressNow();
    EXPECT_EQ(clicksHeard(), 1) << "a second press does nothing more";
}

// Off screen the tap icon holds still, so that a still screen stays still;
// shown, it plays.
TEST_F(CutscenePlayer, TheTapIconPlaysOnlyWhileItShows) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    const auto icon = std::dynamic_pointer_cast<platform::Clip>(clip("TapIcon"));
    ASSERT_TRUE(icon);
    // Compares the frame number before and after five frames. A playing icon would have moved on,
    // so this proves a stop and not just an invisible clip.
    auto expectStill = [&](const char* when) {
        const int frame = icon->currentFrame();
        runFrames(5);
        EXPECT_EQ(icon->currentFrame(), frame) << when;
    };
    expectStill("before any cutscene");
    const double start = runtime->nowMs();
    const auto cs = play(Words::script({Words::tap({}), Words::end({})}));
    frameAt(start, 1500);
    ASSERT_TRUE(icon->visible());
    const int shownAt = icon->currentFrame();
    runFrames(3);
    EXPECT_NE(icon->currentFrame(), shownAt) << "shown, it plays";
    pressNow();
    // A frame after the press gives the ended player the chance to settle before the icon is
    // checked for standing still.
    frameAt(runtime->nowMs(), 100);
    ASSERT_FALSE(cs->isCutsceneShown());
    expectStill("after the cutscene");
}

// Looks at the icon from inside each step as well as between them. The script gives the timeline:
// the timed step ends at 100 ms, the tap step's delay then runs for 1500 ms, so the icon appears
// at 1600 and not at 1599.
TEST_F(CutscenePlayer, TheTapIconShowsOnlyWhileAPressIsAwaitedAndTimedStepsNeverShowIt) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    std::vector<bool> seen;
    // Records the icon at the moment a step's actions run. Both conditions are needed, as a clip
    // may be flagged visible without hanging on the stage.
    const auto look = Words::call([this, &seen](GlimwickCutsceneImpl&) {
        const auto icon = clip("TapIcon");
        seen.push_back(icon->visible() && icon->isOnStage());
    });
    const double start = runtime->nowMs();
    const auto cs = play(Words::script({Words::timed(100, {look}), Words::tap({look}), Words::timed(100, {look}),
                                        Words::end({look})}));
    frameAt(start, 100);
    ASSERT_EQ(cs->cutsceneSegment(), 1);
    frameAt(start, 1599);
    EXPECT_FALSE(clip("TapIcon")->visible());
    frameAt(start, 1600);
    EXPECT_TRUE(clip("TapIcon")->visible());
    pressNow();
    EXPECT_FALSE(clip("TapIcon")->visible());
    // The third step began with the press, so its 100 ms are counted from the present time and not
    // from the start.
    frameAt(runtime->nowMs(), 100);
    EXPECT_FALSE(cs->isCutsceneShown());
    // One entry for each of the four steps. Even the tap step reports false, because its actions
    // run before the delay that precedes the icon.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false, false}));
}

// Step 0 runs inside play(), before the player calls itself shown. Actions in it can already find
// the player through the game, but the HUD does not yet see a cutscene.
TEST_F(CutscenePlayer, StepZeroRunsBeforeTheShownFlagButAfterThePlayerIsTheActiveCutscene) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    // Both flags start with the opposite of what is expected, so the test also fails if the action
    // never runs.
    bool shownAtZero = true, activeAtZero = false;
    int hudState = -1;
    // The action is handed the player as self. It cannot use cs, which is assigned only after
    // play() has returned, when step 0 is already over.
    const auto cs = play(Words::script({Words::tap({Words::call([&](GlimwickCutsceneImpl& self) {
                                            shownAtZero = self.isCutsceneShown();
                                            activeAtZero = game().getActiveCutscene().get() == &self;
                                            hudState = game().userInterface()->getGameState();
                                        })}),
                                        Words::end()}));
    EXPECT_FALSE(shownAtZero);
    EXPECT_TRUE(activeAtZero);
    EXPECT_NE(hudState, UserInterface::CUTSCENE);
    EXPECT_TRUE(cs->isCutsceneShown());
    EXPECT_EQ(game().userInterface()->getGameState(), UserInterface::CUTSCENE);
}

// Compare the normal end, which unpauses the game and starts music. A quiet end only takes the
// player out of the window, so whoever uses it has to see to the pause and the sound.
TEST_F(CutscenePlayer, AQuietEndTellsTheControllerNothing) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    // Silences the map first; otherwise music already playing would look like music started by the
    // end.
    tessik::Audio::stopAllSounds();
    const auto cs = play(Words::script({Words::timed(20, {Words::bg("Intro02_top")}), Words::endQuietly()}, false));
    ASSERT_TRUE(runUntil([&] { return !cs->isCutsceneShown(); }, 5));
    EXPECT_TRUE(game().getIsGamePaused()) << "not unpaused";
    EXPECT_TRUE(tessik::Audio::getAllPlayingSoundIds().empty()) << "completeCutscene would have started music";
    EXPECT_EQ(game().getCutsceneWindow()->numChildren(), 0);
}

// Unknown ids fall back to one fixed scene instead of failing. The list includes zero, a negative
// id and several positive ones, so the fallback does not depend on a range.
TEST_F(CutscenePlayer, IdsWithoutAScriptPlayIdOnesBackgroundAndEndOnOneTap) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    for (int id : {0, 42, 47, 60, 99, -3}) {
        SCOPED_TRACE(id);
        // Each round begins unpaused, so the check after the tap shows that this cutscene's end
        // left the game running.
        game().unpauseBackgroundGame();
        game().initCutsceneFromID(id);
        const auto cs = game().getActiveCutscene();
        ASSERT_TRUE(cs->isCutsceneShown());
        EXPECT_TRUE(cs->usesLetterbox());
        // The single child is the background: the fallback scene brings no cast with it. The
        // letterbox does not count here because it lies on the other layer.
        ASSERT_EQ(cs->actorLayer()->numChildren(), 1);
        EXPECT_EQ(cs->actorLayer()->getChildAt(0), clip("Intro09_top"));
        EXPECT_EQ(cs->letterBox()->parent(), cs->uiLayer().get());
        ASSERT_TRUE(finishCutscene());
        EXPECT_FALSE(game().getIsGamePaused());
    }
}

// Depth works as an index into the actor layer, with 0 meaning the front and values beyond the end
// cut to it. Two backgrounds, Tia and TJ make four children, so the front is index 3.
TEST_F(CutscenePlayer, DepthPutsAnActorAtThatChildIndexAndANewBackgroundCoversEveryone) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    const auto cs = play(Words::script({Words::tap({}), Words::end()}));
    cs->setBg("JadeBG_Night");
    cs->setBg("CaveExit_Night");
    cs->addPerson("Tia", Words::ACTOR_LEFT_POSITION);
    struct Case {
        int depth;
        int index;  // where TJ ends among the four children
    } cases[] = {{0, 3}, {1, 1}, {2, 2}, {3, 3}, {9, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // The same clip is placed again in each row, which moves it and adds no fifth child. With
        // depth 1 the order becomes first background, TJ, second background, Tia; with depth 9 TJ
        // ends at 3.
        cs->addPerson("TJ", Words::ACTOR_RIGHT_POSITION, std::nullopt, true, c.depth);
        EXPECT_EQ(cs->actorLayer()->numChildren(), 4);
        EXPECT_EQ(indexOf("TJ", *cs), c.index);
        // Placing him mirrored sets the direction and does not flip it, so the scale stays at -1
        // however often it is repeated.
        EXPECT_DOUBLE_EQ(clip("TJ")->scaleX(), -1);
    }
    // A background added again comes on top of everything on the layer.
    cs->setBg("JadeBG_Night");
    // The night background was added first and lay at index 0. Showing it again moves it to 3 and
    // pushes the others down, so actors meant to be seen must be placed after the background.
    EXPECT_EQ(indexOf("JadeBG_Night", *cs), 3);
    EXPECT_LT(indexOf("Tia", *cs), 3);
    EXPECT_LT(indexOf("TJ", *cs), 3);
    // The fade starts over at a quarter and is complete after the three frames below.
    EXPECT_DOUBLE_EQ(clip("JadeBG_Night")->alpha(), 0.25) << "and fades in again";
    runFrames(3);
    EXPECT_DOUBLE_EQ(clip("JadeBG_Night")->alpha(), 1);
    // Placing without mirroring undoes an earlier mirror; a pose the art lacks shows frame 1.
    cs->mirrorSprite("TJ");
    // mirrorSprite() flips what is there: the table left TJ at -1, so one call brings him to 1.
    EXPECT_DOUBLE_EQ(clip("TJ")->scaleX(), 1);
    cs->addPerson("TJ", Words::ACTOR_RIGHT_POSITION, "no-such-pose");
    EXPECT_DOUBLE_EQ(clip("TJ")->scaleX(), 1);
    EXPECT_EQ(std::static_pointer_cast<platform::Clip>(clip("TJ"))->currentFrame(), 1);
    // The wrong pose does not stop the scene, but it must leave a line in the log.
    EXPECT_GT(countLog("no-such-pose"), 0);
}

// The narrator box sits inside the balloon's container. Removing the balloon takes the container
// off the actor layer but leaves the box in it, so the box comes back when the next balloon
// attaches the container again.
TEST_F(CutscenePlayer, BalloonAndNarratorBoxShareOneContainer) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    const auto cs = play(Words::script({Words::tap({}), Words::end()}));
    cs->addText(Words::TXTPOS, "IN01_NARRATOR_01");
    cs->addCSText("IN01_ISABELLA_01", "Isabelle", Words::WordBubbleLEFT, Words::WORD_LEFT_POSITION, "scared");
    // The call for a balloon also sets the speaker's pose and picks the balloon's frame by its
    // side, so a single call changes three clips.
    EXPECT_EQ(std::static_pointer_cast<platform::Clip>(clip("Isabelle"))->currentFrameLabel(), "scared");
    EXPECT_EQ(std::static_pointer_cast<platform::Clip>(clip("WordBubble"))->currentFrameLabel(), "wordBalloonLeft");
    const auto& box = cs->chatBubble();
    ASSERT_EQ(box->parent(), cs->actorLayer().get());
    EXPECT_EQ(clip("NarrBubble")->parent(), box.get());
    cs->delObj("bubble");
    EXPECT_FALSE(box->parent()) << "the narrator box vanished with the balloon";
    EXPECT_FALSE(clip("WordBubble")->parent());
    EXPECT_EQ(clip("NarrBubble")->parent(), box.get()) << "and stays in the container";
    cs->addCSText("IN01_ISABELLA_02", "Isabelle", Words::WordBubbleRIGHT, Words::WORD_RIGHT_POSITION);
    EXPECT_EQ(box->parent(), cs->actorLayer().get());
    EXPECT_EQ(clip("NarrBubble")->parent(), box.get()) << "it shows again with the next balloon";
    // A speaker that is not there leaves the balloon where it was.
    cs->addCSText("IN01_ISABELLA_02", "Nobody", Words::WordBubbleLEFT, Words::WORD_CENTER_POSITION);
    // The balloon stays at the right-hand place of the call before, although this call asked for
    // the centre.
    EXPECT_DOUBLE_EQ(clip("WordBubble")->x(), Words::WORD_RIGHT_POSITION.x);
}

// A last line of ten characters still counts as short, eleven do not. The place of the text
// depends on the number of lines, with one value kept for anything above three.
TEST_F(CutscenePlayer, AShortLastLineNarrowsTheBalloonAndTheLineCountSetsItsHeight) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    // Replaces the loaded strings with a small table. The text comes from the third column: the
    // second holds the same "x" in each row and could not give different widths. The long cell is
    // quoted as CSV allows.
    CutsceneStrings::initFromText(
        "stringID,english,pc\n"
        "TEN,x,ABCDEFGHIJ\n"
        "ELEVEN,x,ABCDEFGHIJK\n"
        "LONG,x,\"" + std::string(60, 'w').replace(10, 1, " ") + " word word word word word word word word word "
        "word word word word word word word word word word word word word word word word word word word word word "
        "word word word word word word word word word word word word word word word word\"\n");
    const auto cs = play(Words::script({Words::tap({}), Words::end()}));
    // The field belongs to the shared balloon clip, so it is looked up once and then read again
    // after each new text.
    const auto field = std::dynamic_pointer_cast<platform::TextField>(
        std::static_pointer_cast<platform::Clip>(clip("WordBubble"))->getChildByName("textBox"));
    ASSERT_TRUE(field);
    struct Case {
        const char* key;
        double width, x;
    } cases[] = {{"TEN", 320, 35}, {"ELEVEN", 370, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        cs->addCSText(c.key, "TJ", Words::WordBubbleCENTER, Words::WORD_CENTER_POSITION);
        EXPECT_EQ(field->numLines(), 1);
        EXPECT_DOUBLE_EQ(field->width(), c.width);
        // The narrower field is moved so that its middle stays put: 35 plus half of 320 is 195,
        // and so is 10 plus half of 370.
        EXPECT_DOUBLE_EQ(field->x(), c.x);
        EXPECT_DOUBLE_EQ(field->y(), 40);
    }
    cs->addCSText("LONG", "TJ", Words::WordBubbleCENTER, Words::WORD_CENTER_POSITION);
    EXPECT_GT(field->numLines(), 3);
    // The 40 is left from the one-line text before it. The long text sets no place of its own.
    EXPECT_DOUBLE_EQ(field->y(), 40) << "more than three lines keep the last place";
}

// The limit is applied while the table is read, so that lookups and the text field get a text that
// already fits, and the log reports each cut once instead of at each display.
TEST_F(CutscenePlayer, AnOverlongCellIsCutOnceWhereItsTableIsRead) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    const std::size_t max = platform::TextField::MAX_TEXT_CHARS;
    // Keys and what the narrator box shows of them.
    struct Case {
        const char* key;
        std::string cell, shown;
    };
    // The limit counts characters, not bytes. The second row has one letter fewer than the limit
    // plus two accented ones of two bytes each, so it is one character too long; the cut must drop
    // the last one whole and keep the other intact.
    const Case cases[] = {
        {"HUGE", std::string(1 << 20, 'w'), std::string(max, 'w')},
        {"ACCENT", std::string(max - 1, 'a') + "\xc3\xa9\xc3\xa9", std::string(max - 1, 'a') + "\xc3\xa9"},
        {"SHORT", "a few words", "a few words"},
    };
    std::string table = "stringID,english,pc\n";
    for (const Case& c : cases) table += std::string(c.key) + ",x," + c.cell + "\n";
    CutsceneStrings::initFromText(table);
    const auto cs = play(Words::script({Words::tap({}), Words::end()}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CutsceneStrings::lookup(c.key), c.shown);
        // Counted after the lookup: a cell that was cut has exactly one line in the log, one that
        // fitted has none.
        EXPECT_EQ(countLog(std::string("StringTable: CSStrings: the row \"") + c.key + "\""),
                  c.cell == c.shown ? 0 : 1);
        cs->addText(Words::TXTPOS, c.key);
        const auto field = std::dynamic_pointer_cast<platform::TextField>(
            std::static_pointer_cast<platform::Clip>(clip("NarrBubble"))->getChildByName("textBox"));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), c.shown);
    }
    // The field has its own limit and its own log line. Finding none shows that the cut at reading
    // was sufficient.
    EXPECT_EQ(countLog("characters: a text of"), 0) << "the field had nothing left to cut";
}

// Measures a slide by counting frames until the actor stands exactly on the target. Slides over
// different distances take different numbers of frames, here 10 and 9.
TEST_F(CutscenePlayer, ASlideTakesItsDistanceOverFiftyFrames) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    const auto cs = play(Words::script({Words::tap({}), Words::end()}));
    struct Case {
        platform::Point from, to;
        int frames;
    } cases[] = {{Words::OFFSCREENLEFT, Words::ACTOR_LEFT_POSITION, 10},
                 {Words::OFFSCREENRIGHT, Words::ACTOR_RIGHT_POSITION, 9},
                 {Words::ACTOR_MIDDLE_POSITION, Words::ACTOR_MIDDLE_POSITION, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // Placing the actor anew sets the starting point of each row, whatever the slide before it
        // left.
        cs->addPerson("Biobot", c.from);
        cs->moveSprite("Biobot", c.to);
        const auto bot = clip("Biobot");
        int frames = 0;
        // A zero slide also counts its one frame: it ends on the next frame.
        do {
            runtime->runFrame();
            // The limit of 40 ends the loop when the target is never met, so the failure is a
            // wrong count and not a hanging test.
            ++frames;
        } while ((bot->x() != c.to.x || bot->y() != c.to.y || frames < 1) && frames < 40);
        EXPECT_EQ(frames, c.frames);
    }
}

// A player remembers the channel of its voice, and channels are used again. If the next step
// stopped that channel without checking whose sound it carries, it would cut off the click just
// started by the press.
TEST_F(CutscenePlayer, AVoiceThatHasEndedDoesNotStopTheClickThatTookItsChannel) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    // Other sounds are stopped so that they do not influence which channel the voice and the click
    // receive.
    tessik::Audio::stopAllSounds();
    const double start = runtime->nowMs();
    const auto cs = play(Words::script({
        Words::tap({Words::say("IN01_ISABELLA_01", Words::WordBubbleLEFT, Words::WORD_LEFT_POSITION)}),
        Words::tap({}),
        Words::end(),
    }));
    const int channel = cs->currentSound();
    ASSERT_GE(channel, 0) << "the balloon's voice plays";
    sound->finish(sound->lastVoice());
    // The audio system needs a frame to notice that the voice is over and to free its channel,
    // which the next line confirms.
    runtime->runFrame();
    ASSERT_FALSE(tessik::Audio::isPlaying(static_cast<unsigned>(channel)));
    frameAt(start, 1600);
    pressNow();
    ASSERT_EQ(cs->cutsceneSegment(), 1);
    ASSERT_EQ(clicksHeard(), 1);
    EXPECT_TRUE(tessik::Audio::isPlaying(static_cast<unsigned>(channel))) << "the click took the voice's channel";
    // Asking for the sound by its id complements the check before it: a channel that is busy could
    // be playing something else.
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_CLICKFLAT.soundId)) << "and the step's stopVoice left it";
}

// expand() turns the short form of a script into explicit actions. A line brings its voice, and a
// step entered by a tap first stops the old one, unless the step runs on or has its own stop. The
// six steps cover these cases in turn.
TEST_F(CutscenePlayer, TheVoiceRuleIsWrittenOutWhenAScriptIsRegistered) {
    using Op = cutscript::Action::Op;
    const Script s = cutscript::expand(Words::script({
        Words::tap({Words::say("IN07_ISABELLE_02", Words::WordBubbleRIGHT, Words::WORD_RIGHT_POSITION)}),
        Words::tap({Words::say("IN07_ISABELLE_02a", Words::WordBubbleRIGHT, Words::WORD_RIGHT_POSITION)})
            .runsOn(),
        Words::autoStep({Words::narr("OUT20_V.G.HAYSTACK_01")}),
        Words::tap({Words::narr("X_01").silent()}),
        Words::tap({Words::delBubble(), Words::stopVoice(), Words::narr("X_02")}),
        Words::end(),
    }));
    // Reduces a step to the order of its operations, since the order matters here: the stop has to
    // come before the new voice.
    const auto ops = [&s](std::size_t i) {
        std::vector<Op> out;
        for (const auto& a : s.steps[i].actions) out.push_back(a.op);
        return out;
    };
    EXPECT_EQ(ops(0), (std::vector<Op>{Op::Say, Op::PlayVoice}));
    EXPECT_EQ(s.steps[0].actions[1].key, "SFX_CUTSCENES_MODULE1_WAVE_IN07_ISABELLE_02");
    EXPECT_EQ(ops(1), (std::vector<Op>{Op::Say})) << "a continuation: no stop, no voice";
    EXPECT_EQ(ops(2), (std::vector<Op>{Op::StopVoice, Op::Narr, Op::PlayVoice}));
    // The voice's key is a fixed prefix plus the text's key without its dots, so V.G.HAYSTACK
    // becomes VGHAYSTACK.
    EXPECT_EQ(s.steps[2].actions[2].key, "SFX_CUTSCENES_MODULE1_WAVE_OUT20_VGHAYSTACK_01");
    EXPECT_EQ(ops(3), (std::vector<Op>{Op::Narr})) << "entered by a timed step, and silent";
    EXPECT_EQ(ops(4), (std::vector<Op>{Op::Del, Op::StopVoice, Op::Narr, Op::PlayVoice}))
        << "its own stop, where it stands";
    // Even an end without actions receives a stop, because it is reached by a tap while the voice
    // of the step before may still be speaking.
    EXPECT_EQ(ops(5), (std::vector<Op>{Op::StopVoice}));
    // Names in the text keys do not always match those of the cast: ISABELLA leads to Isabelle,
    // and a line shared by Tia and Will is given to Will.
    struct Speaker {
        const char* key;
        const char* cast;
    } speakers[] = {{"IN01_ISABELLA_01", "Isabelle"},    {"IN14_V.G.HAYSTACK_01", "VGHaystack"},
                    {"OUT20_BIOBOT_RING", "Biobot"},     {"IN17_TIA_AND_WILL_01", "Will"},
                    {"IN12_VAMPTALL_02", "VampTall"},    {"IN05_TIA_01", "Tia"},
                    {"OUT03_TJ_02", "TJ"},               {"IN10_QUEENVAMP_01", "QueenVamp"}};
    for (const Speaker& sp : speakers) {
        EXPECT_EQ(cutscript::speakerOf(sp.key), sp.cast) << sp.key;
    }
}

// Clips live longer than the players that show them. An ended player must detach them without
// destroying them, and the next one gets the same objects, including the pose they were left in.
TEST_F(CutscenePlayer, TheClipsAreSharedAcrossCutscenesAndABackgroundComesOnceItHasArrived) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    const auto first = play(Words::script({Words::tap({Words::add(Words::TJ, Words::ACTOR_LEFT_POSITION, "cool")}),
                                           Words::end()}));
    ASSERT_TRUE(finishCutscene());
    const auto tj = clip("TJ");
    EXPECT_FALSE(tj->parent()) << "the ended player let go of it";
    const auto second = play(Words::script({Words::tap({Words::add(Words::TJ, Words::ACTOR_RIGHT_POSITION)}),
                                            Words::end()}));
    EXPECT_EQ(clip("TJ"), tj);
    // A node has one parent at a time, so the second player must have taken the clip into its own
    // layer.
    EXPECT_EQ(tj->parent(), second->actorLayer().get());
    EXPECT_EQ(std::static_pointer_cast<platform::Clip>(tj)->currentFrameLabel(), "cool") << "the pose it was left in";
    ASSERT_TRUE(finishCutscene());

    // A background is there only once its package has arrived.
    auto& manager = Global::resourceManager();
    const std::string name = std::string(CutsceneLoader::CS_ID) + "Intro05_top";
    const auto info = manager.getResourceInfo(name);
    ASSERT_TRUE(info);
    // Takes the background away so that its arrival can be watched. The unloading is not
    // immediate, which is why the test waits for the clip to be gone before it asks for the
    // package again.
    manager.unloadItem(info);
    ASSERT_TRUE(runUntil([&] { return !clip("Intro05_top"); }, 30));
    manager.loadItem(std::make_shared<tessik::ResourceInfo>(name, "data/m1a/levels/cutscenes/bg/Intro05_top.art"));
    // Loading is not immediate either: right after the request the key still gives null, so a
    // script must be prepared for a background that is not there yet.
    EXPECT_FALSE(clip("Intro05_top"));
    ASSERT_TRUE(runUntil([&] { return clip("Intro05_top") != nullptr; }, 30));
    // The tutorial's clip comes by the same prefix.
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Clip>(clip("LiteracyTutorial")));
    EXPECT_FALSE(clip("NoSuchKey"));
}

// The map's intro, played headless: screenshots of its steps.
TEST_F(CutscenePlayer, TheMapsIntroPlaysHeadlessOverItsBackground) {
    startOnMap();
    ASSERT_TRUE(finishCutscene());
    // Lets the map settle after the start cutscene, so the first picture shows it without remains
    // of that scene.
    runFrames(5);
    shoot("00-map-before.png");
    const double start = runtime->nowMs();
    game().initCutscene(0, true);
    const auto cs = game().getActiveCutscene();
    runFrames(4);
    shoot("01-intro-step0.png");
    platform::Renderer r1;
    const auto& step0 = r1.render(runtime->stage());
    // The scene shows between the letterbox's bands, and the bands are black.
    EXPECT_EQ(step0.getPixel(512, 20) & 0xFFFFFF, 0x050505u);
    EXPECT_NE(step0.getPixel(512, 300) & 0xFFFFFF, 0u);
    frameAt(start, 1500);
    shoot("02-intro-tap-icon.png");
    pressNow();
    runFrames(2);
    shoot("03-after-intro.png");
    EXPECT_FALSE(cs->isCutsceneShown());

    // A staged scene with cast, a balloon and a narrator box, for the eye.
    const auto staged = play(Words::script({
        Words::autoStep({Words::bg("Intro02_top"), Words::add(Words::ISABELLE, Words::OFFSCREENLEFT, "scared")}),
        Words::autoStep({Words::move(Words::ISABELLE, Words::ACTOR_LEFT_POSITION),
                         Words::add(Words::TJ, Words::ACTOR_RIGHT_POSITION, "cool", Words::MIRRORED),
                         Words::add(Words::BIOBOT, Words::ACTOR_MIDDLE_POSITION, "biobot")}),
        Words::tap({Words::say("IN02_ISABELLA_01", Words::WordBubbleLEFT, Words::WORD_LEFT_POSITION)}),
        Words::tap({Words::say("IN02_TJ_01", Words::WordBubbleRIGHT, Words::WORD_RIGHT_POSITION, "idle")}),
        Words::tap({Words::delBubble(), Words::narr("IN01_NARRATOR_01")}),
        Words::end(),
    }));
    // The timed steps carry the scene on by themselves, so after these frames the slide and the
    // first balloon can be seen in one picture.
    runFrames(20);
    shoot("04-staged-balloon-left.png");
    // A tap during the delay would be ignored, and the pictures after it would show the wrong
    // step. Each tap therefore waits until the player accepts one.
    ASSERT_TRUE(runUntil([&] { return staged->isAwaitingPress(); }, 60));
    tapCutscene();
    runFrames(5);
    shoot("05-staged-balloon-right.png");
    ASSERT_TRUE(runUntil([&] { return staged->isAwaitingPress(); }, 60));
    tapCutscene();
    runFrames(5);
    shoot("06-staged-narrator.png");
    ASSERT_TRUE(finishCutscene());
}

}  // namespace
}  // namespace game::test
