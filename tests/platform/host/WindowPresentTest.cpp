#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/display/Stage.hpp"
#include "platform/host/WindowBackend.hpp"
#include "platform/runtime/Runtime.hpp"
#include "support/Shapes.hpp"

using namespace platform;

namespace {

// The test main puts SDL on its dummy video driver: a window with pixels of
// its own and no screen, so every present is counted without X.
SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

// A pixel of what the window shows, as 0xRRGGBB.
std::uint32_t shownAt(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(theWindow());
    if (!s || x >= s->w || y >= s->h || s->format->BytesPerPixel != 4) return 0xDEAD;
    const Uint32 pixel =
        *reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

void exposeTheWindow() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    e.window.windowID = SDL_GetWindowID(theWindow());
    SDL_PushEvent(&e);
}

class WindowPresentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowPresentTest, AStillScreenPresentsNothingUntilTheWindowAsksOrTheStageChanges) {
    WindowBackend backend;
    Runtime runtime(backend.createClock());
    auto box = testsupport::filledBox(100.5, 80.25, 200, 120, 0x2E8B57, 0.8);
    runtime.stage().addChild(box);
    runtime.stage().addChild(testsupport::filledBox(600, 400, 50, 50, 0x1E3A5F));
    // What happens in the frame a tick runs in is presented at that frame's end.
    const std::map<int, std::function<void()>> doAt = {
        {12, exposeTheWindow},
        {20, [] { SDL_SetWindowSize(theWindow(), 800, 700); }},
        {28, [] { SDL_SetWindowSize(theWindow(), 1024, 768); }},
        {36, [&] { box->setX(box->x() + 10); }},
    };
    std::vector<std::int64_t> presentsBefore;  // frame n: presents of the frames before it
    std::map<std::string, std::uint32_t> seen;
    runtime.subscribeTick(ListenerKey::tagged(&presentsBefore, 1), [&] {
        const int frame = static_cast<int>(presentsBefore.size());
        presentsBefore.push_back(backend.presents());
        if (frame == 26) seen["below the scaled stage"] = shownAt(400, 650);
        if (frame == 40) {
            seen["where the shape was"] = shownAt(105, 150);
            seen["where it went"] = shownAt(305, 150);
        }
        if (const auto found = doAt.find(frame); found != doAt.end()) found->second();
    });
    RunOptions options;
    options.frames = 44;
    options.windowPath = GetParam();
    ASSERT_EQ(backend.run(runtime, options, {}), EXIT_RUN_OK) << SDL_GetError();
    ASSERT_EQ(presentsBefore.size(), 44u);

    // Shown at once, then nothing while nothing changes.
    EXPECT_GE(presentsBefore[1], 1);
    for (int f = 4; f <= 12; ++f) EXPECT_EQ(presentsBefore[f], presentsBefore[3]) << "still, frame " << f;
    struct Step {
        const char* what;
        int from, to;  // the frames between which it shows exactly once
    };
    const Step steps[] = {
        {"an expose", 12, 20},
        {"a resize", 20, 28},
        {"a resize back to the stage's size", 28, 36},
        {"a moved shape", 36, 44},
    };
    for (const Step& s : steps) {
        // A window event reaches the loop at the next frame's start, so it is
        // shown by that frame's end.
        EXPECT_EQ(presentsBefore[s.from + 3] - presentsBefore[s.from], 1) << s.what;
        for (int f = s.from + 3; f < s.to; ++f)
            EXPECT_EQ(presentsBefore[f], presentsBefore[s.from + 3])
                << s.what << ", still after it at frame " << f;
    }
    EXPECT_EQ(backend.presents(), presentsBefore.back());
    // Only the changed part was pushed, and it holds the new picture.
    EXPECT_EQ(seen["below the scaled stage"], 0x000000u);
    EXPECT_EQ(seen["where the shape was"], 0xFFFFFFu);
    const std::uint32_t green = seen["where it went"];
    EXPECT_NEAR(static_cast<int>(green >> 16), 0x2E * 0.8 + 0xFF * 0.2, 2) << std::hex << green;
    EXPECT_NEAR(static_cast<int>(green >> 8 & 0xFF), 0x8B * 0.8 + 0xFF * 0.2, 2) << std::hex << green;
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowPresentTest, ::testing::Values("surface", "software"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
