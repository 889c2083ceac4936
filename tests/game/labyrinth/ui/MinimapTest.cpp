// The minimap: which cover a robot reveals and where the marker goes, the
// level's picture arriving through the loader, and what a restart covers again.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/ui/Minimap.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/Png.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/display/DisplayUtils.hpp"

namespace game::testing {
namespace {

// Drives the minimap held in a game static and inspects it from outside, looking up its children
// by name. Time passes in two ways here: advance() moves the clock by milliseconds for the reveal
// timer, and runFrames() steps the frames on which fades and picture loading move on.
class MinimapTest : public RobotWorld {
  protected:
    // The display helpers are reset first, while the world that the base class takes down is still
    // standing.
    void TearDown() override {
        tessik::DisplayUtils::reset();
        RobotWorld::TearDown();
    }

    Minimap& minimap() { return *Game::s_pMinimap; }
    platform::NodePtr child(const std::string& name) { return minimap().getAsset()->getChildByName(name); }
    platform::NodePtr cell(int column, int row) { return child(Minimap::cellName(column, row)); }

    // Puts the top-left of the robot's box at a world point.
    void placeRobot(double worldX, double worldY) {
        // A reference, so the writes below move the robot's own box. The offsets are subtracted
        // because the box's corner in the world is its position plus its offset: for world x 700
        // and an offset of 10, box.x becomes 690.
        auto& box = player->boundingBox();
        box.x = worldX - box.offsetX;
        box.y = worldY - box.offsetY;
    }

    // One period on, with a millisecond to spare for the frame clock's rounding.
    void tick() { advance(Minimap::UPDATE_PERIOD_MS + 1); }

    // Gives the loader at most 120 frames, so a picture that fails to come ends in false and not
    // in an endless loop. The frames run here also move on any fade in progress.
    bool pictureArrived() {
        for (int i = 0; i < 120 && !minimap().picture(); ++i) runtime->runFrame();
        return minimap().picture() != nullptr;
    }

    // Counts the covers that are wholly intact. A cover that has begun to fade has an alpha below
    // 1 and already drops out, as does one that is hidden or missing, so a full 5 by 5 grid gives
    // 25.
    int coveredCells() {
        int n = 0;
        for (int r = 0; r < Minimap::MINIMAP_CELLS_Y; ++r)
            for (int c = 0; c < Minimap::MINIMAP_CELLS_X; ++c) {
                const auto node = cell(c, r);
                n += node && node->visible() && node->alpha() == 1;
            }
        return n;
    }

    // Looks at the art's direct children only. The count shows whether an old picture was left
    // behind or a second one was stacked on top of it, which picture() alone can't tell.
    int bitmapsInArt() {
        int n = 0;
        const auto& art = minimap().getAsset();
        for (int i = 0; i < art->numChildren(); ++i)
            n += std::dynamic_pointer_cast<platform::Bitmap>(art->getChildAt(i)) != nullptr;
        return n;
    }
};

TEST_F(MinimapTest, TheArtHoldsTheLevelNumberTheCoversAndTheMarker) {
    ASSERT_TRUE(Game::s_pMinimap && minimap().getAsset());
    // The art exists before any level does, but stays hidden until initMinimapLevel shows it.
    EXPECT_FALSE(minimap().getAsset()->visible());
    minimap().initMinimapLevel(7, 0, 0);
    EXPECT_TRUE(minimap().getAsset()->visible());
    EXPECT_EQ(minimap().parent(), Global::game->getUIWindow().get());
    const auto number = std::dynamic_pointer_cast<platform::TextField>(child("td_levelNum"));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), "7");
    EXPECT_TRUE(child("mc_location"));
    EXPECT_EQ(coveredCells(), 25);
    minimap().hideMinimap();
    EXPECT_FALSE(minimap().getAsset()->visible());
    minimap().showMinimap();
    EXPECT_TRUE(minimap().getAsset()->visible());
}

