// Unlocking the map's icons, the music after a cutscene, the time a level
// counts, and what unloading and resetting a level leave behind.

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/BootedGame.hpp"
#include "game/core/QuarnelDovetCollisionGrid.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/labyrinth/ui/Minimap.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "platform/art/Clip.hpp"
#include "platform/host/Files.hpp"
#include "tessik/io/CSVSheet.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/content/elements/LevelBackground.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/display/TileMap.hpp"

namespace game::test {
namespace {

// Calls the controller's own methods on a booted game and compares its static containers, the
// profile and the playing sounds with what each step should leave. Most tests start on the map,
// where the icons exist, and loadLevelOne then swaps the map for level 1. The way back is
// returnToLevelSelect, whose load ends on a later frame, so a test waits for isMapLoaded before it
// looks at the map or loads again. Time spent in a level is staged by setting the level's start
// time back, so no test has to wait for it.
class LevelLifeCycle : public BootedGame {
  protected:
    // The label each icon shows, "-" for an inactive one: "Down Up -"...
    static std::string iconStates() {
        std::string out;
        for (const auto& icon : Game::s_levelIcons) {
            if (!out.empty()) out += ' ';
            // The label comes from the art and the dash from the icon's own state, so a picture
            // that disagrees with the enabled flag shows in the text.
            out += icon->resource()->currentLabel();
            if (!icon->isEnabled()) out += '-';
        }
        return out;
    }
    void loadLevelOne() {
        // The map's content is taken down first, as a press on the box does it. The tile map and
        // the robot together tell that the load has ended.
        game().unloadLevel();
        game().loadLevel(1, false);
        ASSERT_TRUE(runUntil([] { return Global::tileMap && Game::s_player; }, 300));
        runFrames(2);
    }
};

TEST_F(LevelLifeCycle, UnlockingEnablesOnlyLevelsOneThreeFiveAndSixAndPlacesTheBox) {
    startOnMap();
    ASSERT_EQ(Game::s_levelIcons.size(), 20u);
    const std::string n = "None-";
    // Each entry brings its own leading space, so the result can be joined straight to the last
    // icon before it; rest(2) gives 19 entries, for levels 2 to 20.
    const auto rest = [&](int from) {
        std::string out;
        for (int l = from; l <= 20; ++l) out += " " + n;
        return out;
    };
    struct Case {
        int n;
        std::string states;
        int numLevels;
    };
    // For n = 5, icons 1 and 3 lie behind the player and show Down, 5 is the newest and shows Up,
    // and 2 and 4 stay None and disabled. For n = 7 the newest level has no enabled icon, so
    // nothing shows Up, yet the box still goes to icon 7. The last case is cut from 21 to 20.
    const Case cases[] = {
        {1, "Up" + rest(2), 1},
        {3, "Down " + n + " Up" + rest(4), 3},
        {5, "Down " + n + " Down " + n + " Up" + rest(6), 5},
        {6, "Down " + n + " Down " + n + " Down Up" + rest(7), 6},
        {7, "Down " + n + " Down " + n + " Down Down" + rest(7), 7},
        {21, "Down " + n + " Down " + n + " Down Down" + rest(7), 20},
    };
    // The cases climb on one map without a reset, so each also checks that the icon that was Up
    // before turns Down: icon 1 between n = 1 and n = 3, for example.
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        game().unlockLevels(c.n);
        EXPECT_EQ(iconStates(), c.states);
        EXPECT_EQ(game().numLevels, c.numLevels);
        const auto& box = game().levelSelectBox();
        EXPECT_EQ(box->getLevel(), c.numLevels);
        const tessik::Vector2 centre = Game::s_levelIcons[c.numLevels - 1]->worldCenter();
        EXPECT_EQ(box->x(), centre.x);
        EXPECT_EQ(box->y(), centre.y);
        // On top of the icons.
        EXPECT_EQ(box->parent()->getChildIndex(box.get()), box->parent()->numChildren() - 1);
    }
    // Locked and unlocked again on one visit: the art agrees, also after an animation pass.
    const auto& three = Game::s_levelIcons[2];
    three->lock();
    EXPECT_EQ(three->resource()->currentLabel(), "None");
    three->unlock();
    three->doAnimation(0);
    EXPECT_EQ(three->resource()->currentLabel(), "Up");
    EXPECT_TRUE(three->isEnabled());
}

TEST_F(LevelLifeCycle, UnlockingClampsAndNeverIndexesPastTheMapsIcons) {
    // No map: only the number changes.
    game().unlockLevels(0);
    EXPECT_EQ(game().numLevels, 1);
    game().unlockLevels(25);
    EXPECT_EQ(game().numLevels, 20);
    // With no icon to stand on, the box has not been placed and still reports level 0.
    EXPECT_EQ(game().levelSelectBox()->getLevel(), 0);
    // A map with three icons and level 7 unlocked: the box stays, a line says why.
    startOnMap();
    // Level 7 would need index 6, past the three icons kept here. The call for level 1 puts the
    // box on a known icon first, so that its staying there can be seen.
    Game::s_levelIcons.resize(3);
    game().unlockLevels(1);
    game().unlockLevels(7);
    EXPECT_EQ(game().levelSelectBox()->getLevel(), 1);
    EXPECT_EQ(countLog("The map has no icon for level 7"), 1);
    // Index 1 is level 2. The gap is logged and passed over, and the box still reaches level 3 at
    // index 2.
    Game::s_levelIcons[1] = nullptr;
    game().unlockLevels(3);
    EXPECT_EQ(countLog("No level icon at index 1"), 1);
    EXPECT_EQ(game().levelSelectBox()->getLevel(), 3);
}

TEST_F(LevelLifeCycle, ACutscenesEndStartsTheBandsMusicUnlessItPlaysAlready) {
    struct Case {
        int level;
        const SoundInfo* track;
    };
    // The bands are levels 0 to 5, 6 to 10, 11 to 15, 16 and 17, 18 and 19, and 20 alone. Both
    // ends of each band are listed, since a wrong limit shows there first.
    const Case cases[] = {
        {0, &Sfx::SFX_FROST_WALTZ},       {4, &Sfx::SFX_FROST_WALTZ},      {5, &Sfx::SFX_FROST_WALTZ},
        {6, &Sfx::SFX_SERPENTINE_TREK},   {10, &Sfx::SFX_SERPENTINE_TREK}, {11, &Sfx::SFX_DRAGON_AND_TOAST},
        {15, &Sfx::SFX_DRAGON_AND_TOAST}, {16, &Sfx::SFX_GAGOOL},          {17, &Sfx::SFX_GAGOOL},
        {18, &Sfx::SFX_SUPERNATURAL},     {19, &Sfx::SFX_SUPERNATURAL},    {20, &Sfx::SFX_CHEE_ZEE_CAVE}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Silence first: the track of the case before may be the same one, and left running it
        // would hide a start that never happened.
        tessik::Audio::stopAllSounds();
        Game::s_currentLevel = c.level;
        // The first call starts the track and the second finds it playing; a second start would
        // make the count below 2.
        game().completeCutscene();
        game().completeCutscene();
        const auto ids = tessik::Audio::getAllPlayingSoundIds();
        ASSERT_NE(c.track->soundId, 0);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c.track->soundId), 1);
        EXPECT_EQ(ids.size(), 1u);
        EXPECT_TRUE(tessik::Audio::isPlaying(static_cast<unsigned>(Game::s_bgSoundId)));
    }
    Game::s_currentLevel = 0;
}

