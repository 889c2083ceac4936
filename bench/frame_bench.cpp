// How much of a frame's 33.3 ms the runtime itself takes: a tree of 2000 nodes
// (nested containers of shapes, 200 of them moved every frame by their own
// per-frame subscribers), timed over 1000 frames with the tick alone and with
// the tick plus a full 1024 x 768 render (with the pictures of still shapes
// kept, as the game runs, and with everything drawn afresh). One memset of a stage-sized buffer,
// timed in the same run, gives a yardstick for the machine.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Container.hpp"
#include "platform/Graphics.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using platform::make;

constexpr int GROUPS = 20;
constexpr int SUBGROUPS = 9;
constexpr int SHAPES_PER_SUBGROUP = 10;
constexpr int MOVING = 200;
constexpr int FRAMES = 1000;
constexpr double FRAME_BUDGET_MS = 1000.0 / platform::FRAME_RATE;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Something that moves one shape along a circle each frame.
struct Mover {
    std::shared_ptr<platform::Node> node;
    double cx, cy, phase;
    void step() {
        phase += 0.05;
        node->setPosition(cx + 40 * std::cos(phase), cy + 40 * std::sin(phase));
    }
};

// Deterministic pseudo-random numbers, so every run draws the same tree.
struct Lcg {
    unsigned state = 12345;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    }
};

int buildTree(platform::Stage& stage, std::vector<std::shared_ptr<platform::Node>>& shapes) {
    Lcg rnd;
    int nodes = 0;
    for (int g = 0; g < GROUPS; ++g) {
        auto group = make<platform::Container>();
        // The groups spread over more than the stage, so some of the tree lies outside it.
        group->setPosition(rnd.next() * 1400 - 200, rnd.next() * 1100 - 150);
        stage.addChild(group);
        ++nodes;
        for (int s = 0; s < SUBGROUPS; ++s) {
            auto sub = make<platform::Container>();
            sub->setPosition(rnd.next() * 300, rnd.next() * 300);
            sub->setRotation(rnd.next() * 360);
            if (s % 3 == 0) sub->setAlpha(0.7);
            group->addChild(sub);
            ++nodes;
            for (int k = 0; k < SHAPES_PER_SUBGROUP; ++k) {
                auto shape = make<platform::Shape>();
                platform::Graphics& gr = shape->graphics();
                const auto colour = static_cast<std::uint32_t>(rnd.next() * 0xFFFFFF);
                if (k % 4 == 0) gr.lineStyle(2, 0x000000);
                gr.beginFill(colour);
                switch (k % 3) {
                    case 0:
                        gr.drawRect(0, 0, 10 + rnd.next() * 40, 10 + rnd.next() * 40);
                        break;
                    case 1:
                        gr.drawCircle(0, 0, 5 + rnd.next() * 20);
                        break;
                    default:
                        gr.drawRoundRect(0, 0, 20 + rnd.next() * 30, 20 + rnd.next() * 30, 8, 8);
                        break;
                }
                gr.endFill();
                shape->setPosition(rnd.next() * 120, rnd.next() * 120);
                sub->addChild(shape);
                shapes.push_back(shape);
                ++nodes;
            }
        }
    }
    return nodes;
}

}  // namespace

int main() {
    // The yardstick: one clear of a stage-sized ARGB buffer.
    std::vector<unsigned char> buffer(std::size_t{platform::STAGE_WIDTH} * platform::STAGE_HEIGHT * 4);
    constexpr int MEMSETS = 200;
    const auto memsetStart = Clock::now();
    for (int i = 0; i < MEMSETS; ++i) {
        std::memset(buffer.data(), i & 0xFF, buffer.size());
        // Keep the compiler from dropping the stores.
        asm volatile("" : : "r"(buffer.data()) : "memory");
    }
    const double memsetMs = msSince(memsetStart) / MEMSETS;

    platform::Runtime runtime;
    std::vector<std::shared_ptr<platform::Node>> shapes;
    const int nodes = buildTree(runtime.stage(), shapes);

    std::vector<Mover> movers;
    movers.reserve(MOVING);
    for (int i = 0; i < MOVING; ++i) {
        const auto& n = shapes[static_cast<std::size_t>(i) * shapes.size() / MOVING];
        movers.push_back({n, n->x(), n->y(), i * 0.1});
    }
    for (Mover& m : movers) {
        runtime.subscribeTick(platform::ListenerKey::tagged(&m, 0), [&m] { m.step(); });
    }

    const auto tickStart = Clock::now();
    for (int f = 0; f < FRAMES; ++f) runtime.runFrame();
    const double tickMs = msSince(tickStart) / FRAMES;

    platform::Renderer renderer;
    runtime.setRenderHandler([&] { renderer.render(runtime.stage()); });
    const auto renderStart = Clock::now();
    for (int f = 0; f < FRAMES; ++f) runtime.runFrame();
    const double frameMs = msSince(renderStart) / FRAMES;

    // The worst case: every shape drawn afresh, as when all of them change at once.
    platform::BitmapData target(platform::STAGE_WIDTH, platform::STAGE_HEIGHT, false);
    runtime.setRenderHandler([&] { platform::renderStage(runtime.stage(), target); });
    const auto freshStart = Clock::now();
    for (int f = 0; f < FRAMES; ++f) runtime.runFrame();
    const double freshMs = msSince(freshStart) / FRAMES;

    std::printf("frame_bench: %d nodes, %d moving, %d frames each\n", nodes, MOVING, FRAMES);
    std::printf("  tick alone            %8.3f ms/frame  %6.2f %% of the %.1f ms frame\n", tickMs,
                100 * tickMs / FRAME_BUDGET_MS, FRAME_BUDGET_MS);
    std::printf("  tick + 1024x768 render%8.3f ms/frame  %6.2f %% of the frame\n", frameMs,
                100 * frameMs / FRAME_BUDGET_MS);
    std::printf("  tick + render afresh  %8.3f ms/frame  %6.2f %% of the frame\n", freshMs,
                100 * freshMs / FRAME_BUDGET_MS);
    std::printf("  memset of 1024x768x4  %8.3f ms         (yardstick, same run)\n", memsetMs);
    return 0;
}