TEST_F(MinimapTest, EachTickRevealsTheRobotsCellAndMirrorsTheMarkerAtTheFarEdges) {
    makePlayer(1);
    minimap().initMinimapLevel(1, 0, 0);
    struct Case {
        double x, y;
        const char* cell;
        bool mirroredX, mirroredY;
    };
    // Cells are 256 by 192 world units and their names put the row before the column. For (1280,
    // 400) the column is 5, held to 4, and the row is 400 / 192 = 2, which gives mc_24. Negative
    // positions are held to 0. The marker is mirrored in the last column or row, and the pairs
    // around 1280 and 256 test both sides of a border.
    const Case cases[] = {
        {700, 100, "mc_02", false, false},     {1279, 959, "mc_44", true, true},
        {1280, 400, "mc_24", true, false},     {5000, 100, "mc_04", true, false},
        {100, 960, "mc_40", false, true},      {-40, -10, "mc_00", false, false},
        {255.9, 191.9, "mc_00", false, false}, {256, 192, "mc_11", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        placeRobot(c.x, c.y);
        // The timer has to fire after the robot has moved, because the reveal reads the position
        // at that moment.
        tick();
        EXPECT_EQ(minimap().fadingCell(), c.cell);
        const auto target = child(c.cell);
        const auto marker = child("mc_location");
        ASSERT_TRUE(target && marker);
        // The marker shares the cover's own x and y, and only its scale tells a mirrored marker
        // from a plain one.
        EXPECT_EQ(marker->x(), target->x());
        EXPECT_EQ(marker->y(), target->y());
        EXPECT_EQ(marker->scaleX() < 0, c.mirroredX);
        EXPECT_EQ(marker->scaleY() < 0, c.mirroredY);
        // Mirroring flips the sign and nothing else. The size must stay 1 over all the cases, with
        // no scaling piling up from one tick to the next.
        EXPECT_EQ(std::abs(marker->scaleX()), 1);
        EXPECT_LT(target->alpha(), 1);
    }
    // The fade runs on frames to its end and then the cover is gone.
    runFrames(12);
    // The last case revealed mc_11, so its fade is the latest one started and twelve frames are
    // enough to finish it. No case visits cell (3, 3), which therefore keeps its cover.
    EXPECT_FALSE(child("mc_11")->visible());
    EXPECT_EQ(child("mc_11")->alpha(), 0);
    EXPECT_TRUE(cell(3, 3)->visible());
}

TEST_F(MinimapTest, WithoutARobotOrWhileStoppedATickRevealsNothing) {
    // The first half depends on there being no robot at all, so this is checked before any time
    // passes.
    ASSERT_FALSE(Game::s_player);
    minimap().initMinimapLevel(1, 0, 0);
    tick();
    runFrames(12);
    EXPECT_EQ(coveredCells(), 25);

    makePlayer(1);
    placeRobot(700, 100);
    minimap().stopUpdateTimer();
    // Three periods would be ample for a running timer to fire, and the frames after them would
    // show a fade it had started.
    advance(Minimap::UPDATE_PERIOD_MS * 3);
    runFrames(12);
    EXPECT_EQ(coveredCells(), 25);
    // Started again, it waits a whole period.
    minimap().startUpdateTimer();
    // The two advances bracket the period: 100 ms short of it nothing happens, and 100 ms past it
    // the cover fades. Time spent while stopped must not count towards the new wait.
    advance(Minimap::UPDATE_PERIOD_MS - 100);
    EXPECT_EQ(coveredCells(), 25);
    advance(200);
    EXPECT_EQ(minimap().fadingCell(), "mc_02");
}

TEST_F(MinimapTest, StoppingAndStartingBeforeTheFirstSetUpDoNothing) {
    makePlayer(1);
    placeRobot(700, 100);
    minimap().stopUpdateTimer();
    // A start without a level must not arm the timer, even though a robot is already standing on a
    // cell it could reveal. The set-up afterwards has to work as if neither call had been made.
    minimap().startUpdateTimer();
    advance(Minimap::UPDATE_PERIOD_MS * 3);
    EXPECT_EQ(minimap().fadingCell(), "");
    EXPECT_FALSE(minimap().getAsset()->visible()) << "still hidden until a level starts it";
    minimap().initMinimapLevel(1, 0, 0);
    tick();
    EXPECT_EQ(minimap().fadingCell(), "mc_02");
}

TEST_F(MinimapTest, TheLevelsPictureLiesUnderTheCoversStretchedOverTheGrid) {
    minimap().initMinimapLevel(1, 0, 0);
    ASSERT_TRUE(pictureArrived());
    const auto& picture = minimap().picture();
    EXPECT_EQ(minimap().getAsset()->getChildAt(Minimap::PICTURE_INDEX), picture);
    // The picture is fitted to the grid by scaling, so its size is compared with a small
    // tolerance, while its position is compared exactly.
    EXPECT_NEAR(picture->width(), Minimap::MINIMAP_WIDTH, 0.01);
    EXPECT_NEAR(picture->height(), Minimap::MINIMAP_HEIGHT, 0.01);
    EXPECT_EQ(picture->x(), Minimap::MINIMAP_OFFSET_X);
    EXPECT_EQ(picture->y(), Minimap::MINIMAP_OFFSET_Y);
    // The manager forgot it once handed out.
    EXPECT_FALSE(Global::resourceManager().getResource(Minimap::NAME_MINIMAP_BG));
}

// What the player sees through a revealed cell is the level, not the plate the
// picture lies on: the minimap drawn as it is, compared with the level's picture.
TEST_F(MinimapTest, ARevealedCellShowsTheLevelsPicture) {
    makePlayer(1);
    minimap().initMinimapLevel(1, 0, 0);
    ASSERT_TRUE(pictureArrived());
    // 640 / 256 and 480 / 192 both come to 2.5, so the robot is in the middle cell, mc_22. One
    // tick starts the fade and twelve frames finish it, leaving nothing over the picture there.
    placeRobot(640, 480);
    tick();
    runFrames(12);
    ASSERT_FALSE(child("mc_22")->visible());

    const auto source = std::dynamic_pointer_cast<platform::Bitmap>(minimap().picture());
    ASSERT_TRUE(source && source->bitmapData());
    const auto& level = *source->bitmapData();
    const auto& art = *minimap().getAsset();
    // An opaque black ground, so places where the art draws nothing come out black and don't pass
    // for a light level picture.
    platform::BitmapData drawn(320, 260, false, 0xFF000000);
    drawn.draw(art);
    std::filesystem::create_directories(std::filesystem::path(QD_TEST_ARTIFACTS) / "hud");
    EXPECT_TRUE(platform::writePng(
        drawn, (std::filesystem::path(QD_TEST_ARTIFACTS) / "hud" / "minimap.png").string()));

    const double cellW = Minimap::MINIMAP_WIDTH / Minimap::MINIMAP_CELLS_X;
    const double cellH = Minimap::MINIMAP_HEIGHT / Minimap::MINIMAP_CELLS_Y;
    // Compares the three colour bytes and ignores alpha. Each may differ by up to 24, since
    // drawing the picture scaled need not reproduce a source pixel exactly: 0x80 against 0x98
    // passes, 0x80 against 0x99 fails.
    const auto close = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24)
                return false;
        return true;
    };
    int points = 0, matching = 0;
    // The cell away from its rims and from the marker on its middle, which points right and down.
    for (double fy = 0.15; fy < 0.9; fy += 0.1)
        for (double fx = 0.15; fx < 0.9; fx += 0.1) {
            const double dx = (fx - 0.5) * cellW, dy = (fy - 0.5) * cellH;
            // The skipped box is lopsided like the marker: 12 units to the left of and above the
            // middle, 20 to the right and below.
            if (dx > -12 && dx < 20 && dy > -12 && dy < 20) continue;
            // Measured from the grid's corner, hence the two whole cells before the middle one.
            // With fx at 0.15, u is 2.15 cell widths.
            const double u = 2 * cellW + fx * cellW, v = 2 * cellH + fy * cellH;
            // The same point in the picture's own pixels: u as a share of the grid's width, times
            // the picture's width. The drawn copy is read at u plus the grid's offset instead,
            // because the picture lies there within the art.
            const int sx = static_cast<int>(u * level.width() / Minimap::MINIMAP_WIDTH);
            const int sy = static_cast<int>(v * level.height() / Minimap::MINIMAP_HEIGHT);
            const std::uint32_t want = level.getPixel32(sx, sy) & 0xFFFFFF;
            const std::uint32_t got = drawn.getPixel32(static_cast<int>(Minimap::MINIMAP_OFFSET_X + u),
                                                       static_cast<int>(Minimap::MINIMAP_OFFSET_Y + v)) &
                                      0xFFFFFF;
            ++points;
            matching += close(got, want);
        }
    // Without this the next check would pass on no points at all, as 0 >= 0. The loops give 8 by 8
    // points before the marker's box is taken out.
    ASSERT_GT(points, 20);
    // Nine tenths in whole numbers: out of 50 points, 45 must match.
    EXPECT_GE(matching * 10, points * 9) << matching << " of " << points << " points show the level";
}

