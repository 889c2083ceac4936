// From the map into level 1 the way a player gets there: the map shows its
// icons and the selection box, a press on the box loads the level with its
// tiles and collision map, and the camera keeps the robot at the window's centre.

#include <algorithm>
#include <filesystem>

#include "game/core/BootedGame.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/labyrinth/ui/menus/PauseMenu.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/art/ArtPackage.hpp"
#include "platform/art/ArtPackageReader.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/content/elements/LevelBackground.hpp"
#include "tessik/display/TileMap.hpp"

namespace game::test {
namespace {

class LevelFlowEndToEnd : public BootedGame {};

TEST_F(LevelFlowEndToEnd, PressOnTheBoxPlaysLevelOneWithTheRobotInTheMiddle) {
    startOnMap();
    ASSERT_EQ(Game::s_levelIcons.size(), 20u);
    const auto& box = game().levelSelectBox();
    ASSERT_TRUE(box->visible());
    EXPECT_EQ(box->getLevel(), 1);

    std::filesystem::create_directories(std::string(QD_TEST_ARTIFACTS) + "/level-flow");
    platform::Renderer renderer;
    runFrames(10);
    EXPECT_TRUE(platform::writePng(renderer.render((*runtime).stage()),
                                   std::string(QD_TEST_ARTIFACTS) + "/level-flow/map.png"));

    const platform::Rect b = box->getBounds(nullptr);
    press(b.x + b.width / 2, b.y + b.height / 2);
    runFrames(1);
    release(b.x + b.width / 2, b.y + b.height / 2);
    ASSERT_TRUE(runUntil([] { return Game::s_currentLevel == 1 && Global::tileMap && Game::s_player; }, 300));
    ASSERT_TRUE(finishCutscene());
    runFrames(90);

    const platform::BitmapData& shot = renderer.render((*runtime).stage());
    EXPECT_TRUE(platform::writePng(shot, std::string(QD_TEST_ARTIFACTS) + "/level-flow/level01.png"));

    // The level is up: its file, its collision map, the fader gone, its art in the view.
    EXPECT_EQ(Game::s_currentLevel, 1);
    EXPECT_TRUE(tessik::PixelMap::exists("COLLISION"));
    EXPECT_DOUBLE_EQ(game().levelFader()->alpha(), 0);
    EXPECT_FALSE(box->visible());
    const platform::Rect view{Game::VIEW_X, Game::VIEW_Y, Game::VIEW_W, Game::VIEW_H};

    // Tiles show exactly where they overlap the view.
    const auto& tiles = *Global::tileMap;
    ASSERT_EQ(tiles.numColumns(), 4);
    ASSERT_EQ(tiles.numRows(), 3);
    int shown = 0, hidden = 0;
    for (const auto& column : tiles.grid()) {
        for (const auto& tile : column) {
            const platform::Rect t = tile->getBounds(nullptr);
            const bool overlaps = std::min(t.right(), view.right()) > std::max(t.x, view.x) &&
                                  std::min(t.bottom(), view.bottom()) > std::max(t.y, view.y);
            EXPECT_EQ(tile->visible(), overlaps) << "tile at " << t.x << ", " << t.y;
            (tile->visible() ? shown : hidden) += 1;
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);

    // The camera keeps the robot at the centre of the game window.
    ASSERT_TRUE(Game::s_player);
    EXPECT_DOUBLE_EQ(Game::s_player->x(), 350);
    EXPECT_DOUBLE_EQ(Game::s_player->y(), 300);
    const platform::Point onStage = Game::s_player->localToGlobal({0, 0});
    const platform::Point centre = game().getGameWindow()->localToGlobal({350, 300});
    EXPECT_DOUBLE_EQ(onStage.x, centre.x);
    EXPECT_DOUBLE_EQ(onStage.y, centre.y);
    // The robot starts near the level's top left corner: the level's art lies below and right of it.
    EXPECT_NE(shot.getPixel(static_cast<int>(centre.x) + 150, static_cast<int>(centre.y) + 150) & 0xFFFFFF,
              0u);
    if (Game::s_player->hasAsset()) {
        // Drawn there: the picture around that point changes when the robot is hidden.
        Game::s_player->setVisible(false);
        platform::Renderer second;
        const platform::BitmapData& without = second.render((*runtime).stage());
        Game::s_player->setVisible(true);
        int differing = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx)
                differing +=
                    shot.getPixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy) !=
                    without.getPixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
        EXPECT_GT(differing, 50) << "the robot is not drawn at the centre of the game window";
    }

