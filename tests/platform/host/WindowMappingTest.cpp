#include <gtest/gtest.h>

#include "platform/display/KeyCodes.hpp"
#include "platform/host/Viewport.hpp"

using namespace platform;

namespace {

TEST(Viewport, FitsUniformlyCentredAtTheTop) {
    struct Case {
        int w, h;
        double x, y, scale;
    };
    const Case cases[] = {
        {1024, 768, 0, 0, 1},          {2048, 768, 512, 0, 1},  // wide: bars at the sides
        {1024, 1536, 0, 0, 1},                                  // tall: the stage stays at the top
        {512, 768, 0, 0, 0.5},                                  // narrow: width decides
        {1920, 1080, 240, 0, 1.40625}, {0, 600, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const Viewport v = fitStage(c.w, c.h);
        EXPECT_DOUBLE_EQ(v.x, c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.y, c.y) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.w << "x" << c.h;
    }
}

TEST(Viewport, MapsPointersBackThroughTheScaling) {
    // 1920 x 1080: the stage is 1440 x 1080 starting at x 240.
    const Viewport v = fitStage(1920, 1080);
    EXPECT_EQ(v.windowToStage(240, 0), (Point{0, 0}));
    EXPECT_EQ(v.windowToStage(960, 540), (Point{512, 384}));
    EXPECT_EQ(v.windowToStage(1680, 1080), (Point{1024, 768}));
    // In the side bar: left of the stage, still mapped.
    EXPECT_LT(v.windowToStage(100, 10).x, 0);
    // Tall window: the empty band is below the stage.
    const Viewport tall = fitStage(512, 1000);
    EXPECT_EQ(tall.windowToStage(256, 192), (Point{512, 384}));
    EXPECT_GT(tall.windowToStage(256, 900).y, 768);
    const Point back = v.stageToWindow(300, 200);
    EXPECT_EQ(v.windowToStage(back.x, back.y), (Point{300, 200}));
}

TEST(KeyCodes, SdlSymbolsBecomeTheGamesCodes) {
    // SDL key symbols: printable keys are their character, others carry bit 30
    // over their scan code (the arrows are scan codes 79 to 82).
    constexpr int SDL_SCANCODE_BIT = 1 << 30;
    struct Case {
        int sdl;
        int game;
    };
    const Case cases[] = {
        {'\r', 13},
        {'\b', 8},
        {27, 27},
        {' ', 32},
        {'a', 65},
        {'z', 90},
        {'0', 48},
        {'9', 57},
        {SDL_SCANCODE_BIT | 80, 37},
        {SDL_SCANCODE_BIT | 82, 38},
        {SDL_SCANCODE_BIT | 79, 39},
        {SDL_SCANCODE_BIT | 81, 40},
        {SDL_SCANCODE_BIT | 88, 13},   // keypad Enter
        {SDL_SCANCODE_BIT | 58, 112},  // F1
        {127, 46},                     // Delete
        {SDL_SCANCODE_BIT | 200, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gameKeyCode(c.sdl), c.game) << c.sdl;
    }
}

}  // namespace
