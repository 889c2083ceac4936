// The cutscenes the vault plays: the door picture over the lock, the timed
// tutorial over the live lock (and what happens when the lock is solved under
// it), and the final cutscene with its hand-off to the map and the credits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/UserInterface.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/CutsceneStrings.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/literacy/VaultLockFixture.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/support/LogCapture.hpp"

namespace game::test {
namespace {

class VaultCutscenes : public VaultLockFixture {
  protected:
    void SetUp() override {
        VaultLockFixture::SetUp();
        // The tests look up clips by key, so they must not begin while the game is still loading.
        // A failure here keeps the test body from running.
        ASSERT_TRUE(runUntil([] { return !Global::resourceManager().isLoading(); }, 300));
    }
    // Null when the picture is not loaded, which the test of the missing door depends on.
    platform::NodePtr clip(std::string_view key) { return game().cutsceneData()->getData(key); }
    std::shared_ptr<platform::Clip> tutorialClip() {
        return std::dynamic_pointer_cast<platform::Clip>(clip("LiteracyTutorial"));
    }
    // -1 stands for a lock without a hint, so a comparison fails cleanly instead of reading
    // through null.
    int hintFrame() { return lock->hint() ? lock->hint()->currentFrame() : -1; }
    std::string hudText() { return game().userInterface()->zovText()->text(); }
    // This refers to the game's own pointer, which moves on when another cutscene starts. Tests
    // that need the old one later copy it with a plain auto, which also keeps it alive.
    const std::shared_ptr<GlimwickCutsceneImpl>& cutscene() { return game().getActiveCutscene(); }
    void shoot(const std::string& name) { screenshot("cutscenes", name); }
};

TEST(VaultDoor, TheDoorFollowsTheLevelsStyle) {
    // The rows stand at the edges of each style: 7 is the last blue level and 8 the first purple
    // one, 15 the last purple and 16 the first palace one.
    struct Row {
        int level;
        const char* door;
    } rows[] = {{2, "vaultdoor_blue"},    {7, "vaultdoor_blue"},     {8, "vaultdoor_purple"},
                {15, "vaultdoor_purple"}, {16, "vaultdoor_palace"},  {19, "vaultdoor_palace"}};
    for (const Row& r : rows) {
        EXPECT_EQ(cutscript::vaultDoorOf(r.level), r.door) << r.level;
    }
}

TEST_F(VaultCutscenes, TheTransitionCoversTheLockWithItsDoorUntilOneTap) {
    openLock(8, 8);
    game().initCutsceneFromID(CutsceneID::VaultTransition);
    const auto cs = cutscene();
    ASSERT_TRUE(cs->isCutsceneShown());
    EXPECT_FALSE(cs->usesLetterbox());
    // The door must be the only child: no actor and no balloon belongs to this cutscene.
    ASSERT_EQ(cs->actorLayer()->numChildren(), 1);
    EXPECT_EQ(cs->actorLayer()->getChildAt(0), clip("vaultdoor_purple"));
    runFrames(4);
    shoot("vault-transition-level08.png");
    // Without a letterbox the door itself takes the tap.
    ASSERT_TRUE(runUntil([&] { return cs->isAwaitingPress(); }, 60));
    press(512, 300);
    release(512, 300);
    runFrames(1);
    EXPECT_FALSE(cs->isCutsceneShown());
    EXPECT_TRUE(game().getIsGamePaused()) << "the lock carries on over the paused labyrinth";
    EXPECT_TRUE(lock->isShown());
}

TEST_F(VaultCutscenes, APressOnTheDoorsPlaceGoesOnWhetherItsArtLoadedOrNot) {
    openLock(8, 8);
    // Presses far from the tap icon in the lower right corner, near the picture's edges.
    struct Case {
        // The order of the cases matters. Once the door is unloaded nothing here loads it again,
        // so both loaded cases have to come first.
        bool doorLoaded;
        double x, y;
    } cases[] = {{true, 20, 100}, {true, 1000, 670}, {false, 20, 100}, {false, 1000, 670}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.doorLoaded ? "door loaded" : "door missing") + ", press at " +
                     std::to_string(static_cast<int>(c.x)) + ", " + std::to_string(static_cast<int>(c.y)));
        // Only the first "missing" case has anything to unload; the second finds the door already
        // gone. The resource goes by the clip's key with CS_ in front.
        if (!c.doorLoaded && clip("vaultdoor_purple")) {
            Global::resourceManager().unloadItem(
                Global::resourceManager().getResourceInfo("CS_vaultdoor_purple"));
            ASSERT_TRUE(runUntil([] { return !Global::resourceManager().isUnloading(); }, 60));
            ASSERT_FALSE(clip("vaultdoor_purple"));
        }
        game().initCutsceneFromID(CutsceneID::VaultTransition);
        const auto cs = cutscene();
        ASSERT_TRUE(cs->isCutsceneShown());
        ASSERT_TRUE(runUntil([&] { return cs->isAwaitingPress(); }, 60));
        press(c.x, c.y);
        release(c.x, c.y);
        runFrames(1);
        EXPECT_FALSE(cs->isCutsceneShown());
        EXPECT_TRUE(lock->isShown());
        // A cutscene that ignored the press would still be open when the next case starts its own,
        // so it is closed here and each case fails for itself alone.
        if (cs->isCutsceneShown()) cs->cutShort();
    }
    // Two of the four cases run without the door, and each showing logs the line once. The two
    // cases with the door must add none.
    EXPECT_EQ(countLog("background vaultdoor_purple did not load"), 2) << "named at each showing";
}

