// The synthesis controller and the ammunition lever: the HUD's state, the
// glow of the lever, and each way out of a synthesis back to the labyrinth.

#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/Minimap.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "game/minigame/MinigameWorld.hpp"
#include "game/minigame/RespirationGame.hpp"
#include "game/support/DamagedLibrary.hpp"
#include "platform/display/SimpleButton.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/media/Audio.hpp"

namespace game::testing {
namespace {

using MG = MiniGame;

class SynthesisControllerTest : public MinigameWorld {
  protected:
    void SetUp() override {
        MinigameWorld::SetUp();
        if (HasFatalFailure()) return;
        Game::s_pMinimap->initMinimapLevel(4, 0, 0);
        Global::game->playBackgroundMusic(Sfx::SFX_FROST_WALTZ.soundId, tessik::Audio::MAX_LOOPS);
        music = sound->lastVoice();
    }

    bool minimapShown() { return Game::s_pMinimap->getAsset() && Game::s_pMinimap->getAsset()->visible(); }
    double musicVolume() { return sound->volume(music); }
    bool ammoButtonsShown() {
        return hud().glucoseIcon->visible() && hud().methanolIcon->visible() && hud().teargasIcon->visible();
    }

    // The lever's pivot in the field: its handle's place in the art, whose offset the turn leaves out.
    platform::Point pivot() { return {lever().lever()->x(), lever().lever()->y()}; }
    SynthesisLever& lever() { return *recipe->synthLever(); }

    // A recipe that goes straight to its end fade and on to the lever.
    void reachLever() {
        openRecipe(platform::make<TestRecipe>(std::vector<int>{MG::INIT_STATE, MG::END_STATE}));
        for (int i = 0; i < 80 && !controller().isLeverShown(); ++i) runtime->runFrame();
        ASSERT_TRUE(controller().isLeverShown());
    }
    // Grabs the handle at (100, 0) from the pivot, with the handle at `rotation`.
    void grab(double rotation) {
        lever().lever()->setRotation(rotation);
        pressAt(pivot().x + 100, pivot().y);
        ASSERT_TRUE(lever().isRotating());
    }
    void dragBy(double dx, double dy) { moveTo(pivot().x + dx, pivot().y + dy); }

