// How much of a frame's 33.3 ms the runtime itself takes: a tree of 2000 nodes
// (nested containers of shapes, 200 of them moved every frame by their own
// per-frame subscribers), timed over 1000 frames with the tick alone and with
// the tick plus a full 1024 x 768 render (with the pictures of still shapes
// kept, as the game runs, and with everything drawn afresh). One memset of a stage-sized buffer,
// timed in the same run, gives a yardstick for the machine.
//
// Then the game itself, headless, in a synthesis: six shots in flight at
// once, six molecules drifting and breaking into atoms as they are hit, and
// an atom dragged with the pointer, timed the same two ways.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "MainQD.hpp"
#include "app/Application.hpp"
#include "game/core/Game.hpp"
#include "game/minigame/Atom.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/minigame/SynthesisUI.hpp"
#include "game/newCore/Global.hpp"
#include "platform/ArtLibrary.hpp"
#include "platform/Container.hpp"
#include "platform/FakeSoundBackend.hpp"
#include "platform/Files.hpp"
#include "platform/Graphics.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "tessik/media/Audio.hpp"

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

// A shooting scene that never ends: a hit molecule breaks into an atom that
// drifts off and comes back to the ring of atoms, and the molecule enters again.
class BenchRecipe : public game::MiniGame {
  public:
    static constexpr int MOLECULES = 6;
    static constexpr int ATOMS = 12;

    BenchRecipe() {
        m_background = platform::ArtLibrary::makeSymbol("MethanolBottom_Res");
        m_firingPoint = platform::ArtLibrary::makeSymbol("LauncherBottom_Res");
        m_firingLine = platform::ArtLibrary::makeSymbol("Line_Res");
        if (m_firingLine) m_firingLine->gotoAndStop(2);
        gameType = "GLUCOSE";
        m_states = {INIT_STATE, FIRE_AT_CO2};
    }
    void init() override {
        MiniGame::init();
        gotoNextState();
    }
    std::shared_ptr<game::Atom> dragged;
    int hits = 0;

  protected:
    void initializeCO2Vector() override {
        for (int i = 0; i < MOLECULES; ++i) {
            auto m = game::Molecule::create(this, platform::ArtLibrary::makeSymbol("O2Gas_Res"));
            addChild(m);
            initParticleMovement(*m);
            m_molecules.push_back(m);
        }
        for (int i = 0; i < ATOMS; ++i) {
            auto a = game::Atom::create(this, platform::ArtLibrary::makeSymbol("OGlow_Res"));
            a->setVisible(false);
            addChild(a);
            m_atoms.push_back(a);
        }
        dragged = m_atoms.back();
        dragged->setVisible(true);
        dragged->isFloating = false;
        dragged->startDrag();
    }
    void onEnterFrame() override {
        MiniGame::onEnterFrame();
        for (const auto& p : m_projectiles) {
            if (!p->visible()) continue;
            for (const auto& m : m_molecules) {
                if (!checkForProjectileCollision(*p, *m)) continue;
                p->stopFlying();
                auto& atom = m_atoms[static_cast<std::size_t>(hits++ % (ATOMS - 1))];
                atom->unregisterStep();
                if (m_activeParticles.size() >= ATOMS) m_activeParticles.clear();
                placeParticle(atom, m.get());
                initParticleMovement(*m);
                break;
            }
        }
    }

  private:
    std::vector<std::shared_ptr<game::Molecule>> m_molecules;
    std::vector<std::shared_ptr<game::Atom>> m_atoms;
};

struct SynthesisTimes {
    double tickMs = 0, frameMs = 0;
    int hits = 0, inFlight = 0;
};

// The whole game headless, as the binary runs it, with a synthesis open over a level.
SynthesisTimes synthesisScene() {
    SynthesisTimes out;
    platform::Files::setAppFolder(QD_BENCH_APP_DIR);
    platform::Runtime runtime;
    platform::ArtLibrary::loadApplicationLibrary();
    tessik::Audio::setBackend(std::make_unique<platform::FakeSoundBackend>());
    {
        auto entry = game::MainQD::create(runtime.stage());
        for (int i = 0; i < 60 && !game::Global::game; ++i) runtime.runFrame();
        if (!game::Global::game) {
            std::printf("  synthesis scene: the game did not start\n");
            return out;
        }
        game::Game::s_currentLevel = 4;
        game::Game::s_pSynthesisGame->showSynthesisGame(true, true, true);
        auto recipe = platform::make<BenchRecipe>();
        game::Game::s_pSynthesisGame->synthUI()->launchGame(recipe, recipe->gameType);

        using K = platform::InputEvent::Kind;
        const double ox = game::Game::GAME_WINDOW_OFFSET_X, oy = game::Game::GAME_WINDOW_OFFSET_Y;
        const auto play = [&](int frames) {
            for (int f = 0; f < frames; ++f) {
                // The pointer sweeps across the upper field, pressing and releasing by turns.
                const double x = ox + 100 + 500 * (0.5 + 0.5 * std::sin(f * 0.07));
                const double y = oy + 120 + 80 * std::cos(f * 0.05);
                runtime.queueInput({K::Move, x, y, 0, {}});
                runtime.queueInput({f % 2 ? K::Up : K::Down, x, y, 0, {}});
                runtime.runFrame();
            }
        };
        play(120);  // until six shots are in flight
        const auto tickStart = Clock::now();
        play(FRAMES);
        out.tickMs = msSince(tickStart) / FRAMES;
        platform::Renderer renderer;
        runtime.setRenderHandler([&] { renderer.render(runtime.stage()); });
        const auto renderStart = Clock::now();
        play(FRAMES);
        out.frameMs = msSince(renderStart) / FRAMES;
        runtime.setRenderHandler({});
        out.hits = recipe->hits;
        for (const auto& p : recipe->projectiles()) out.inFlight += p->visible() ? 1 : 0;
        game::Game::s_pSynthesisGame->hideSynthesisGame(false);
        recipe.reset();
        entry.reset();
        game::MainQD::shutdown();
    }
    game::Application::reset();
    tessik::Audio::reset();
    platform::ArtLibrary::reset();
    platform::Files::reset();
    return out;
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

    const SynthesisTimes synth = synthesisScene();
    std::printf("frame_bench: synthesis minigame, %d frames each, %d hits, %d of 6 shots in flight at the end\n",
                FRAMES, synth.hits, synth.inFlight);
    std::printf("  tick alone            %8.3f ms/frame  %6.2f %% of the frame\n", synth.tickMs,
                100 * synth.tickMs / FRAME_BUDGET_MS);
    std::printf("  tick + 1024x768 render%8.3f ms/frame  %6.2f %% of the frame\n", synth.frameMs,
                100 * synth.frameMs / FRAME_BUDGET_MS);
    return 0;
}
