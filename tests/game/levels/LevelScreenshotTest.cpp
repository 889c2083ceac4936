// Pictures of whole levels as their art shows them: the background package
// with every object's placeholder on it, one level of each art style and the
// map. They are written to the test artifacts for people to look at; the
// checks make sure the background and the objects really are drawn.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/levels/LevelArt.hpp"
#include "game/levels/LevelFile.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/art/ArtPackage.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/Png.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace levels_test;
using namespace platform;

namespace {

constexpr double LEVEL_ICON_SCALAR = 1.367;

// The state an object shows when its level starts.
std::string firstLabel(const std::string& symbol) {
    if (symbol == "Vehicle_Res" || symbol == "ZovCape_Res") return "DownIdle";
    if (symbol.rfind("Level", 0) == 0) return "Up";
    if (symbol == "Switch_Res") return "Idle";
    return "Idle";
}

class LevelScreenshot : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { Files::setAppFolder(QD_TEST_APP_DIR); }
    void TearDown() override {
        ArtLibrary::reset();
        Files::reset();
    }
    Runtime rt;
};

}  // namespace

TEST_P(LevelScreenshot, ShowsTheBackgroundAndEveryObject) {
    const int number = GetParam();
    const std::string url = number == 0 ? "data/m1a/levels/levelSelectMap.map"
                                        : "data/m1a/levels/labyrinth/" + levelFileName(number) + ".map";
    const auto level = readLevelFile(std::string(QD_TEST_APP_DIR) + "/" + url);
    ASSERT_TRUE(level);
    auto library = ArtPackage::loadFile("library.art");
    ASSERT_TRUE(library);

    auto world = std::make_shared<Container>();
    auto background = ArtPackage::loadFile(resolveLayer(url, level->layerPaths.front()));
    ASSERT_TRUE(background);
    world->addChild(background->root());

    int drawn = 0;
    for (const LevelObjectRecord& o : level->objects) {
        const std::string name = symbolFor(number, o);
        if (name.empty()) continue;
        auto clip = library->makeSymbol(name);
        ASSERT_TRUE(clip) << name;
        if (clip->totalFrames() > 1) clip->gotoAndStop(firstLabel(name));
        if (o.typeName == "LevelIcon")
            clip->setPosition(o.x * LEVEL_ICON_SCALAR, o.y * LEVEL_ICON_SCALAR + 10);
        else
            clip->setPosition(o.x, o.y);
        world->addChild(clip);
        ++drawn;
    }
    EXPECT_GT(drawn, 10);

    const int w = number == 0 ? 700 : 1280, h = number == 0 ? 600 : 960;
    BitmapData shot(w, h, false, 0xFF000000);
    shot.draw(*world);
    std::filesystem::create_directories(std::string(QD_TEST_ARTIFACTS) + "/levels");
    const std::string out = std::string(QD_TEST_ARTIFACTS) + "/levels/" +
                            (number == 0 ? std::string("levelSelectMap") : levelFileName(number)) + ".png";
    EXPECT_TRUE(writePng(shot, out));

    // The background covers the picture: its first corner is not the black we cleared to.
    EXPECT_NE(shot.getPixel(2, 2), 0x000000u);
    if (number > 0) {
        // The vault's placeholder stands at its place, in a vault's colour (other objects may cover part of
        // it).
        const LevelObjectRecord* vault = level->first("Vault");
        ASSERT_TRUE(vault);
        const bool vertical = vault->property("isVertical").value_or("") == "True";
        const int style = styleOf(number);
        const int ox = vertical ? (style == 2 ? -8 : -15) : (style == 2 ? -24 : -41);
        const int oy = vertical ? (style == 2 ? -93 : -70) : (style == 2 ? -50 : -31);
        const std::uint32_t vaultColours[] = {0x6E6E78, 0x8A2A10, 0x4A5A8A};
        int seen = 0;
        for (int y = static_cast<int>(vault->y) + oy; y < static_cast<int>(vault->y) - oy; ++y)
            for (int x = static_cast<int>(vault->x) + ox; x < static_cast<int>(vault->x) - ox; ++x)
                seen += x >= 0 && y >= 0 && x < w && y < h && shot.getPixel(x, y) == vaultColours[style];
        EXPECT_GT(seen, 100) << "the vault is not drawn where it stands";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenshot, ::testing::Values(0, 1, 3, 9, 12, 17, 20),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("SelectMap")
                                                    : "Level" + std::to_string(info.param);
                         });
