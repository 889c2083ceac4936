// The whole road in the game's binary, driven headless by an input script:
// start menu, Play, the map, level 1, pause and Continue, a help page, Quit
// back to the map, the map's back button to the start menu, the credits and
// their back button. Each stop is kept as a screenshot in the test artifacts.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/BitmapData.hpp"
#include "platform/render/Png.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path DIR = fs::path(QD_TEST_ARTIFACTS) / "road";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Stop {
    int frame;
    const char* shot;  // nullptr: no screenshot, only the input lines
    const char* input;
};

// Stage points of the demo art: Play (512, 315), Credits (512, 395), the map's
// selection box on level 1 (245, 180), the HUD's help (940, 225), pause (940, 315)
// and back (940, 425) buttons, the pause menu's Continue (512, 344) and Quit
// (512, 428), the credits' back button (930, 45), a cutscene's letterbox
// (512, 730). Every press is preceded by a
// move, and the map's press is held for two frames: the frame loop reads it.
const Stop ROAD[] = {
    {20, "start-menu.png", ""},
    {30, nullptr, "30 move 512 315\n31 click 512 315\n"},
    {60, "map.png", ""},
    {70, nullptr, "70 move 245 180\n71 down 245 180\n73 up 245 180\n"},
    // Level 1's intro takes nine taps on the letterbox's lower band; each waits
    // 1500 ms (45 frames) after its step began, and a few timed steps lie between.
    {118, nullptr,
     "118 move 512 730\n119 click 512 730\n"
     "168 move 512 730\n169 click 512 730\n"
     "218 move 512 730\n219 click 512 730\n"
     "268 move 512 730\n269 click 512 730\n"
     "318 move 512 730\n319 click 512 730\n"
     "368 move 512 730\n369 click 512 730\n"
     "418 move 512 730\n419 click 512 730\n"
     "468 move 512 730\n469 click 512 730\n"
     "518 move 512 730\n519 click 512 730\n"},
    {530, "level1.png", ""},
    {540, nullptr, "540 move 940 315\n541 click 940 315\n"},
    {550, "pause-menu.png", ""},
    {560, nullptr, "560 move 512 344\n561 click 512 344\n"},
    {570, "continued.png", ""},
    {580, nullptr, "580 move 940 225\n581 click 940 225\n"},
    {590, "help-page.png", ""},
    {600, nullptr,
     "600 click 940 225\n610 move 940 315\n611 click 940 315\n620 move 512 428\n621 click 512 428\n"},
    {660, "back-on-map.png", ""},
    {670, nullptr, "670 move 940 425\n671 click 940 425\n"},
    {690, "start-menu-again.png", ""},
    {700, nullptr, "700 move 512 395\n701 click 512 395\n"},
    {730, "credits.png", ""},
    {740, nullptr, "740 move 930 45\n741 click 930 45\n"},
    {750, "after-credits.png", ""},
};

std::uint32_t pixel(const platform::BitmapData& b, int x, int y) {
    return b.getPixel(x, y) & 0xFFFFFF;
}

class RoadRun : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(DIR);
        fs::remove_all(m_storage);
        std::ofstream script(DIR / "road.txt");
        for (const Stop& s : ROAD) {
            if (s.shot) {
                fs::remove(DIR / s.shot);
                script << s.frame << " shot " << (DIR / s.shot).string() << "\n";
            }
            script << s.input;
        }
        script << "751 quit\n";
    }
    std::shared_ptr<platform::BitmapData> shot(const char* name) {
        std::string error;
        auto picture = platform::decodePng(slurp(DIR / name), &error);
        EXPECT_TRUE(picture) << name << ": " << error;
        return picture;
    }
    bool stored(const std::string& relative) { return fs::exists(m_storage / relative); }
    fs::path m_storage = DIR / "storage";
};

TEST_F(RoadRun, FromTheStartMenuThroughALevelToTheCreditsAndBack) {
    const std::string command = std::string("'") + QD_TEST_APP_DIR +
                                "/quarnel-dovet' --headless --frames 800 --input '" +
                                (DIR / "road.txt").string() + "' --storage '" + m_storage.string() +
                                "' --log 2>'" + (DIR / "road.stderr").string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << slurp(DIR / "road.stderr");

    constexpr std::uint32_t PLAY_GREEN = 0x2E8B57, MENU_BACKDROP = 0x14202E, HUD_FRAME = 0x3A4A5E;
    constexpr std::uint32_t PAUSE_PANEL = 0x22364D, CREDITS_BACK = 0x8B4513, WHITE = 0xFFFFFF;
    struct Check {
        const char* shot;
        int x, y;
        std::uint32_t rgb;
        bool equal;
        const char* what;
    };
    const Check checks[] = {
        {"start-menu.png", 410, 320, PLAY_GREEN, true, "Play"},
        {"start-menu.png", 50, 600, MENU_BACKDROP, true, "the title backdrop"},
        {"map.png", 50, 600, MENU_BACKDROP, false, "the start menu has gone"},
        {"map.png", 60, 400, HUD_FRAME, true, "the HUD's left strip"},
        {"map.png", 700, 52, WHITE, true, "the password field"},
        {"level1.png", 700, 52, WHITE, false, "no password field in a level"},
        {"level1.png", 60, 400, HUD_FRAME, true, "the HUD's left strip"},
        {"pause-menu.png", 360, 480, PAUSE_PANEL, true, "the pause panel"},
        {"pause-menu.png", 420, 340, PLAY_GREEN, true, "Continue"},
        {"continued.png", 360, 480, PAUSE_PANEL, false, "the pause menu has gone"},
        {"back-on-map.png", 700, 52, WHITE, true, "the password field again"},
        {"start-menu-again.png", 410, 320, PLAY_GREEN, true, "Play again"},
        {"credits.png", 10, 40, 0x000000, true, "the black band above the credits"},
        {"credits.png", 870, 30, CREDITS_BACK, true, "the credits' back button"},
        {"after-credits.png", 410, 320, PLAY_GREEN, true, "Play after the credits"},
        {"after-credits.png", 50, 600, MENU_BACKDROP, true, "the title backdrop after the credits"},
    };
    for (const Check& c : checks) {
        const auto picture = shot(c.shot);
        if (!picture) continue;
        if (c.equal) {
            EXPECT_EQ(pixel(*picture, c.x, c.y), c.rgb) << c.shot << ": " << c.what;
        } else {
            EXPECT_NE(pixel(*picture, c.x, c.y), c.rgb) << c.shot << ": " << c.what;
        }
    }
    // The help page lies over the level in its own green.
    const auto level = shot("level1.png"), help = shot("help-page.png");
    ASSERT_TRUE(level && help);
    const std::uint32_t page = pixel(*help, 300, 450);
    EXPECT_NE(page, pixel(*level, 300, 450));
    EXPECT_GT((page >> 8) & 0xFF, (page >> 16) & 0xFF) << "green over red";
    EXPECT_GT((page >> 8) & 0xFF, page & 0xFF) << "green over blue";

    // Play made the class profiles and one demo profile, whose metrics the map load wrote.
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(stored("profiles/Class" + std::to_string(n) + ".1pp"));
        EXPECT_TRUE(stored("data/Class" + std::to_string(n) + ".csv"));
    }
    std::vector<std::string> demos;
    for (const auto& entry : fs::directory_iterator(m_storage / "profiles"))
        if (entry.path().filename().string().rfind("User", 0) == 0)
            demos.push_back(entry.path().stem().string());
    ASSERT_EQ(demos.size(), 1u);
    EXPECT_TRUE(stored("data/" + demos[0] + ".csv"));
}

}  // namespace
