/*
 * Runs the headless backend with parsed input scripts and checks what the runtime received, how
 * many frames it ran and which pictures it wrote. A script goes through parseInputScript, its
 * events go to the backend's run together with the options, and listeners or tick callbacks on the
 * runtime observe the result. Each runtime is built on its backend's clock, so the backend has to
 * exist first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/Backend.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/host/HeadlessBackend.hpp"
#include "platform/render/Png.hpp"
#include "platform/runtime/Runtime.hpp"

using namespace platform;

namespace {

// Notes each press and key release with the frame count at which it was heard. The listeners keep
// this object's address, so it must stay alive and in place while events are fed.
struct Recorder {
    std::vector<std::string> seen;
    void attach(Runtime& rt) {
        rt.stage().addEventListener(EventType::MouseDown, ListenerKey::tagged(this, 1),
                                    [this, &rt](Event& e) {
                                        seen.push_back("down@" + std::to_string(rt.frameCount()) + "(" +
                                                       std::to_string(int(e.stageX)) + ")");
                                    });
        rt.stage().addEventListener(EventType::KeyUp, ListenerKey::tagged(this, 2), [this, &rt](Event& e) {
            seen.push_back("keyup@" + std::to_string(rt.frameCount()) + "(" + std::to_string(e.keyCode) +
                           ")");
        });
    }
};

TEST(HeadlessRun, FeedsTheScriptAtItsFramesAndStopsWhereAsked) {
    const InputScriptResult script =
        parseInputScript("0 click 5 5\n3 key 13\n3 down 7 7\n5 quit\n9 click 1 1\n");
    ASSERT_FALSE(script.error);
    struct Case {
        std::optional<std::int64_t> frames;
        std::uint64_t framesRun;
        std::vector<std::string> seen;
    };
    // Without a limit, "quit" at script frame 5 ends the run after frames 0 to 5, six in all, so
    // the click at 9 is never heard. A limit of 2 ends it before the input at frame 3.
    const Case cases[] = {
        // Script frame 0 is the first frame the runtime runs (its frame count 1 during it).
        {std::nullopt, 6, {"down@1(5)", "keyup@4(13)", "down@4(7)"}},
        {2, 2, {"down@1(5)"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        HeadlessBackend backend;
        Runtime rt(backend.createClock());
        Recorder rec;
        rec.attach(rt);
        RunOptions options;
        options.headless = true;
        options.frames = c.frames;
        EXPECT_EQ(backend.run(rt, options, script.events), EXIT_RUN_OK);
        EXPECT_EQ(rt.frameCount(), c.framesRun);
        EXPECT_EQ(rec.seen, c.seen);
        // Time follows the frames run, not the real clock, so the value can be compared exactly.
        EXPECT_DOUBLE_EQ(rt.nowMs(), c.framesRun * 1000.0 / FRAME_RATE);
    }
}

TEST(HeadlessRun, WritesShotsAfterTheirFrameAndFailsWhenOneCannotBeWritten) {
    const std::filesystem::path dir = std::filesystem::path(QD_TEST_ARTIFACTS) / "headless-run";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "frame2.png").string();
    // A picture left by an earlier run would otherwise pass for one written now.
    std::filesystem::remove(shot);
    // The folder "missing" is never created, so the second shot has nowhere to go.
    const InputScriptResult script =
        parseInputScript("2 shot " + shot + "\n3 shot " + (dir / "missing" / "x.png").string() + "\n");
    ASSERT_FALSE(script.error);

    HeadlessBackend backend;
    Runtime rt(backend.createClock());
    // Each frame paints its own number, so the picture tells which frame it shows.
    rt.subscribeTick(ListenerKey::tagged(&rt, 0), [&rt] {
        rt.stage().graphics().clear();
        rt.stage().graphics().beginFill(0x00FF00 + static_cast<std::uint32_t>(rt.frameCount()));
        rt.stage().graphics().drawRect(0, 0, 10, 10);
    });
    RunOptions options;
    // The script has no "quit", so this limit ends the run; five frames let both shots fall due.
    options.frames = 5;
    EXPECT_EQ(backend.run(rt, options, script.events), EXIT_RUN_FAILED) << "a shot that was not written";
    std::ifstream in(shot, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto picture = decodePng(bytes.str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 1024);
    EXPECT_EQ(picture->getPixel(5, 5), 0x00FF03u) << "script frame 2 is the third frame run";
    // Outside the 10 x 10 square, so the white background shows.
    EXPECT_EQ(picture->getPixel(50, 5), 0xFFFFFFu);
}

}  // namespace