    platform::VoiceId music = 0;
};

TEST_F(SynthesisControllerTest, OpeningHidesTheLabyrinthAndItsMinimapAndMutesTheMusic) {
    ASSERT_TRUE(minimapShown());
    controller().showSynthesisGame(true, false, false);
    EXPECT_TRUE(controller().hasSynthGameStarted());
    EXPECT_FALSE(minimapShown());
    EXPECT_EQ(musicVolume(), 0);
    EXPECT_TRUE(sound->isPlaying(music)) << "muted, not stopped";
    EXPECT_FALSE(Global::game->gameDisplay()->parent());
    EXPECT_TRUE(Global::game->getIsGamePaused());
    EXPECT_TRUE(player->getIsPlayingSythGame());
    EXPECT_FALSE(player->isTrackingRespiration());
    EXPECT_FALSE(hud().glucoseIcon->visible());
    EXPECT_FALSE(hud().respirationLight()->visible());
    EXPECT_TRUE(window().contains(controller().synthUI().get()));
    EXPECT_EQ(zov(), GameStrings::lookup("BIOBOT_WHAT_TYPE_MOLECULE2"));
}

TEST_F(SynthesisControllerTest, TheHudStateFollowsWhatTheSynthesisShows) {
    struct Case {
        const char* what;
        std::function<void()> open;
        int state;
        const char* zovKey;  // null: the line stays as it was
        const char* type;
    };
    const Case cases[] = {
        {"menu, no recipe", [this] { controller().showSynthesisGame(true, true, false); },
         SynthesisGame::SYNTH_MENU, "BIOBOT_WHAT_TYPE_MOLECULE2", "NULL"},
        {"recipe chosen", [this] { openRecipe(); }, SynthesisGame::SYNTH_MENU, nullptr, "GLUCOSE"},
        {"lever", [this] { reachLever(); }, SynthesisGame::SYNTH_LEVER, nullptr, "GLUCOSE"},
        {"respiration", [this] { controller().showSynthesisGame(false, false, false, true); },
         SynthesisGame::SYNTH_RESPIRATION, "RESPIRATION_INSTRUCTIONS0", "NULL"},
        {"no synthesis, its pause menu up", [] { Game::s_pSynthPauseMenu->showPauseMenu(); },
         SynthesisGame::SYNTH_PAUSE, nullptr, "NULL"},
        {"no synthesis", [] {}, SynthesisGame::SYNTH_PLAY, nullptr, "NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        hud().zovText()->setText("as it was");
        EXPECT_EQ(controller().getGameState(), c.state);
        EXPECT_EQ(zov(), c.zovKey ? GameStrings::lookup(c.zovKey) : "as it was");
        EXPECT_EQ(controller().getGameType(), c.type);
        if (Game::s_pSynthPauseMenu->isPauseMenuShown()) Game::s_pSynthPauseMenu->hidePauseMenu();
        if (controller().hasSynthGameStarted()) controller().hideSynthesisGame(false);
        recipe.reset();
    }
}

// A synthesis screen whose art is missing when it opens once stood empty: the
// respiration game could never end and could not be left.
TEST_F(SynthesisControllerTest, AScreenWithoutItsArtHandsTheLabyrinthBackAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> dropped;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the menu", {SynthesisUI::ART}, [this] { controller().showSynthesisGame(true, false, false); }},
        {"respiration",
         {"PulseFlash_Res", "Respiration_Res"},
         [this] { controller().showSynthesisGame(false, false, false, true); }},
    };
    int handedBack = 0;
    tessik::Tracer::setTestSink([&handedBack](std::string_view message, std::string_view) {
        handedBack += message.find("has no art; back to the labyrinth") != std::string_view::npos;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handedBack = 0;
        game::test::useLibraryWithout(c.dropped);
        c.open();
        EXPECT_FALSE(controller().hasSynthGameStarted());
        EXPECT_FALSE(Global::game->getIsGamePaused());
        EXPECT_TRUE(Global::game->gameDisplay()->parent()) << "the labyrinth is back";
        EXPECT_FALSE(player->getIsPlayingSythGame());
        EXPECT_TRUE(player->isTrackingRespiration());
        EXPECT_TRUE(minimapShown());
        EXPECT_TRUE(ammoButtonsShown());
        EXPECT_FALSE(window().contains(controller().synthUI().get()));
        for (const auto& child : window().children()) EXPECT_FALSE(dynamic_cast<MiniGame*>(child.get()));
        EXPECT_EQ(handedBack, 1);
    }
    tessik::Tracer::setTestSink({});
}

TEST_F(SynthesisControllerTest, TheGlowFollowsTheRotationTable) {
    struct Case {
        int rotation;
        int frame;  // 0: the glow stays, -1: the lever is done
    };
    const Case cases[] = {{-79, 1}, {-71, 1}, {-70, 2}, {-61, 2}, {-60, 3}, {-23, 6}, {-22, 7},
                          {-1, 9},  {0, 10},  {9, 10},  {10, 11}, {47, 15}, {48, 16}, {51, 16},
                          {52, 0},  {53, 0},  {54, 0},  {55, -1}, {79, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(SynthesisLever::glowFrameFor(c.rotation), c.frame) << c.rotation;
    }
}

TEST_F(SynthesisControllerTest, DraggingTurnsTheHandleWithinEightyDegreesAndFiftyFiveFinishes) {
    reachLever();
    // Each row grabs the handle at 0 degrees with the pointer level with the
    // pivot and moves it to a point whose floored angle is the new rotation.
    struct Case {
        double dx, dy;
        int rotation;  // where the handle ends
        int glow;
    };
    const Case cases[] = {
        {17, 100, 0, 10},    // 80.35 floors to 80: not applied
        {18, -100, 0, 10},   // -79.8 floors to -80: not applied
        {20, -100, -79, 1},  // -78.7 floors to -79
        {-100, -100, 0, 10}, // -135 swings past the pivot's far side
        {60, 80, 53, 0},     // 53.1: the glow stays, not done
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        lever().glow()->gotoAndStop(10);
        grab(0);
        dragBy(c.dx, c.dy);
        EXPECT_EQ(lever().lever()->rotation(), c.rotation);
        EXPECT_EQ(lever().glow()->currentFrame(), c.glow == 0 ? 10 : c.glow);
        EXPECT_FALSE(lever().isShowingAnimation());
        releaseAt(pivot().x + c.dx, pivot().y + c.dy);
    }
    // A second drag starts from wherever the first one left the handle: the
    // press on the handle at 53 degrees lies at (27, 95) from the pivot, 74
    // degrees, and the pointer moves on to 68 degrees.
    ASSERT_EQ(lever().lever()->rotation(), 53);
    pressAt(pivot().x + 27.2, pivot().y + 95.8);
    ASSERT_TRUE(lever().isRotating());
    dragBy(40, 100);
    EXPECT_EQ(lever().lever()->rotation(), 47);
    EXPECT_EQ(lever().glow()->currentFrame(), 15);
    releaseAt(pivot().x + 40, pivot().y + 100);
    EXPECT_FALSE(lever().isRotating());
    // 55 finishes at once.
    grab(0);
    dragBy(57, 82);
    EXPECT_TRUE(lever().isShowingAnimation());
    EXPECT_FALSE(lever().isRotating());
}

TEST_F(SynthesisControllerTest, TheLeverTopsEightyUpToNinetyNineAndReturnsAtTheAnimationsLastFrame) {
    player->addAmmo("GLUCOSE", 80);
    reachLever();
    std::weak_ptr<SynthesisLever> weakLever = recipe->synthLever();
    std::weak_ptr<MiniGame> weakGame = recipe;
    grab(0);
    dragBy(57, 82);
    ASSERT_TRUE(lever().isShowingAnimation());
    EXPECT_EQ(player->numGlucose(), 99);
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_CHIME.soundId));
    const auto animation = lever().animation();
    ASSERT_TRUE(animation);
    // Nothing but the window holds the game and its lever from here on: the
    // lever ends the synthesis from inside its own step.
    recipe.reset();
    int frames = 0;
    while (player->getIsPlayingSythGame() && frames < 100) {
        EXPECT_LT(animation->currentFrame(), animation->totalFrames());
        runtime->runFrame();
        ++frames;
    }
    EXPECT_EQ(animation->currentFrame(), animation->totalFrames());
    EXPECT_EQ(frames, animation->totalFrames() - 1);
    EXPECT_TRUE(weakLever.expired());
    EXPECT_TRUE(weakGame.expired());
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_REPLICATE.soundId)) << "plays out over the labyrinth";
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_PULSATING_HUM.soundId));
}