TEST_F(VaultCutscenes, TheTutorialWalksThroughTheLockInFifteenPointFourSeconds) {
    openLock(1);
    const double start = runtime->nowMs();
    lock->viewTutorial();
    const auto cs = cutscene();
    ASSERT_EQ(cs->id(), CutsceneID::VaultTutorial);
    EXPECT_FALSE(cs->usesLetterbox());
    // No graphics at all and graphics with nothing drawn are both fine; either way nothing is
    // painted over the lock.
    EXPECT_TRUE(!cs->graphicsIfAny() || cs->graphicsIfAny()->isEmpty()) << "the lock stays in view";
    const auto tutorial = tutorialClip();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->parent(), game().getGameWindow().get()) << "over the lock";
    EXPECT_DOUBLE_EQ(tutorial->x(), 350);
    EXPECT_DOUBLE_EQ(tutorial->y(), 250);
    EXPECT_EQ(tutorial->currentFrameLabel(), "tutorial01");
    // The hint rests on frame 1 and runs one frame ahead of the tutorial: 2 in the first step,
    // then 3 and 4, and back to 1 at the end.
    EXPECT_EQ(hintFrame(), 2);
    EXPECT_EQ(hudText(), CutsceneStrings::lookup("LIT_TUT01_HELP_01"));
    EXPECT_TRUE(sounding("LIT_TUT01_HELP_01"));
    runFrames(4);
    shoot("vault-tutorial-step0.png");

    // Each timed step ends its delay after it began: 4800, 4600 and 6000 ms.
    struct Stop {
        // The delay belongs to the step that is ending, while the other three fields describe the
        // step that begins after it. That is why the third delay, 6000, is checked after the loop.
        double delay;
        int hint;
        const char* pose;
        const char* text;
    } stops[] = {{4800, 3, "tutorial02", "LIT_TUT01_HELP_02"}, {4600, 4, "tutorial03", "LIT_TUT01_HELP_03"}};
    double stepStart = start;
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.delay);
        const int before = cs->cutsceneSegment();
        // One millisecond before the delay is up nothing may change; at the full delay the segment
        // goes up by exactly one.
        frameAt(stepStart, s.delay - 1);
        EXPECT_EQ(cs->cutsceneSegment(), before);
        frameAt(stepStart, s.delay);
        // Read afresh from the clock, because the next delay counts from the frame in which this
        // step began.
        stepStart = runtime->nowMs();
        EXPECT_EQ(cs->cutsceneSegment(), before + 1);
        EXPECT_EQ(hintFrame(), s.hint);
        EXPECT_EQ(tutorial->currentFrameLabel(), s.pose);
        EXPECT_EQ(hudText(), CutsceneStrings::lookup(s.text));
        EXPECT_TRUE(cs->isCutsceneShown());
    }
    EXPECT_TRUE(sounding("LIT_TUT01_HELP_03"));
    EXPECT_FALSE(sounding("LIT_TUT01_HELP_02")) << "each voice stops before the next";
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_CHIME.soundId));
    shoot("vault-tutorial-step2.png");
    frameAt(stepStart, 5999);
    EXPECT_TRUE(cs->isCutsceneShown());
    frameAt(stepStart, 6000);
    EXPECT_FALSE(cs->isCutsceneShown());
    // The three delays together: 4800 + 4600 + 6000 = 15400 ms, measured from before the tutorial
    // was opened.
    EXPECT_NEAR(runtime->nowMs() - start, 15400, 0.1);
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_FALSE(tutorial->parent()) << "the clip is taken away";
    EXPECT_TRUE(game().getIsGamePaused()) << "the robot is at the vault: help leaves the pause";
    EXPECT_EQ(hudText(), CutsceneStrings::lookup("LIT_TUT01_HELP_03")) << "the last help text stays";
    EXPECT_EQ(game().userInterface()->helpBtn()->currentFrameLabel(), "up");
    EXPECT_TRUE(lock->isShown());
}