    // Leaving the level brings the map back.
    game().returnToLevelSelect();
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 300));
    EXPECT_EQ(Game::s_currentLevel, 0);
    EXPECT_FALSE(Game::s_player);
    EXPECT_EQ(Game::s_levelIcons.size(), 20u);
    EXPECT_TRUE(box->visible());
    EXPECT_FALSE(tessik::PixelMap::exists("COLLISION"));
}

// A load asks for the level file on the request frame and for the pictures
// the file names when the file arrives on the next; those pictures began
// decoding on the request frame, so that next frame finishes the load too.
TEST_F(LevelFlowEndToEnd, ALevelAndTheMapStandOnTheFrameAfterTheirRequest) {
    startOnMap();
    const auto levelStands = [] { return Game::s_currentLevel == 1 && Global::tileMap && Game::s_player; };
    const platform::Rect b = game().levelSelectBox()->getBounds(nullptr);
    press(b.x + b.width / 2, b.y + b.height / 2);
    // The frame on which the map reads the press makes the request.
    ASSERT_TRUE(runUntil([] { return Game::s_currentLevel == 1; }, 10));
    release(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_FALSE(levelStands()) << "a load never ends inside its request";
    runFrames(1);
    EXPECT_TRUE(levelStands());
    EXPECT_TRUE(tessik::PixelMap::exists("COLLISION"));
    ASSERT_TRUE(finishCutscene());

    game().returnToLevelSelect();
    EXPECT_FALSE(game().isMapLoaded());
    runFrames(1);
    EXPECT_TRUE(game().isMapLoaded());
    EXPECT_EQ(Game::s_levelIcons.size(), 20u);
}

// Every picture under a node, held weakly.
void collectPictures(const platform::Node& node, std::vector<std::weak_ptr<platform::BitmapData>>& out) {
    if (const auto* bitmap = dynamic_cast<const platform::Bitmap*>(&node))
        if (bitmap->bitmapData()) out.push_back(bitmap->bitmapData());
    if (const auto* container = dynamic_cast<const platform::Container*>(&node))
        for (const auto& child : container->children())
            if (child) collectPictures(*child, out);
}

// Taking a level down lets go of its pictures at once (its tiles, which show
// the main art's pixels, and the parallax art), not one load later: held on,
// they would stand in memory beside the next level's pictures while it loads.
TEST_F(LevelFlowEndToEnd, TakingALevelDownLetsGoOfItsPicturesAtOnce) {
    startOnMap();
    for (const int level : {17, 8}) {
        // As the map's press does.
        game().unloadLevel();
        game().loadLevel(level, false);
        ASSERT_TRUE(
            runUntil([&] { return Game::s_currentLevel == level && Global::tileMap && Game::s_player; }, 30));
        ASSERT_EQ(Actor::BACKGROUNDS.size(), 2u) << "level " << level << " has a parallax layer";
        std::vector<std::weak_ptr<platform::BitmapData>> pictures;
        for (const auto& background : Actor::BACKGROUNDS) collectPictures(*background, pictures);
        ASSERT_GE(pictures.size(), 13u) << "twelve tiles and the parallax art";
        const std::weak_ptr<Player> robot = Game::s_player;

        game().returnToLevelSelect();
        int held = 0;
        for (const auto& picture : pictures) held += !picture.expired();
        EXPECT_EQ(held, 0) << "level " << level << ": pictures still held after it was taken down";
        EXPECT_TRUE(robot.expired()) << "level " << level;
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 30));
    }
}