TEST_F(SynthesisControllerTest, ALeverOfNoKnownAmmunitionStillReturnsToTheLabyrinth) {
    openRecipe(platform::make<TestRecipe>(std::vector<int>{MG::INIT_STATE, MG::END_STATE}, "NONE"));
    for (int i = 0; i < 80 && !controller().isLeverShown(); ++i) runtime->runFrame();
    ASSERT_TRUE(controller().isLeverShown());
    grab(0);
    dragBy(57, 82);
    EXPECT_TRUE(lever().isShowingAnimation());
    EXPECT_FALSE(lever().animation());
    runtime->runFrame();
    EXPECT_FALSE(player->getIsPlayingSythGame()) << "no animation to wait for: back at once";
    EXPECT_EQ(player->numGlucose() + player->numMethanol() + player->numTearGas(), 0);
}

TEST_F(SynthesisControllerTest, ThePlayAndTheLeverAsThePlayerSeesThem) {
    openRecipe();
    recipe->randomSource = [] { return 0.3; };
    runFrames(40);
    pressAt(200, 400);
    moveTo(250, 380);
    screenshot("synthesis", "engine-aim");
    releaseAt(250, 380);
    shootAt(500, 300);
    runFrames(6);
    screenshot("synthesis", "engine-play");
    recipe.reset();
    controller().hideSynthesisGame(false);
    reachLever();
    grab(0);
    dragBy(100, 40);
    screenshot("synthesis", "engine-lever");
    dragBy(57, 82);
    runFrames(12);
    screenshot("synthesis", "engine-lever-done");
    runFrames(10);
    screenshot("synthesis", "engine-lever-grown");
}

class WayOutTest : public SynthesisControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WayOutTest, EveryWayOutRestoresTheLabyrinth) {
    const bool byLever = GetParam();
    auto lock = std::make_shared<LiteracyGame>(*Global::game);
    window().addChild(lock);
    reachLever();
    EXPECT_FALSE(minimapShown());
    EXPECT_EQ(musicVolume(), 0);
    if (byLever) {
        grab(0);
        dragBy(57, 82);
        recipe.reset();
        for (int i = 0; i < 100 && player->getIsPlayingSythGame(); ++i) runtime->runFrame();
    } else {
        // The HUD's back button opens the synthesis pause menu; its Quit ends the synthesis.
        Game::s_pSynthPauseMenu->showPauseMenu();
        platform::Event e;
        Game::s_pSynthPauseMenu->onQuit(e);
    }
    EXPECT_FALSE(player->getIsPlayingSythGame());
    EXPECT_FALSE(controller().hasSynthGameStarted());
    EXPECT_EQ(player->numGlucose(), byLever ? 25 : 0);
    EXPECT_FALSE(windowHoldsSynthesis());
    EXPECT_TRUE(window().contains(lock.get())) << "the vault lock stays";
    EXPECT_TRUE(minimapShown());
    EXPECT_DOUBLE_EQ(musicVolume(), 128.0 / 255);
    EXPECT_EQ(Global::game->getGameWindow()->getChildIndex(Global::game->gameDisplay().get()), 0);
    EXPECT_FALSE(Global::game->getIsGamePaused());
    EXPECT_TRUE(player->isTrackingRespiration());
    EXPECT_TRUE(ammoButtonsShown());
    EXPECT_TRUE(hud().respirationLight()->visible());
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_PULSATING_HUM.soundId));
}

INSTANTIATE_TEST_SUITE_P(LeverAndQuit, WayOutTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lever" : "Quit"; });

}  // namespace
}  // namespace game::testing