TEST_F(VaultCutscenes, TheHelpButtonReplaysTheTutorialFromItsFirstStep) {
    openLock(2, 2);
    lock->viewTutorial();
    const auto first = cutscene();
    const double start = runtime->nowMs();
    // 5000 ms is past the first delay of 4800, so the second step is on and the hint has moved to
    // frame 3. A replay that merely carried on would differ visibly from one that starts over.
    frameAt(start, 5000);
    ASSERT_EQ(hintFrame(), 3);
    lock->viewTutorial();
    const auto second = cutscene();
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isCutsceneShown()) << "the first one was cut short";
    EXPECT_EQ(second->cutsceneSegment(), 0);
    // Had the hint not been put back to rest first, one step on from frame 3 would show 4.
    EXPECT_EQ(hintFrame(), 2) << "from the rest frame, one step on";
    EXPECT_EQ(tutorialClip()->parent(), game().getGameWindow().get());
    // The first cutscene has to leave the window when it is cut short, or the two would lie on top
    // of each other.
    EXPECT_EQ(game().getCutsceneWindow()->numChildren(), 1);
}

// The tutorial's clip is in the game window, then back in the cutscene's own
// clip, when the last step takes it away: that is no script fault to report.
TEST_F(VaultCutscenes, TheTutorialTakesItsClipAwayWithoutReportingItMissing) {
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short by the lock" : "to its end");
        openLock(1);
        // Made afresh in each round and only after the lock is open, so it holds just the messages
        // of this one tutorial.
        tessik::test::LogCapture log;
        lock->viewTutorial();
        const auto cs = cutscene();
        runFrames(10);
        if (cutShort) {
            setAnswer();
            pressLever();
        } else {
            // 16 * 30 is 480 frames, which at 30 a second is a little more than the 15.4 seconds
            // the tutorial takes.
            ASSERT_TRUE(runUntil([&] { return !cs->isCutsceneShown(); }, 16 * 30));
        }
        EXPECT_FALSE(cs->isCutsceneShown());
        EXPECT_FALSE(tutorialClip()->parent());
        for (const auto& m : log.messages()) EXPECT_EQ(m.find("Nothing to take off"), std::string::npos) << m;
    }
}

TEST_F(VaultCutscenes, SolvingTheLockUnderTheTutorialEndsItSilentlyAndTheOutroKeepsThePause) {
    openLock(1);
    lock->viewTutorial();
    const auto tutorial = cutscene();
    runFrames(10);
    setAnswer();
    pressLever();
    EXPECT_FALSE(tutorial->isCutsceneShown()) << "ended with the lock";
    EXPECT_FALSE(tutorialClip()->parent());
    EXPECT_EQ(hintFrame(), 1);
    EXPECT_FALSE(sounding("LIT_TUT01_HELP_01"));
    EXPECT_TRUE(game().getIsGamePaused());
    // A help text may rightly stay on the HUD after its tutorial has ended. The text is noted here
    // so that the check below objects only to a help text that was put up later.
    const std::string textAtSolve = hudText();
    finishAll(lock->levelScript().litSentenceComplete);
    // The hand-back: the map comes with the level's outro over it.
    ASSERT_TRUE(runUntil([this] { return Game::s_currentLevel == 0 && game().isMapLoaded(); }, 400));
    ASSERT_EQ(cutscene()->id(), CutsceneID::outro(1));
    ASSERT_TRUE(cutscene()->isCutsceneShown());
    // Long past the tutorial's own end, nothing of it has come back.
    runFrames(15 * 30);
    EXPECT_TRUE(game().getIsGamePaused()) << "paused under the outro";
    for (const char* key : {"LIT_TUT01_HELP_01", "LIT_TUT01_HELP_02", "LIT_TUT01_HELP_03"}) {
        EXPECT_FALSE(sounding(key)) << key;
        if (hudText() != textAtSolve) {
            EXPECT_NE(hudText(), CutsceneStrings::lookup(key));
        }
    }
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_CHIME.soundId));
    // The pause has passed from the lock to the outro, so only the end of the outro may set the
    // game going again.
    ASSERT_TRUE(finishCutscene());
    EXPECT_FALSE(game().getIsGamePaused());
}

// A help press at the vault that starts no tutorial, or a tutorial that the
// solved lock cuts short, hands the help button back; the lock keeps its pause.
struct HelpGivenBack {
    const char* name;
    int level;
    bool underTheTutorial;  // help pressed first, then the lock solved under it
    // Googletest finds this function through the argument's type and prints the case by its name,
    // not as raw bytes.
    friend void PrintTo(const HelpGivenBack& h, std::ostream* os) { *os << h.name; }
};