TEST_F(MinimapTest, ARestartCoversEverythingAgainEvenACoverStillFading) {
    makePlayer(1);
    minimap().initMinimapLevel(1, 0, 0);
    ASSERT_TRUE(pictureArrived());
    placeRobot(700, 100);
    tick();  // mc_02 starts fading
    runFrames(12);
    placeRobot(100, 100);
    tick();  // mc_00 starts fading, mc_02 is gone
    ASSERT_FALSE(child("mc_02")->visible());
    ASSERT_TRUE(child("mc_00")->visible());
    ASSERT_LT(child("mc_00")->alpha(), 1);

    // The robot still stands on mc_00, so a running timer could uncover that cell again during the
    // frames below and hide what the restart did.
    minimap().stopUpdateTimer();
    minimap().resetMinimap();
    EXPECT_EQ(minimap().level(), 1u);
    EXPECT_EQ(coveredCells(), 25);
    EXPECT_FALSE(minimap().picture());
    EXPECT_EQ(bitmapsInArt(), 0);
    // If the old fade were still alive, these frames would lower the alpha of mc_00 and the count
    // would fall to 24.
    runFrames(12);
    EXPECT_EQ(coveredCells(), 25) << "the fade from before the restart went on";
    ASSERT_TRUE(pictureArrived());
    EXPECT_EQ(bitmapsInArt(), 1);
}

