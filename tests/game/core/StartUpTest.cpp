/*
 * Takes the application entry from creation to a finished controller, and through the cases where
 * a damaged or incomplete data folder must stop it with a message instead. The entry is put on the
 * fixture's stage, frames are run, and the results are read from the Global and Game statics, the
 * tessik layers and the stage's children. These statics outlive a single entry, so a test that
 * starts several takes MainQD down between them. The failure cases point platform::Files at a
 * prepared folder before the entry is made, then look for the text among the entry's own children.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/ApplicationSymbols.hpp"
#include "game/core/UserInterface.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/labyrinth/ui/menus/HelpScreen.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "game/newCore/GlimwickLoadingScreen.hpp"
#include "game/newCore/Ui.hpp"
#include "game/support/AppFolderCopy.hpp"
#include "game/support/DamagedLibrary.hpp"
#include "game/support/GameFixture.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/BaseGame.hpp"

namespace game::test {
namespace {

using StartUpTest = GameFixture;

TEST_F(StartUpTest, TheStartUpListIsTheSevenResourcesInOrder) {
    const std::vector<MainQD::StartupResource> list = MainQD::startupResources();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"GameStrings", "data/m1a/levels/strings/GameStrings.csv"},
        {"CSStrings", "data/m1a/levels/strings/CutsceneStrings.csv"},
        {"StartMenu", "data/m1a/levels/objects/StartMenu.art"},
        {"UI", "data/m1a/levels/UI_.art"},
        {"HELP_MENU", "data/m1a/levels/objects/HelpScreens_.art"},
        {"PAUSE_MENU", "data/m1a/levels/objects/PauseMenu_.art"},
        {"LIT_PAUSE", "data/m1a/levels/objects/SynthPause.art"},
    };
    // A fatal check, because the loop below indexes expected with positions taken from list.
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, expected[i].first);
        EXPECT_EQ(list[i].url, expected[i].second);
        // Only the two string tables, at positions 0 and 1, are fetched as binary; the five .art
        // entries are not.
        EXPECT_EQ(list[i].binary, i < 2) << list[i].name;
    }
}

// begin() starts the entry at once if it is already on the stage; otherwise the start waits until
// the entry is added. Both orders are tried, with a shutdown between them so that the second entry
// does not build upon the first one's state.
TEST_F(StartUpTest, EntryStartsOnceWhetherOnTheStageOrAddedLater) {
    auto early = platform::make<MainQD>();
    runtime->stage().addChild(early);
    early->begin();
    EXPECT_TRUE(early->hasStarted());
    MainQD::shutdown();

    auto late = platform::make<MainQD>();
    late->begin();
    EXPECT_FALSE(late->hasStarted());
    runtime->stage().addChild(late);
    EXPECT_TRUE(late->hasStarted());
    // Taken off and put back: the wait was dropped, nothing runs twice.
    runtime->stage().removeChild(late.get());
    runtime->stage().addChild(late);
    EXPECT_EQ(tessik::BaseGame::getLayer(BaseGameLayers::NAME_UI)->numChildren(), 1);
}

TEST_F(StartUpTest, TheLoadingBarStartsOnItsFirstFrameAndNeverMovesBack) {
    entry = MainQD::create(runtime->stage());
    const auto bar = Global::ui()->loadingScreen()->loadingBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->currentFrame(), 1);
    int last = bar->currentFrame();
    // Ends on the frame that sets the controller, or after 30 frames. The bar is read once more
    // after that last frame, so last is the frame the bar stood on when the controller appeared,
    // and it has to be 100 by then. If the frames run out first, the ASSERT below stops the test.
    for (int i = 0; i < 30 && !Global::game; ++i) {
        runtime->runFrame();
        EXPECT_GE(bar->currentFrame(), last);
        last = bar->currentFrame();
    }
    EXPECT_EQ(last, 100);
    ASSERT_TRUE(Global::game);
    // The loading screen is gone once the controller stands.
    EXPECT_FALSE(Global::ui()->loadingScreen()->parent());
}

TEST_F(StartUpTest, AfterConstructionTheTreeIsStackedAsTheGameExpects) {
    startGame();
    Game& g = *Global::game;
    platform::Stage& stage = runtime->stage();
    // Stage: entry, "BackgroundColor", controller, start menu, credits.
    ASSERT_EQ(stage.numChildren(), 5);
    EXPECT_EQ(stage.getChildAt(0), entry);
    EXPECT_EQ(stage.getChildAt(1)->name(), "BackgroundColor");
    EXPECT_EQ(stage.getChildAt(2), Global::game);
    EXPECT_EQ(stage.getChildAt(3), g.startMenu());
    EXPECT_EQ(stage.getChildAt(4), g.credits());

    const std::vector<platform::NodePtr> windows = {g.getGameWindow(), Game::s_uiWindowTop, Game::s_uiWindowRight,
                                                    Game::s_uiWindowLeft, g.getUIWindow(), g.getCutsceneWindow()};
    // The count is checked first, so an additional window fails here instead of going unnoticed by
    // the loop, which only visits the six expected positions.
    ASSERT_EQ(g.numChildren(), static_cast<int>(windows.size()));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(g.getChildAt(static_cast<int>(i)), windows[i]) << i;
    }
    EXPECT_EQ(g.getGameWindow()->x(), 155);
    EXPECT_EQ(g.getGameWindow()->y(), 85);
    EXPECT_EQ(Game::s_uiWindowRight->x(), 1394);

    const auto& display = g.gameDisplay();
    const std::vector<std::string_view> layers = {"Background", "Primary", "Player", "UI", "Debug"};
    ASSERT_EQ(display->numChildren(), 5);
    for (std::size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(display->getChildAt(static_cast<int>(i))->name(), layers[i]);
    EXPECT_EQ(g.getGameWindow()->getChildAt(0), display);
    EXPECT_EQ(g.getGameWindow()->getChildAt(1), g.getMinigameWindow());

    // UI window: HUD, labyrinth pause, synthesis pause, help.
    const auto& ui = g.getUIWindow();
    ASSERT_EQ(ui->numChildren(), 4);
    EXPECT_EQ(ui->getChildAt(0), g.userInterface());
    EXPECT_EQ(ui->getChildAt(1), Game::s_pPauseMenu);
    EXPECT_EQ(ui->getChildAt(2), Game::s_pSynthPauseMenu);
    EXPECT_EQ(ui->getChildAt(3), Game::s_pHelpScreen);

    // The fader covers the game display from the start.
    EXPECT_EQ(g.levelFader()->parent(), tessik::BaseGame::getLayer("Debug").get());
    // The fader hangs in "Debug", the last of the five display layers, and starts fully opaque.
    EXPECT_EQ(g.levelFader()->alpha(), 1);
    EXPECT_EQ(g.numLevels, 1);
    EXPECT_EQ(Game::s_currentLevel, 0);
    EXPECT_EQ(Game::s_tearGasContainer.size(), 5u);
    EXPECT_EQ(Game::s_glucoseContainer.size(), 5u);
}

TEST_F(StartUpTest, TheTitleMusicPlaysOnExactlyOneChannel) {
    startGame();
    runFrames(3);
    // s_bgSoundId holds a channel, not a sound: it is compared with the invalid channel and passed
    // to isPlaying, while the list below holds sound ids. The invalid value is ruled out before
    // the cast to unsigned.
    ASSERT_NE(Game::s_bgSoundId, tessik::Audio::INVALID_CHANNEL_ID);
    const std::vector<int> playing = tessik::Audio::getAllPlayingSoundIds();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0], Sfx::SFX_FROST_WALTZ.soundId);
    EXPECT_TRUE(tessik::Audio::isPlaying(static_cast<unsigned>(Game::s_bgSoundId)));
}

// Construction logs as it decodes the string tables; each line notes whether
// the locator already held the controller at that moment.
TEST_F(StartUpTest, TheLocatorIsEmptyUntilConstructionHasReturned) {
    std::vector<std::pair<std::string, bool>> lines;
    // The sink runs while startGame() is still working, so the flag stored with each line is the
    // state of the locator at that moment, not at the end.
    tessik::Tracer::setTestSink([&](std::string_view message, std::string_view) {
        lines.emplace_back(std::string(message), Global::game != nullptr);
    });
    startGame();
    // The sink holds references to this test's locals and must be gone before they are.
    tessik::Tracer::setTestSink({});
    bool sawConstruction = false;
    for (const auto& [message, gameSet] : lines) {
        if (message.find("GameStrings") != std::string::npos && message.find("unloaded") != std::string::npos) {
            sawConstruction = true;
            EXPECT_FALSE(gameSet) << message;
        }
    }
    // Without this, the test would pass with nothing checked if no line matched both words.
    EXPECT_TRUE(sawConstruction);
    EXPECT_TRUE(Global::game->isInitialised());
}

// The text of the "data folder incomplete" screen, empty when it is not shown.
std::string incompleteDataMessage(const MainQD& entry) {
    // Looks at direct children only and returns the first text that starts with the prefix; rfind
    // with position 0 can match nowhere but at the start.
    for (const auto& child : entry.children())
        if (auto text = std::dynamic_pointer_cast<platform::TextField>(child))
            if (text->text().rfind("data folder incomplete: ", 0) == 0) return text->text();
    return {};
}

// A truncated library once gave a map without icons or selection box, with no way into a level.
TEST_F(StartUpTest, AnApplicationLibraryThatDoesNotLoadShowsTheMessageNamingIt) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends, so the cut
    // below falls in an otherwise unchanged file.
    std::ifstream in(std::filesystem::path(QD_TEST_APP_DIR) / "library.art", std::ios::binary);
    const std::string whole(std::istreambuf_iterator<char>(in), {});
    for (const bool truncated : {true, false}) {
        SCOPED_TRACE(truncated ? "truncated" : "missing");
        AppFolderCopy app(m_storage / "app");
        if (truncated)
            app.replace("library.art", whole.substr(0, whole.size() / 2));
        else
            std::filesystem::remove(std::filesystem::path(app.path()) / "library.art");
        // The order matters: drop the library already loaded, switch to the copied folder, then
        // load, so that the result comes from the copy and not from the real application folder.
        platform::ArtLibrary::reset();
        platform::Files::setAppFolder(app.path());
        EXPECT_FALSE(platform::ArtLibrary::loadApplicationLibrary());
        entry = MainQD::create(runtime->stage());
        // The loading bar test gives the controller the same 30 frames to appear, so a null
        // Global::game here means it was held back, not that it was slow.
        runFrames(30);
        EXPECT_FALSE(Global::game);
        EXPECT_EQ(incompleteDataMessage(*entry), "data folder incomplete: library.art");
        const std::filesystem::path dir = std::filesystem::path(QD_TEST_ARTIFACTS) / "damaged-data";
        std::filesystem::create_directories(dir);
        platform::Renderer renderer;
        const platform::BitmapData& shot = renderer.render(runtime->stage());
        EXPECT_TRUE(platform::writePng(
            shot, (dir / (std::string("library-") + (truncated ? "truncated" : "missing") + ".png")).string()));
        EXPECT_EQ(shot.getPixel(512, 400) & 0xFFFFFF, 0u) << "the white text needs its black ground";
        // The entry leaves the stage and is released before shutdown, so the next round begins
        // with neither the old message nor the old statics.
        entry->removeFromParent();
        entry.reset();
        MainQD::shutdown();
    }
}

// The generator and the game's list of symbols must not drift apart.
TEST_F(StartUpTest, TheGeneratedLibraryHoldsEverySymbolTheGameMakes) {
    ASSERT_TRUE(platform::ArtLibrary::applicationLibrary());
    // An empty or shortened list would make the next check pass without proving much.
    EXPECT_GT(ApplicationSymbols::all().size(), 100u);
    // Comparing with an empty vector, not asking empty(), makes a failure print the missing names.
    EXPECT_EQ(ApplicationSymbols::missing(), std::vector<std::string>{});
}

// A library without the lock's or the synthesis games' symbols once opened
// screens that stood empty and could not be left.
TEST_F(StartUpTest, ALibraryLackingSymbolsShowsTheMessageNamingThem) {
    // The message keeps its own order: the second case drops PulseFlash_Res first, yet
    // SynthesisUI_Res is named first. At most eight names are written out and the rest are
    // counted, so a list of 120 symbols would end in "and 112 more".
    struct Case {
        std::vector<std::string> dropped;
        std::string message;
    } cases[] = {
        {{"LiteracyGame_Ref"}, "data folder incomplete: library.art (without LiteracyGame_Ref)"},
        {{"PulseFlash_Res", "Respiration_Res", "SynthesisUI_Res"},
         "data folder incomplete: library.art (without SynthesisUI_Res, PulseFlash_Res, Respiration_Res)"},
        {ApplicationSymbols::all(),
         "data folder incomplete: library.art (without GlimwickLoader, borderBox, CSLetterbox_Res, "
         "CSTapIcon_Res, CSBars_Res, CSBiobot_Res, CSIsabelle_Res, CSQueenVamp_Res and " +
             std::to_string(ApplicationSymbols::all().size() - 8) + " more)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        AppFolderCopy app(m_storage / "app");
        app.replace("library.art", libraryWithout(c.dropped));
        platform::ArtLibrary::reset();
        platform::Files::setAppFolder(app.path());
        // Unlike a truncated file, this package loads, so the missing symbols have to be found by
        // the entry's own check.
        ASSERT_TRUE(platform::ArtLibrary::loadApplicationLibrary()) << "the package itself still reads";
        entry = MainQD::create(runtime->stage());
        runFrames(30);
        EXPECT_FALSE(Global::game);
        EXPECT_EQ(incompleteDataMessage(*entry), c.message);
        entry->removeFromParent();
        entry.reset();
        MainQD::shutdown();
    }
}

TEST_F(StartUpTest, MissingStartUpArtShowsAMessageInsteadOfBuildingTheController) {
    const std::filesystem::path app = m_storage / "app";
    // copy_file does not create parent folders, so they must exist first. Of the seven start-up
    // resources only GameStrings.csv is supplied; library.art is copied as well, so that the
    // start-up files are what is lacking.
    std::filesystem::create_directories(app / "data/m1a/levels/strings");
    std::filesystem::copy_file(std::filesystem::path(QD_TEST_APP_DIR) / "data/m1a/levels/strings/GameStrings.csv",
                               app / "data/m1a/levels/strings/GameStrings.csv");
    std::filesystem::copy_file(std::filesystem::path(QD_TEST_APP_DIR) / "library.art", app / "library.art");
    platform::Files::setAppFolder(app.string());
    entry = MainQD::create(runtime->stage());
    runFrames(30);
    EXPECT_FALSE(Global::game);
    // Only part of the text is compared, since other files are absent too. With no message the
    // helper returns an empty string, find gives npos, and the check fails as it should.
    EXPECT_NE(incompleteDataMessage(*entry).find("UI_.art"), std::string::npos);
}

}  // namespace
}  // namespace game::test
