// The labyrinth objects' states as a player sees them: each state's clip on
// its last frame (where a state that plays once comes to rest), drawn twice
// as large into one sheet in the test artifacts. The checks hold the
// art to what the states mean: a state the code shows to say something
// (jaws shut, a switch on, a door open, a robot boosting or wrecked) must
// look different from the state it follows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/art/ArtLibrary.hpp"
#include "platform/art/ArtPackage.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/Png.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

constexpr int CELL = 240;
constexpr double SCALE = 2;

struct Shown {
    const char* symbol;
    const char* label;  // "" for objects without states
};

// Rows of the sheet, in reading order.
const std::vector<std::vector<Shown>> SHEET = {
    {{"Vehicle_Res", "Side"}, {"Vehicle_Res", "DownIdle"}, {"Vehicle_Res", "Up"}, {"Vehicle_Res", "SideBoost"},
     {"Vehicle_Res", "SideDeath"}, {"ZovCape_Res", "Side"}},
    {{"Bat_Res", ""}, {"BatBig_Res", ""}, {"Vampire_Res", "Idle"}, {"Vampire_Res", "Cry"}, {"Gold_Res", ""},
     {"GoldPile_Res", ""}},
    {{"Trap_Res", "Idle"}, {"Trap_Res", "Shake"}, {"Trap_Res", "Activate"}, {"Trap_Res", "Reset"},
     {"Switch_Res", "Idle"}, {"Switch_Res", "Activate"}},
    {{"VaultH_Res", "Idle"}, {"VaultH_Res", "Open"}, {"VaultHCastle_Res", "Idle"}, {"VaultVLava_Res", "Idle"},
     {"Treasure_Res", "Idle"}, {"Torch_Res", ""}},
    {{"Bridge_Res", "Idle"}, {"Bridge_Res", "Collapse"}, {"BridgeH_Res", "Idle"}, {"BridgeH_Res", "Collapse"},
     {"DeadlyGas_Res", ""}, {"LightShaftVert_Res", ""}},
    {{"HorzFlimsyWall_Res", "Idle"}, {"HorzFlimsyWall_Res", "Crumble"}, {"VertFlimsyWallLava_Res", "Idle"},
     {"VertFlimsyWallLava_Res", "Crumble"}, {"VentHorizontal_Res", ""}, {"Guano_Res", ""}},
    {{"TearGas_Res", "Fire"}, {"TearGas_Res", "Idle"}, {"TearGas_Res", "Fade"}, {"Food_Res", ""},
     {"LevelSelectBox_Res", ""}, {"Level03_Res", "None"}},
};

// (before, after): the second state must not look like the first.
const std::vector<std::pair<Shown, Shown>> DIFFERENT = {
    {{"Trap_Res", "Idle"}, {"Trap_Res", "Activate"}},
    {{"Trap_Res", "Activate"}, {"Trap_Res", "Reset"}},
    {{"Switch_Res", "Idle"}, {"Switch_Res", "Activate"}},
    {{"VaultH_Res", "Idle"}, {"VaultH_Res", "Open"}},
    {{"Bridge_Res", "Idle"}, {"Bridge_Res", "Collapse"}},
    {{"HorzFlimsyWall_Res", "Idle"}, {"HorzFlimsyWall_Res", "Crumble"}},
    {{"Vampire_Res", "Idle"}, {"Vampire_Res", "Cry"}},
    {{"Vehicle_Res", "Side"}, {"Vehicle_Res", "SideBoost"}},
    {{"Vehicle_Res", "Side"}, {"Vehicle_Res", "SideDeath"}},
    {{"Vehicle_Res", "Side"}, {"Vehicle_Res", "Down"}},
};

class ObjectStates : public ::testing::Test {
  protected:
    void SetUp() override {
        Files::setAppFolder(QD_TEST_APP_DIR);
        m_library = ArtPackage::loadFile("library.art");
    }
    void TearDown() override {
        ArtLibrary::reset();
        Files::reset();
    }

    // The object in the state, its action's clip on its last frame, centred in
    // a cell of its own.
    std::shared_ptr<Clip> make(const Shown& s) {
        auto clip = m_library->makeSymbol(s.symbol);
        if (!clip) return nullptr;
        if (*s.label) clip->gotoAndStop(s.label);
        clip->stop();
        if (clip->numChildren() > 0) {
            if (auto anim = std::dynamic_pointer_cast<Clip>(clip->getChildAt(0))) anim->gotoAndStop(anim->totalFrames());
        }
        clip->setScaleX(SCALE);
        clip->setScaleY(SCALE);
        return clip;
    }

    // The state drawn alone, centred: its pixels, to compare two states.
    std::vector<std::uint32_t> pixels(const Shown& s) {
        auto world = std::make_shared<Container>();
        auto clip = make(s);
        if (!clip) return {};
        clip->setPosition(CELL / 2.0, CELL / 2.0);
        world->addChild(clip);
        BitmapData shot(CELL, CELL, false, 0xFF000000);
        shot.draw(*world);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < CELL; ++y)
            for (int x = 0; x < CELL; ++x) out.push_back(shot.getPixel(x, y));
        return out;
    }

    Runtime rt;
    std::shared_ptr<ArtPackage> m_library;
};

}  // namespace

TEST_F(ObjectStates, EachStateLooksLikeWhatItMeans) {
    ASSERT_TRUE(m_library);
    for (const auto& [before, after] : DIFFERENT) {
        const auto a = pixels(before), b = pixels(after);
        ASSERT_FALSE(a.empty()) << before.symbol;
        ASSERT_EQ(a.size(), b.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        // A good part of the drawing, not a few stray pixels.
        EXPECT_GT(differing, 300u) << before.symbol << " " << before.label << " and " << after.label
                                   << " look alike";
    }

    auto world = std::make_shared<Container>();
    int row = 0;
    for (const auto& line : SHEET) {
        int column = 0;
        for (const Shown& s : line) {
            auto clip = make(s);
            ASSERT_TRUE(clip) << s.symbol;
            clip->setPosition(column * CELL + CELL / 2.0, row * CELL + CELL / 2.0);
            world->addChild(clip);
            ++column;
        }
        ++row;
    }
    BitmapData sheet(6 * CELL, static_cast<int>(SHEET.size()) * CELL, false, 0xFF6B5A48);
    sheet.draw(*world);
    std::filesystem::create_directories(std::string(QD_TEST_ARTIFACTS) + "/levels");
    EXPECT_TRUE(writePng(sheet, std::string(QD_TEST_ARTIFACTS) + "/levels/object-states.png"));
}