TEST_F(LevelLifeCycle, LeavingALevelAddsItsWholeSecondsToTheProfile) {
    startOnMap();
    struct Case {
        std::uint32_t stored;
        std::int64_t playedMs;
        std::uint32_t expected;
    };
    // Only whole seconds of a visit count: 12700 ms adds 12, 2700 ms turns 10 into 12, and 999 ms
    // adds nothing to 5.
    const Case cases[] = {{0, 12700, 12}, {10, 2700, 12}, {5, 999, 5}};
    for (const Case& c : cases) {
        loadLevelOne();
        Global::currentProfile->levelDurations[1] = c.stored;
        // Set after the load, which has taken time of its own, and with no frame run before
        // leaving, so the visit lasts just as long as the case says.
        game().setLevelStartTime((*runtime).getTimer() - c.playedMs);
        game().returnToLevelSelect();
        EXPECT_EQ(Global::currentProfile->levelDurations[1], c.expected) << c.stored << " + " << c.playedMs;
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    }
    // A quit plays no outro and the title music runs on the map.
    EXPECT_FALSE(game().getActiveCutscene());
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_FROST_WALTZ.soundId));
    // One play for each of the three loads above; the stored durations have no part in it.
    EXPECT_EQ(Global::currentProfile->levelPlays[1], 3u);
}