TEST_F(MinimapTest, OnlyTheLatestStartsPictureGoesInAndAMissingOneLeavesTheCovers) {
    minimap().initMinimapLevel(1, 0, 0);
    minimap().initMinimapLevel(2, 0, 0);
    ASSERT_TRUE(pictureArrived());
    // More frames after the first arrival, so that a late picture from the overtaken start has
    // time to turn up and be counted.
    runFrames(60);
    EXPECT_EQ(bitmapsInArt(), 1);
    EXPECT_EQ(minimap().level(), 2u);
    // And the picture that went in is level 2's, not the one that arrived first.
    {
        const auto decode = [](std::uint32_t level) {
            const auto bytes = platform::Files::read(platform::Folder::App, Minimap::pictureUrl(level));
            return bytes ? platform::decodePng(*bytes) : nullptr;
        };
        const auto one = decode(1), two = decode(2);
        const auto shown = std::dynamic_pointer_cast<platform::Bitmap>(minimap().picture());
        ASSERT_TRUE(one && two && shown && shown->bitmapData());
        const auto& pixels = *shown->bitmapData();
        ASSERT_EQ(pixels.width(), two->width());
        // Only pixels on which the two levels disagree can tell them apart, so the others are left
        // out. Every third column and row is sampled, and each differing sample must be level 2's.
        int differing = 0, matchingTwo = 0;
        for (int y = 0; y < two->height(); y += 3)
            for (int x = 0; x < two->width(); x += 3)
                if (one->getPixel32(x, y) != two->getPixel32(x, y)) {
                    ++differing;
                    matchingTwo += pixels.getPixel32(x, y) == two->getPixel32(x, y);
                }
        ASSERT_GT(differing, 0) << "the two levels' pictures should differ";
        EXPECT_EQ(matchingTwo, differing);
    }

    minimap().initMinimapLevel(99, 9, -3);
    runFrames(60);
    EXPECT_FALSE(minimap().picture());
    EXPECT_EQ(bitmapsInArt(), 0);
    EXPECT_EQ(coveredCells(), 25);
    // The start cell (9, -3) lies off the grid, so the current cell is held to column 4 and row 0,
    // while the start column keeps the 9 it was given.
    EXPECT_EQ(minimap().currentColumn(), 4);
    EXPECT_EQ(minimap().currentRow(), 0);
    EXPECT_EQ(minimap().startColumn(), 9);
    // The next level's picture still arrives after the failed one.
    minimap().initMinimapLevel(3, 0, 0);
    EXPECT_TRUE(pictureArrived());
}

}  // namespace
}  // namespace game::testing
