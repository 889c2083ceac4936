// Each level's vault door as a player sees it where its level file puts it:
// the box the code gives it lies inside the level, and the door is painted
// over its corridor only, reaching at most into the wall behind it, in every
// frame of its states.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/levels/LevelArt.hpp"
#include "game/levels/LevelFile.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/art/ArtPackage.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Container.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;
using namespace levels_test;

namespace {

constexpr int kLevelW = 1280, kLevelH = 960;
constexpr int kCell = 80, kWall = 8;
// Round the box, so that paint past it would be seen.
constexpr int kMargin = 24;

class VaultDoor : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Files::setAppFolder(QD_TEST_APP_DIR);
        m_library = ArtPackage::loadFile("library.art");
    }
    void TearDown() override {
        ArtLibrary::reset();
        Files::reset();
    }

    Runtime rt;
    std::shared_ptr<ArtPackage> m_library;
};

TEST_P(VaultDoor, StaysInsideTheLevelAndPaintsOnlyItsCorridor) {
    const int number = GetParam();
    ASSERT_TRUE(m_library);
    const auto level = readLevelFile(levelFilePath(number));
    ASSERT_TRUE(level);
    const LevelObjectRecord* vault = level->first("Vault");
    ASSERT_TRUE(vault);
    const bool vertical = vault->property("isVertical").value_or("") == "True";
    const auto clip = m_library->makeSymbol(symbolFor(number, *vault));
    ASSERT_TRUE(clip);

    // The box, as the code measures the art, placed where the file puts the vault.
    const Rect box = clip->getBounds(clip.get());
    const double left = vault->x + box.x, top = vault->y + box.y;
    EXPECT_GE(left, -0.5);
    EXPECT_GE(top, -0.5);
    EXPECT_LE(left + box.width, kLevelW + 0.5);
    EXPECT_LE(top + box.height, kLevelH + 0.5);

    // The corridor of the vault's cell; across it the door may reach into the wall.
    const int column = static_cast<int>(vault->x) / kCell, row = static_cast<int>(vault->y) / kCell;
    const double freeLeft = column * kCell + kWall, freeRight = (column + 1) * kCell - kWall;
    const double freeTop = row * kCell + kWall, freeBottom = (row + 1) * kCell - kWall;
    const double allowLeft = vertical ? freeLeft - kWall : freeLeft;
    const double allowRight = vertical ? freeRight + kWall : freeRight;
    const double allowTop = vertical ? freeTop : freeTop - kWall;
    const double allowBottom = vertical ? freeBottom : freeBottom + kWall;

    const int w = static_cast<int>(std::ceil(box.width)) + 2 * kMargin;
    const int h = static_cast<int>(std::ceil(box.height)) + 2 * kMargin;
    const double originX = kMargin - box.x, originY = kMargin - box.y;
    auto world = std::make_shared<Container>();
    world->addChild(clip);
    clip->setPosition(originX, originY);
    for (const char* state : {"Idle", "Open"}) {
        ASSERT_TRUE(clip->gotoAndStop(state));
        const auto anim = std::dynamic_pointer_cast<Clip>(clip->getChildAt(0));
        ASSERT_TRUE(anim);
        for (int frame = 1; frame <= anim->totalFrames(); ++frame) {
            anim->gotoAndStop(frame);
            BitmapData shot(w, h, true, 0x00000000);
            shot.draw(*world);
            int painted = 0, astray = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if ((shot.getPixel32(x, y) >> 24) < 16) continue;
                    ++painted;
                    const double lx = vault->x + x + 0.5 - originX, ly = vault->y + y + 0.5 - originY;
                    astray += lx < allowLeft - 1 || lx > allowRight + 1 || ly < allowTop - 1 ||
                              ly > allowBottom + 1;
                }
            EXPECT_GT(painted, 300) << state << " frame " << frame << ": the door is hardly there";
            EXPECT_EQ(astray, 0) << state << " frame " << frame << ": pixels off the corridor of cell "
                                 << column << ", " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, VaultDoor, ::testing::Range(1, 21),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
