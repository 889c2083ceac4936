// The same input script run twice through the game's binary gives the same
// screenshots byte for byte: a headless run depends on nothing but its script
// (its random source has one fixed seed unless --seed names another), so a
// changed picture is a changed game. The road passes a cutscene's delay, its
// tap icon and its tap.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path DIR = fs::path(QD_TEST_ARTIFACTS) / "repeat-run";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const SHOTS[] = {"start-menu.png", "map.png", "intro.png", "intro-tap-icon.png", "level1.png"};

// Writes the script for one run into its own folder and runs it; the exit status.
int run(const std::string& name, const std::string& extra = "") {
    const fs::path dir = DIR / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "storage");
    std::ofstream script(dir / "road.txt");
    script << "20 shot " << (dir / SHOTS[0]).string() << "\n"
           << "30 move 512 315\n31 click 512 315\n"
           << "60 shot " << (dir / SHOTS[1]).string() << "\n"
           << "70 move 245 180\n71 down 245 180\n73 up 245 180\n"
           << "100 shot " << (dir / SHOTS[2]).string() << "\n"
           << "125 shot " << (dir / SHOTS[3]).string() << "\n"
           << "130 move 512 730\n131 click 512 730\n"
           << "160 shot " << (dir / SHOTS[4]).string() << "\n"
           << "161 quit\n";
    script.close();
    const std::string command = std::string("'") + QD_TEST_APP_DIR + "/quarnel-dovet' --headless " + extra +
                                " --input '" + (dir / "road.txt").string() + "' --storage '" +
                                (dir / "storage").string() + "' 2>'" + (dir / "stderr.txt").string() +
                                "' >/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RepeatRun, TheSameScriptTwiceGivesTheSameScreenshots) {
    ASSERT_EQ(run("first"), 0) << slurp(DIR / "first" / "stderr.txt");
    ASSERT_EQ(run("second"), 0) << slurp(DIR / "second" / "stderr.txt");
    ASSERT_EQ(run("seeded", "--seed 7"), 0) << slurp(DIR / "seeded" / "stderr.txt");
    for (const char* shot : SHOTS) {
        const std::string first = slurp(DIR / "first" / shot);
        ASSERT_FALSE(first.empty()) << shot;
        EXPECT_TRUE(first == slurp(DIR / "second" / shot)) << shot << " differs between two runs";
    }
    // The cutscene's picture differs from the level's and gains its tap icon after the delay.
    EXPECT_NE(slurp(DIR / "first" / "intro.png"), slurp(DIR / "first" / "intro-tap-icon.png"));
    EXPECT_NE(slurp(DIR / "first" / "intro.png"), slurp(DIR / "first" / "level1.png"));
    EXPECT_FALSE(slurp(DIR / "seeded" / "level1.png").empty()) << "a chosen seed runs the same road";
}

}  // namespace