// Two visits of level 1 through the game's own way back to the map: the metrics
// table written at each map load holds their whole seconds summed.
TEST_F(LevelLifeCycle, TwoVisitsWriteTheirWholeSecondsIntoTheMetricsTable) {
    startOnMap();
    // Each visit is cut to whole seconds before it is added: 95 and 4 give 99, while the raw times
    // together, 100200 ms, would give 100.
    for (const std::int64_t playedMs : {95700, 4500}) {
        loadLevelOne();
        game().setLevelStartTime((*runtime).getTimer() - playedMs);
        game().returnToLevelSelect();
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    }
    const auto text = platform::Files::read(platform::Folder::Storage, "data/FlowTester.csv");
    ASSERT_TRUE(text);
    tessik::CSVSheet sheet;
    sheet.data = *text;
    sheet.decode();
    // A header and one row, although the map has loaded several times by now: a later write
    // replaces the player's row instead of adding another.
    ASSERT_EQ(sheet.height(), 2);
    const tessik::CSVSheet::Row& header = *sheet.getRow(0);
    // Looks a column up by its heading, so the test does not depend on the order of the columns.
    // An unknown heading gives the index just past the last one.
    const auto column = [&](const std::string& name) {
        return static_cast<int>(std::find(header.begin(), header.end(), tessik::CSVSheet::Cell(name)) -
                                header.begin());
    };
    EXPECT_EQ(sheet.getCell(1, column("LVL 1 DURATION")), "99");  // 95 + 4
    EXPECT_EQ(sheet.getCell(1, column("LVL 1 PLAY CNT")), "2");
}

// A death and the level's restart are no new play; the progression the vault
// lock hands back is stored in the profile file by the map load.
TEST_F(LevelLifeCycle, ADeathAddsNoPlayAndTheVaultsUnlockIsSaved) {
    startOnMap();
    loadLevelOne();
    const std::uint32_t plays = Global::currentProfile->levelPlays[1];
    ASSERT_EQ(plays, 1u);
    Game::s_player->kill();
    // The robot counts as dead until the level has been reset, so this flag marks the end of the
    // restart.
    ASSERT_TRUE(runUntil([] { return !Game::s_player->isPlayerDead(); }, 200)) << "the level never reset";
    runFrames(5);
    EXPECT_EQ(Global::currentProfile->levelPlays[1], plays);

    game().numLevels = 3;  // as the vault lock of level 1 leaves it
    game().returnToLevelSelect(true);
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    EXPECT_EQ(Global::currentProfile->highestLevel, 3u);
    // Read back from storage, because the profile in memory would show the new level even if it
    // had never been saved.
    const auto stored = tessik::PlayerProfile::loadProfileAs<QuarnelGameSave>("FlowTester");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->highestLevel, 3u);
    EXPECT_EQ(stored->levelPlays.at(1), plays);
}

TEST_F(LevelLifeCycle, UnloadingLeavesNothingOfTheLevelButThePooledProjectiles) {
    startOnMap();
    loadLevelOne();
    ASSERT_FALSE(Actor::ENTITIES.empty());
    ASSERT_FALSE(Game::s_lightShaftContainer.empty());
    const auto background = tessik::BaseGame::getLayer(BaseGameLayers::NAME_BACKGROUND);
    const auto debug = tessik::BaseGame::getLayer(BaseGameLayers::NAME_DEBUG);
    // Counted while the level is up, so that the drop of one after unloading can be put down to
    // the camera.
    const int debugChildren = debug->numChildren();
    game().unloadLevel();

    EXPECT_TRUE(Actor::ENTITIES.empty());
    EXPECT_TRUE(Actor::CAMERA_LIST.empty());
    EXPECT_TRUE(Actor::CAMERA_PLX.empty());
    EXPECT_TRUE(Actor::BACKGROUNDS.empty());
    EXPECT_TRUE(Actor::VECTORS.empty());
    EXPECT_TRUE(Game::s_batContainer.empty());
    EXPECT_TRUE(Game::s_vampireContainer.empty());
    EXPECT_TRUE(Game::s_lightShaftContainer.empty());
    EXPECT_TRUE(Game::s_switchContainer.empty());
    EXPECT_TRUE(Game::s_vectorMapAr.empty());
    EXPECT_FALSE(Game::s_player);
    EXPECT_FALSE(Game::s_camera);
    EXPECT_FALSE(Global::tileMap);
    EXPECT_EQ(background->numChildren(), 0);
    // The camera's drawing surface went with it.
    EXPECT_EQ(debug->numChildren(), debugChildren - 1);
    EXPECT_EQ(tessik::BaseGame::getLayer(BaseGameLayers::NAME_PLAYER)->numChildren(), 0);
    const auto& list = game().updateList();
    // Five glucose and five tear gas projectiles stay in the update list, glucose at 0 to 4 and
    // tear gas at 5 to 9. They belong to the pools and not to the level, and wait there disabled.
    ASSERT_EQ(list.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i], Game::s_glucoseContainer[i]);
        EXPECT_EQ(list[5 + i], Game::s_tearGasContainer[i]);
    }
    for (const auto& actor : list) {
        EXPECT_FALSE(actor->isEnabled());
    }
    EXPECT_TRUE(game().collisionGrid().getObjectsInRadius(640, 480, 10).empty());
    // The box keeps its place, level and visibility.
    EXPECT_EQ(game().levelSelectBox()->getLevel(), 1);
}

