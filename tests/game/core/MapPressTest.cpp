// Presses on the level-select map: the selection box starts its level, an
// enabled icon takes the box, and a press acts once and only on the shown map.

#include <algorithm>

#include "game/core/BootedGame.hpp"
#include "game/core/UserInterface.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"

namespace game::test {
namespace {

class MapPress : public BootedGame {
  public:
    void SetUp() override {
        BootedGame::SetUp();
        startOnMap();
        // Icons of levels 1, 3 and 5 done, 6 open with the box on it.
        game().unlockLevels(6);
        runFrames(1);
    }
    static platform::Point centreOf(const platform::Node& node) {
        const platform::Rect b = node.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    platform::Point icon(int level) const { return centreOf(*Game::s_levelIcons[level - 1]); }
    int box() const { return game().levelSelectBox()->getLevel(); }
    Game& game() const { return *Global::game; }
    static int playing(const SoundInfo& sound) {
        const auto ids = tessik::Audio::getAllPlayingSoundIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), sound.soundId));
    }
    void click(platform::Point p) {
        press(p.x, p.y);
        runFrames(1);
        release(p.x, p.y);
        runFrames(1);
    }
};

TEST_F(MapPress, AnEnabledIconTakesTheBoxOncePerPress) {
    const platform::Point five = icon(5);
    press(five.x, five.y);
    runFrames(1);
    EXPECT_EQ(box(), 5);
    EXPECT_EQ(game().levelSelectBox()->x(), Game::s_levelIcons[4]->worldCenter().x);
    EXPECT_EQ(game().levelSelectBox()->y(), Game::s_levelIcons[4]->worldCenter().y);
    EXPECT_EQ(playing(Sfx::SFX_PHOTO_SELECT), 1);
    // Held down, nothing more happens.
    game().levelSelectBox()->setInfo(0, 0, 1);
    runFrames(5);
    EXPECT_EQ(box(), 1);
    EXPECT_EQ(playing(Sfx::SFX_PHOTO_SELECT), 1);
    // A new press selects again, with the sound again.
    release(five.x, five.y);
    runFrames(1);
    press(five.x, five.y);
    runFrames(1);
    EXPECT_EQ(box(), 5);
    EXPECT_EQ(playing(Sfx::SFX_PHOTO_SELECT), 2);
}

TEST_F(MapPress, PressesThatNeverReachTheMapDoNothing) {
    struct Case {
        const char* what;
        std::function<void(MapPress&)> arrange;
        int level;  // the icon pressed
    };
    const Case cases[] = {
        {"a locked icon", [](MapPress&) {}, 7},
        {"while paused", [](MapPress& t) { t.game().pauseBackgroundGame(); }, 5},
        {"under the start menu", [](MapPress& t) { t.game().startMenu()->showMenu(); }, 5},
        {"a press on the HUD",
         [](MapPress& t) {
             // A control of the HUD lying over the icon takes the press.
             auto control = platform::make<platform::Container>();
             control->graphics().beginFill(0x00FF00);
             control->graphics().drawRect(0, 0, 40, 40);
             control->graphics().endFill();
             const platform::Point p = t.icon(5);
             control->setPosition(p.x - 20, p.y - 20);
             t.game().userInterface()->addChild(control);
         },
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game().unlockLevels(6);
        game().unpauseBackgroundGame();
        c.arrange(*this);
        const platform::Point p = icon(c.level);
        click(p);
        EXPECT_EQ(box(), 6);
        EXPECT_EQ(Game::s_currentLevel, 0);
        if (game().startMenu()->isShown()) game().startMenu()->hideMenu();
    }
}

// A quick click or a touchpad's tap goes down and up between two frames: it
// acts once, as a held press does, but not when the map could not take it.
TEST_F(MapPress, APressReleasedBetweenTwoFramesStillActsOnce) {
    const platform::Point five = icon(5);
    press(five.x, five.y);
    release(five.x, five.y);
    runFrames(2);
    EXPECT_EQ(box(), 5);
    EXPECT_EQ(playing(Sfx::SFX_PHOTO_SELECT), 1);

    // While paused it is gone, not kept for the frame after the pause.
    game().pauseBackgroundGame();
    press(icon(6).x, icon(6).y);
    release(icon(6).x, icon(6).y);
    runFrames(1);
    game().unpauseBackgroundGame();
    runFrames(2);
    EXPECT_EQ(box(), 5);
    EXPECT_EQ(playing(Sfx::SFX_PHOTO_SELECT), 1);

    // On the box it starts the box's level.
    const platform::Point onBox = centreOf(*game().levelSelectBox());
    press(onBox.x, onBox.y);
    release(onBox.x, onBox.y);
    runFrames(1);
    EXPECT_EQ(Game::s_currentLevel, 5);
    EXPECT_EQ(playing(Sfx::SFX_PHOTO_CONFIRM), 1);
}

TEST_F(MapPress, ALockedIconIsPassedOverForAnEnabledOneUnderTheSamePoint) {
    // The locked icon of level 4 moved over the enabled icon of level 5, which comes later in the list.
    Game::s_levelIcons[3]->setPosition(Game::s_levelIcons[4]->x(), Game::s_levelIcons[4]->y());
    click(icon(5));
    EXPECT_EQ(box(), 5);
}

TEST_F(MapPress, TheBoxWinsOverTheIconBeneathAndStartsItsLevelWithItsIntro) {
    ASSERT_EQ(box(), 6);
    const int titleMusic = Sfx::SFX_FROST_WALTZ.soundId;
    ASSERT_TRUE(tessik::Audio::isSoundPlaying(titleMusic));
    press(centreOf(*game().levelSelectBox()).x, centreOf(*game().levelSelectBox()).y);
    runFrames(1);
    EXPECT_EQ(Game::s_currentLevel, 6);
    EXPECT_EQ(playing(Sfx::SFX_PHOTO_CONFIRM), 1);
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(titleMusic));
    ASSERT_TRUE(game().getActiveCutscene());
    EXPECT_EQ(game().getActiveCutscene()->id(), 7);
    EXPECT_FALSE(game().levelSelectBox()->visible());
    EXPECT_TRUE(Game::s_levelIcons.empty());
    // The intro ends with its last tap and the band of levels 6 to 10 starts.
    release(0, 0);
    ASSERT_TRUE(finishCutscene());
    EXPECT_FALSE(game().getIsGamePaused());
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_SERPENTINE_TREK.soundId));
}

TEST_F(MapPress, APressWithTheMapsRequestActsOnceTheMapStandsButNotOnABoxWithoutALevel) {
    // Taken while the map stands: taking it down lets go of its icons.
    const platform::Point fifth = icon(5);
    game().returnToLevelSelect();
    ASSERT_FALSE(game().isMapLoaded());
    press(fifth.x, fifth.y);
    // The map stands before the frame loop of the press's first frame reads
    // the press, so the press acts there, once.
    runFrames(1);
    ASSERT_TRUE(game().isMapLoaded());
    EXPECT_EQ(box(), 5);
    runFrames(2);
    EXPECT_EQ(box(), 5);
    release(0, 0);
    runFrames(1);
    game().levelSelectBox()->setInfo(centreOf(*Game::s_levelIcons[0]).x, centreOf(*Game::s_levelIcons[0]).y,
                                     0);
    click(centreOf(*game().levelSelectBox()));
    EXPECT_EQ(Game::s_currentLevel, 0);
    EXPECT_TRUE(game().isMapLoaded());
}

}  // namespace
}  // namespace game::test