// What the caches that serve every scene keep on the map is what the map
// shows, whichever levels were played before: the shapes' drawings, the
// records of the clips the art made, the forms behind outline keys. Kept for
// a level taken down, they would lie among its blocks and hold their pages.
TEST_F(LevelFlowEndToEnd, TheMapKeepsNothingOfTheArtOfTheLevelsPlayedBefore) {
    struct Kept {
        std::size_t drawings, records, forms;
    };
    const auto kept = [] {
        std::size_t records = 0;
        if (const auto& app = platform::ArtLibrary::applicationLibrary()) records += app->instanceRecords();
        for (const auto& package : platform::ArtLibrary::packages()) records += package->instanceRecords();
        return Kept{platform::keptShapeDrawings(), records, platform::Graphics::outlineFormCount()};
    };
    startOnMap();
    std::vector<Kept> onTheMap;
    const int levels[] = {1, 17, 8, 3};
    for (const int level : levels) {
        game().unloadLevel();
        game().loadLevel(level, false);
        ASSERT_TRUE(
            runUntil([&] { return Game::s_currentLevel == level && Global::tileMap && Game::s_player; }, 30));
        runFrames(20);
        // The last level's art, drawn again after the take-downs before it let its drawings go.
        if (level == levels[std::size(levels) - 1])
            screenshot("level-flow", "level03-after-three-levels.png");
        game().returnToLevelSelect();
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 30));
        runFrames(5);
        onTheMap.push_back(kept());
    }
    screenshot("level-flow", "map-after-four-levels.png");
    for (std::size_t i = 1; i < onTheMap.size(); ++i) {
        EXPECT_EQ(onTheMap[i].drawings, onTheMap[0].drawings) << "shapes drawn, after level " << levels[i];
        EXPECT_EQ(onTheMap[i].records, onTheMap[0].records)
            << "records of clips made, after level " << levels[i];
        EXPECT_EQ(onTheMap[i].forms, onTheMap[0].forms) << "outline forms, after level " << levels[i];
    }
}

// The synthesis takes the world display out of the game window, so the cull
// that runs meanwhile hides every actor. Back in the labyrinth they show at
// once, not one cull period later.
TEST_F(LevelFlowEndToEnd, QuittingASynthesisShowsTheLevelsActorsOnTheFirstFrameBack) {
    enterLevelThroughTheBox(1, "SynthesisQuitter");
    runFrames(10);
    std::vector<std::shared_ptr<Actor>> shown;
    for (const auto& actor : game().updateList())
        if (actor && actor->visible()) shown.push_back(actor);
    ASSERT_TRUE(Game::s_player->visible());
    ASSERT_GT(shown.size(), 1u) << "more than the robot is in view";
    const auto clickAt = [this](const platform::Node& node) {
        const platform::Rect b = node.getBounds(nullptr);
        press(b.x + b.width / 2, b.y + b.height / 2);
        release(b.x + b.width / 2, b.y + b.height / 2);
        runFrames(1);
    };

    Game::s_pSynthesisGame->showSynthesisGame(true, true, true);
    runFrames(10);
    ASSERT_FALSE(Game::s_player->visible()) << "the cull hid the labyrinth behind the synthesis";
    clickAt(*game().userInterface()->backBtn());
    ASSERT_TRUE(Game::s_pSynthPauseMenu->isPauseMenuShown());
    clickAt(*Game::s_pSynthPauseMenu->quitButton());
    ASSERT_FALSE(Game::s_pSynthesisGame->hasSynthGameStarted());
    screenshot("level-flow/synthesis-quit");
    for (const auto& actor : shown)
        EXPECT_TRUE(actor->visible()) << actor->name() << " at " << actor->x() << ", " << actor->y();
}

}  // namespace
}  // namespace game::test