TEST_F(LevelLifeCycle, ResettingPutsTheLevelBackToItsStart) {
    startOnMap();
    loadLevelOne();
    // The start position is noted before the vault is pushed 100 to the right through its bounding
    // box; the reset has to bring back these very values.
    const auto& vault = Actor::ENTITIES[1];
    const double vaultX = vault->getX(), vaultY = vault->getY();
    vault->boundingBox().x += 100;
    Actor::BACKGROUNDS[0]->setPosition(-300, -200);
    // The robot and the projectile are each put into the opposite of their starting state, so a
    // reset that skipped either would show.
    Game::s_player->disable();
    Game::s_glucoseContainer[0]->activate();
    game().resetCurrentLevel();
    EXPECT_EQ(vault->getX(), vaultX);
    EXPECT_EQ(vault->getY(), vaultY);
    EXPECT_EQ(Actor::BACKGROUNDS[0]->x(), 0);
    EXPECT_EQ(Actor::BACKGROUNDS[0]->y(), 0);
    EXPECT_TRUE(Game::s_player->isEnabled());
    EXPECT_FALSE(Game::s_glucoseContainer[0]->isEnabled());
    EXPECT_EQ(Game::s_pMinimap->level(), 1u);
    EXPECT_EQ(Game::s_pMinimap->startColumn(), 0);
    EXPECT_EQ(Game::s_pMinimap->startRow(), 0);
    // Nothing is reloaded.
    EXPECT_TRUE(Global::tileMap);
    EXPECT_EQ(Game::s_currentLevel, 1);
}

TEST_F(LevelLifeCycle, ASolvedLevelReturnsUnderItsOutroAndTheVaultsCutscenesKeepThePause) {
    startOnMap();
    loadLevelOne();
    // Ends the opening cutscene and starts the level's music, which gives the check for silence
    // under the outro something to find if the music were not stopped.
    game().completeCutscene();
    game().returnToLevelSelect(true);
    const auto& outro = game().getActiveCutscene();
    ASSERT_TRUE(outro);
    EXPECT_EQ(outro->id(), 22);
    EXPECT_TRUE(outro->isCutsceneShown());
    EXPECT_TRUE(game().getIsGamePaused());
    EXPECT_TRUE(tessik::Audio::getAllPlayingSoundIds().empty());
    // The outro holds the pause until it is tapped through; only then can the map be expected
    // unpaused and with its music.
    ASSERT_TRUE(finishCutscene());
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_FROST_WALTZ.soundId));
    EXPECT_EQ(game().getCutsceneWindow()->numChildren(), 0);

    // The vault's transition ends on its tap without handing the labyrinth back.
    game().pauseBackgroundGame();
    game().initCutsceneFromID(45);
    // The tap is sent only once the cutscene waits for it, so that it counts as the press that
    // ends it.
    ASSERT_TRUE(runUntil([this] { return game().getActiveCutscene()->isAwaitingPress(); }, 60));
    press(512, 300);
    release(512, 300);
    runFrames(1);
    EXPECT_FALSE(game().getActiveCutscene()->isCutsceneShown());
    EXPECT_TRUE(game().getIsGamePaused());
}

}  // namespace
}  // namespace game::test