class VaultHelp : public VaultCutscenes, public ::testing::WithParamInterface<HelpGivenBack> {
  protected:
    platform::Clip& helpButton() { return *game().userInterface()->helpBtn(); }
    void pressHelp() {
        const platform::Rect b = helpButton().getBounds(nullptr);
        press(b.x + b.width / 2, b.y + b.height / 2);
        release(b.x + b.width / 2, b.y + b.height / 2);
        runFrames(1);
    }
    bool tutorialShown() {
        // The game may have no cutscene yet, so the pointer is tested first. A finished cutscene
        // can still be the active one, so its id alone does not prove that it is showing.
        return cutscene() && cutscene()->id() == CutsceneID::VaultTutorial && cutscene()->isCutsceneShown();
    }
};

TEST_P(VaultHelp, TheButtonComesBackAndTheLockStaysPaused) {
    const HelpGivenBack& c = GetParam();
    openLock(c.level, c.level);
    // The two cases differ in order: either help is pressed and the lock is then solved under the
    // tutorial, or the answer is set first and help finds nothing to play.
    if (c.underTheTutorial) {
        pressHelp();
        ASSERT_TRUE(tutorialShown());
        setAnswer();
        pressLever();
        ASSERT_TRUE(lock->isUnlocking());
    } else {
        setAnswer();
        pressHelp();
    }
    const auto expectGivenBack = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(tutorialShown());
        EXPECT_TRUE(helpButton().visible());
        EXPECT_EQ(helpButton().currentFrameLabel(), "up");
        // A button can look ready and still be dead. The listener is looked up by object and
        // method, so this holds only if launchHelp of this very interface is attached.
        EXPECT_TRUE(helpButton().hasEventListener(
            platform::EventType::MouseDown,
            platform::ListenerKey::of(game().userInterface().get(), &UserInterface::launchHelp)));
        EXPECT_TRUE(game().getIsGamePaused());
        EXPECT_TRUE(lock->isShown());
    };
    expectGivenBack("first");
    shoot(std::string("vault-help-") + c.name + ".png");
    // The answer still shows: a press finds nothing to play and gives the button back at once.
    pressHelp();
    expectGivenBack("pressed again");
}

// The name function gives each case a readable name in place of its index. Googletest accepts only
// letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(VaultCutscenes, VaultHelp,
                         ::testing::Values(HelpGivenBack{"TheAnswerShowing", 2, false},
                                           HelpGivenBack{"SolvedUnderTheTutorial", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VaultCutscenes, TheFinalCutsceneStacksTJBehindTiaThenHandsOverToTheMapAndTheCredits) {
    startOnMap();
    game().unloadLevel();
    game().loadLevel(20, false);
    ASSERT_TRUE(runUntil([] { return Global::tileMap && Game::s_player; }, 300));
    game().pauseBackgroundGame();
    game().initCutsceneFromID(CutsceneID::TMazeOutroCS20);
    const auto cs = cutscene();
    EXPECT_TRUE(cs->usesLetterbox());
    // Through step 16 (timed) to the balloon of step 17.
    ASSERT_TRUE(runUntil(
        [&] {
            // Checked before the tap, so that step 17 is not tapped away on arrival. Timed steps
            // need no help: the loop just waits until they pass.
            if (cs->cutsceneSegment() >= 17) return true;
            if (cs->isAwaitingPress()) tapCutscene();
            return false;
        },
        2000));
    // Children are listed from back to front: the two backgrounds, TJ, Tia in front of TJ, then
    // the haystack and the balloon on top of everyone.
    std::vector<platform::NodePtr> expected = {clip("JadeBG_Night"), clip("CaveExit_Night"), clip("TJ"), clip("Tia"),
                                               clip("VGHaystack"), cs->chatBubble()};
    // Fatal, because the loop below asks for each child by its index.
    ASSERT_EQ(cs->actorLayer()->numChildren(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(cs->actorLayer()->getChildAt(static_cast<int>(i)), expected[i]) << "child " << i;
    EXPECT_DOUBLE_EQ(clip("TJ")->scaleX(), -1);
    runFrames(10);
    shoot("final-step17.png");
    ASSERT_TRUE(finishCutscene());
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded() && game().credits()->isShowing(); }, 300));
    EXPECT_EQ(Game::s_currentLevel, 0);
    // The same object as before, not just the same id: coming back to the map must not have
    // started another cutscene.
    EXPECT_EQ(cutscene(), cs) << "no outro after the final cutscene";
    // Level 20 is the last one, so finishing it must not record a level 21 as reached.
    EXPECT_LT(Global::currentProfile->highestLevel, 21u);
}

}  // namespace
}  // namespace game::test
