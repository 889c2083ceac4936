/*
 * Starts the game's binary through the shell and judges it only from outside: by its exit code,
 * its standard error and the screenshots it leaves. runGame builds the command and collects the
 * first two, screenshot decodes a picture, and segmentLit reads the counter from it. File names in
 * the artifacts folder are fixed, so the picture tests remove the shots they are about to read; a
 * stale one could otherwise pass for new.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/DemoScene.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/render/Png.hpp"

using game::DemoScene;

namespace {

namespace fs = std::filesystem;

const fs::path ARTIFACTS = fs::path(QD_TEST_ARTIFACTS) / "demo-run";

// A file that cannot be opened gives an empty string and no error of its own.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    // Exit codes run from 0 to 255, so -1 can never match an expected one.
    int exitCode = -1;
    std::string err;
};

// Runs the game's binary with these arguments, standard error kept.
RunResult runGame(const std::string& name, const std::string& args) {
    fs::create_directories(ARTIFACTS);
    const fs::path errFile = ARTIFACTS / (name + ".stderr");
    // The arguments go into the command as they are, so a caller puts quotes around its own paths.
    const std::string command = std::string("'") + QD_TEST_APP_DIR + "/quarnel-dovet' " + args + " 2>'" +
                                errFile.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    RunResult r;
    // std::system gives a wait status, not an exit code: on Linux an exit with 2 comes back as
    // 512, and the macros take the 2 out again.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = slurp(errFile);
    return r;
}

std::shared_ptr<platform::BitmapData> screenshot(const fs::path& p) {
    std::string error;
    auto picture = platform::decodePng(slurp(p), &error);
    // Only an EXPECT works here, as ASSERT cannot leave a function that returns a value. The null
    // pointer still goes back, so callers assert on it before they read pixels.
    EXPECT_NE(picture, nullptr) << p << ": " << error;
    return picture;
}

// Is a segment of the counter's digit lit? Looks at the middle of segment a (top) or g (middle).
bool segmentLit(const platform::BitmapData& b, int digit, char segment) {
    // Digits count from 0 at the left. Top and middle are enough to tell the first three values
    // apart: 0 has only the top, 1 has neither, 2 has both.
    const double x = DemoScene::COUNTER_X + digit * (DemoScene::DIGIT_WIDTH + DemoScene::DIGIT_GAP) +
                     DemoScene::DIGIT_WIDTH / 2;
    // Half a segment's thickness below the digit's upper edge for 'a', half the digit's height for
    // any other letter.
    const double y =
        DemoScene::COUNTER_Y + (segment == 'a' ? DemoScene::SEGMENT / 2 : DemoScene::DIGIT_HEIGHT / 2);
    return b.getPixel(int(x), int(y)) == DemoScene::COUNTER_COLOR;
}

TEST(DemoRun, HeadlessScreenshotShowsTheScene) {
    const fs::path shot = ARTIFACTS / "headless.png";
    fs::remove(shot);
    const RunResult r = runGame("headless", "--demo --headless --frames 5 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto b = screenshot(shot);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width(), 1024);
    EXPECT_EQ(b->height(), 768);
    struct Pixel {
        double x, y;
        std::uint32_t rgb;
        const char* what;
    };
    const double frameMid = DemoScene::FRAME_SIZE / 2;
    const Pixel pixels[] = {
        {10, 10, DemoScene::BANNER_COLOR, "banner"},
        {DemoScene::FRAME_X + 10, DemoScene::FRAME_Y + frameMid, DemoScene::FRAME_COLOR, "frame"},
        {DemoScene::FRAME_X + frameMid, DemoScene::FRAME_Y + frameMid, 0xFFFFFF, "the frame's hole"},
        {DemoScene::CHECKER_X + 4, DemoScene::CHECKER_Y + 4, DemoScene::CHECKER_LIGHT, "checker cell 0,0"},
        {DemoScene::CHECKER_X + 20, DemoScene::CHECKER_Y + 4, DemoScene::CHECKER_DARK, "checker cell 1,0"},
        {DemoScene::BUTTON_X, DemoScene::BUTTON_Y, DemoScene::BUTTON_COLOR, "button"},
        {DemoScene::BUTTON_X + DemoScene::BUTTON_RADIUS + 20, DemoScene::BUTTON_Y, 0xFFFFFF,
         "beside the button"},
        {600, 700, 0xFFFFFF, "background"},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(b->getPixel(int(p.x), int(p.y)), p.rgb) << p.what;
    }
    for (int d = 0; d < DemoScene::COUNTER_DIGITS; ++d) {
        EXPECT_TRUE(segmentLit(*b, d, 'a')) << "0 has a top, digit " << d;
        EXPECT_FALSE(segmentLit(*b, d, 'g')) << "0 has no middle, digit " << d;
    }
}

TEST(DemoRun, ScriptedPressesChangeTheButtonAndTheCounter) {
    fs::create_directories(ARTIFACTS);
    const fs::path script = ARTIFACTS / "presses.txt";
    const fs::path afterOne = ARTIFACTS / "after-one-press.png", end = ARTIFACTS / "after-two-presses.png";
    fs::remove(afterOne);
    fs::remove(end);
    {
        std::ofstream s(script);
        // The first number is the frame. The click on frame 2 must show in the shot on frame 3,
        // and the down on frame 7 counts without an up. Its point, 50 below the centre, has to
        // stay inside the button. The quit on frame 9 comes before the shot on frame 20.
        s << "2 click " << DemoScene::BUTTON_X << " " << DemoScene::BUTTON_Y << "\n"
          << "3 shot " << afterOne.string() << "\n"
          << "6 click 5 5   # beside the button: nothing\n"
          << "7 down " << DemoScene::BUTTON_X << " " << DemoScene::BUTTON_Y + 50 << "\n"
          << "9 quit\n"
          << "20 shot " << (ARTIFACTS / "never.png").string() << "\n";
    }
    // The quit ends the run long before 100 frames, and the --screenshot picture then shows the
    // state after the second press.
    const RunResult r = runGame("presses", "--demo --headless --frames 100 --input '" + script.string() +
                                               "' --screenshot '" + end.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(ARTIFACTS / "never.png")) << "the run quit before";

    const auto one = screenshot(afterOne);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getPixel(int(DemoScene::BUTTON_X), int(DemoScene::BUTTON_Y)),
              DemoScene::BUTTON_PRESSED_COLOR);
    // 001: the last digit is a 1, with neither top nor middle.
    EXPECT_TRUE(segmentLit(*one, 1, 'a'));
    EXPECT_FALSE(segmentLit(*one, 2, 'a'));
    EXPECT_FALSE(segmentLit(*one, 2, 'g'));

    const auto two = screenshot(end);
    ASSERT_NE(two, nullptr);
    // The second press turns the button back to its first colour.
    EXPECT_EQ(two->getPixel(int(DemoScene::BUTTON_X), int(DemoScene::BUTTON_Y)), DemoScene::BUTTON_COLOR);
    // 002: a 2 has both top and middle.
    EXPECT_TRUE(segmentLit(*two, 2, 'a'));
    EXPECT_TRUE(segmentLit(*two, 2, 'g'));
}

TEST(DemoRun, BadCommandLinesAndScriptsStopWithExitCode2) {
    fs::create_directories(ARTIFACTS);
    const fs::path bad = ARTIFACTS / "bad-script.txt";
    {
        std::ofstream s(bad);
        s << "0 move 1 2\n# fine so far\n3 jump 4 5\n";
    }
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        std::string mentions;
    };
    const Case cases[] = {
        {"bad-script", "--headless --frames 3 --input '" + bad.string() + "'", 2, bad.string() + ":3:"},
        {"no-script", "--headless --input '" + (ARTIFACTS / "none.txt").string() + "'", 2, ":0:"},
        {"bad-frames", "--headless --frames soon", 2, "--frames"},
        {"unknown", "--fullscreen", 2, "unknown option --fullscreen"},
        {"unwritable", "--headless --frames 1 --screenshot '" + (ARTIFACTS / "no" / "dir.png").string() + "'",
         1, "screenshot failed"},
    };
    for (const Case& c : cases) {
        // The case's name also names its stderr file, so each case needs its own.
        const RunResult r = runGame(c.name, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.name << ": " << r.err;
    }
}

}  // namespace
