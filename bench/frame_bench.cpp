// Where a frame's 33.3 ms go in the game itself: each scene of the table runs
// headless (manual clock, fake sound) for a fixed number of frames, and each
// frame's logic (input, timers, posted work, timelines, ticks) and render (the
// whole 1024 x 768 stage, as a window draws it) are timed apart. Per scene it
// prints mean, p50, p99 and max of both and of the whole frame, the render
// against a memset of the stage taken in the same run, and the overdraw
// (pixels painted per stage pixel, each drawn thing counted by its box) and
// the part of the stage painted again at all (the rest kept from the frame
// before).
//
// The game scenes enter a demo level through the map's selection box and let
// the robot drive a fixed loop: the pointer is held down in the game window
// and steered round an ellipse, the same way every run. The synthetic scene
// (2000 nodes of vector shapes, 200 of them moving) measures the runtime
// without the game. The synthesis scene opens a shooting minigame over the
// booted game: six shots in flight at once, six molecules drifting and
// breaking into atoms as they are hit, and an atom dragged with the pointer.
//
//   frame_bench [--frames N] [--scene KEY] [--shots DIR] [--save FILE] [--before FILE]
//
// --scene runs only the scene of that key (level17, level15, synthesis, synthetic).
//
// --shots writes the last frame of each game scene as DIR/levelNN.png.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Figures.hpp"
#include "GameSession.hpp"
#include "game/core/Game.hpp"
#include "game/minigame/Atom.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/minigame/SynthesisUI.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/render/Png.hpp"

namespace {

using bench::Samples;

int g_frames = 600;
const char* g_shotDir = nullptr;
const char* g_only = nullptr;
// Frames run before the timing starts, so start-up work (first layouts, the
// intro's end) does not count.
constexpr int WARM_UP = 30;

struct SceneResult {
    bool ok = false;
    Samples logic, render, frame;
    double overdraw = 0;     // mean over the timed frames
    double repainted = 0;    // mean over the timed frames
    double keptMiB = 0;      // the renderer's kept pictures at the end
};

// A scene of the table: a key for saved figures, what it shows, and its run.
struct Scene {
    const char* key;
    const char* name;
    std::function<SceneResult()> run;
};

// Times `frames` frames of an already running game.
SceneResult timeGameFrames(bench::GameSession& session, const std::function<void(int)>& input) {
    SceneResult r;
    double overdraw = 0, repainted = 0;
    for (int f = 0; f < g_frames; ++f) {
        if (input) input(f);
        const auto [logic, render] = session.frame();
        r.logic.add(logic);
        r.render.add(render);
        r.frame.add(logic + render);
        overdraw += session.renderer().lastOverdraw();
        repainted += session.renderer().lastRepainted();
    }
    r.overdraw = overdraw / g_frames;
    r.repainted = repainted / g_frames;
    r.keptMiB = session.renderer().keptPictureBytes() / (1024.0 * 1024.0);
    r.ok = true;
    return r;
}

// A demo level entered through the map, the robot driving a fixed loop.
SceneResult playLevel(int level) {
    bench::GameSession session("frame_bench");
    if (!session.booted() || !session.openMap(static_cast<std::uint32_t>(level))) return {};
    session.pressTheBox([](auto) {});
    if (!session.waitForPlay(level)) return {};
    session.frames(WARM_UP);
    const double startX = game::Game::s_player ? game::Game::s_player->getX() : 0;
    SceneResult r = timeGameFrames(session, [&session](int f) { session.steer(f); });
    if (game::Game::s_player)
        std::printf("  (the robot drove from x %.0f to x %.0f)\n", startX, game::Game::s_player->getX());
    if (g_shotDir)
        platform::writePng(session.renderer().image(),
                           std::string(g_shotDir) + "/level" + std::to_string(level) + ".png");
    session.stopSteering(g_frames);
    session.frame();
    return r;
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

// A synthesis over the booted game, the pointer sweeping across the upper
// field and pressing and releasing by turns.
SceneResult playSynthesis() {
    bench::GameSession session("frame_bench_synthesis");
    if (!session.booted()) return {};
    game::Game::s_currentLevel = 4;
    game::Game::s_pSynthesisGame->showSynthesisGame(true, true, true);
    auto recipe = platform::make<BenchRecipe>();
    game::Game::s_pSynthesisGame->synthUI()->launchGame(recipe, recipe->gameType);

    const double ox = game::Game::GAME_WINDOW_OFFSET_X, oy = game::Game::GAME_WINDOW_OFFSET_Y;
    const auto sweep = [&session, ox, oy](int f) {
        const double x = ox + 100 + 500 * (0.5 + 0.5 * std::sin(f * 0.07));
        const double y = oy + 120 + 80 * std::cos(f * 0.05);
        session.move(x, y);
        if (f % 2) session.up(x, y);
        else session.down(x, y);
    };
    // Until six shots are in flight.
    for (int f = 0; f < 120; ++f) {
        sweep(f);
        session.frame();
    }
    SceneResult r = timeGameFrames(session, [&sweep](int f) { sweep(f + 120); });
    int inFlight = 0;
    for (const auto& p : recipe->projectiles()) inFlight += p->visible() ? 1 : 0;
    std::printf("  (%d hits, %d of 6 shots in flight at the end)\n", recipe->hits, inFlight);
    game::Game::s_pSynthesisGame->hideSynthesisGame(false);
    return r;
}

// --- the synthetic scene: the runtime alone ---

constexpr int GROUPS = 20;
constexpr int SUBGROUPS = 9;
constexpr int SHAPES_PER_SUBGROUP = 10;
constexpr int MOVING = 200;

// Moves one shape along a circle each frame.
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

void buildTree(platform::Stage& stage, std::vector<std::shared_ptr<platform::Node>>& shapes) {
    Lcg rnd;
    for (int g = 0; g < GROUPS; ++g) {
        auto group = platform::make<platform::Container>();
        // The groups spread over more than the stage, so some of the tree lies outside it.
        group->setPosition(rnd.next() * 1400 - 200, rnd.next() * 1100 - 150);
        stage.addChild(group);
        for (int s = 0; s < SUBGROUPS; ++s) {
            auto sub = platform::make<platform::Container>();
            sub->setPosition(rnd.next() * 300, rnd.next() * 300);
            sub->setRotation(rnd.next() * 360);
            if (s % 3 == 0) sub->setAlpha(0.7);
            group->addChild(sub);
            for (int k = 0; k < SHAPES_PER_SUBGROUP; ++k) {
                auto shape = platform::make<platform::Shape>();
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
            }
        }
    }
}

SceneResult synthetic() {
    platform::Runtime runtime;
    std::vector<std::shared_ptr<platform::Node>> shapes;
    buildTree(runtime.stage(), shapes);
    std::vector<Mover> movers;
    movers.reserve(MOVING);
    for (int i = 0; i < MOVING; ++i) {
        const auto& n = shapes[static_cast<std::size_t>(i) * shapes.size() / MOVING];
        movers.push_back({n, n->x(), n->y(), i * 0.1});
    }
    for (Mover& m : movers) runtime.subscribeTick(platform::ListenerKey::tagged(&m, 0), [&m] { m.step(); });

    platform::Renderer renderer;
    SceneResult r;
    double overdraw = 0, repainted = 0;
    for (int f = 0; f < WARM_UP + g_frames; ++f) {
        const double start = bench::threadMs();
        runtime.runFrame();
        const double drawn = bench::threadMs();
        renderer.render(runtime.stage());
        const double render = bench::threadMs() - drawn;
        const double logic = drawn - start;
        if (f < WARM_UP) continue;
        r.logic.add(logic);
        r.render.add(render);
        r.frame.add(logic + render);
        overdraw += renderer.lastOverdraw();
        repainted += renderer.lastRepainted();
    }
    r.overdraw = overdraw / g_frames;
    r.repainted = repainted / g_frames;
    r.ok = true;
    return r;
}

// The scenes, busiest first: its figures are held against the goals. Level 17
// has a parallax layer, six bats and vampires; level 15 has no parallax layer.
const std::vector<Scene>& scenes() {
    static const std::vector<Scene> table = {
        {"level17", "level 17 (parallax, busiest)", [] { return playLevel(17); }},
        {"level15", "level 15 (no parallax)", [] { return playLevel(15); }},
        {"synthesis", "synthesis: six shots, molecules breaking, an atom dragged", playSynthesis},
        {"synthetic", "synthetic: 2000 shapes, 200 moving", synthetic},
    };
    return table;
}

void report(bench::Figures& fig, const Scene& scene, const SceneResult& r, double memsetMs, bool busiest) {
    const std::string k = scene.key;
    fig.heading(std::string(scene.name) + ", " + std::to_string(g_frames) + " frames");
    if (!r.ok) {
        std::printf("  did not run: the scene could not be reached\n");
        return;
    }
    const auto stats = [&](const char* part, const Samples& s, const char* meanGoal, const char* p99Goal) {
        fig.row(k + "." + part + ".mean", std::string(part) + " mean", s.mean(), "ms", busiest ? meanGoal : "");
        fig.row(k + "." + part + ".p50", std::string(part) + " p50", s.quantile(0.5), "ms");
        fig.row(k + "." + part + ".p99", std::string(part) + " p99", s.quantile(0.99), "ms", busiest ? p99Goal : "");
        fig.row(k + "." + part + ".max", std::string(part) + " max", s.max(), "ms");
    };
    stats("frame", r.frame, "<= 1.0", "<= 2.5");
    stats("logic", r.logic, "", "<= 0.33");
    stats("render", r.render, "", "");
    fig.row(k + ".render_per_memset", "render mean / memset", r.render.mean() / memsetMs, "x",
            busiest ? "<= 8" : "");
    fig.row(k + ".overdraw", "overdraw (painted / stage pixels)", r.overdraw, "x");
    fig.row(k + ".repainted", "painted again (share of the stage)", r.repainted * 100, "%");
    fig.row(k + ".kept", "kept pictures of still content", r.keptMiB, "MiB");
    fig.row(k + ".budget", "frame mean, share of 33.3 ms", 100 * r.frame.mean() / bench::FRAME_MS, "%");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) {
            g_frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--shots") == 0) {
            g_shotDir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--scene") == 0) {
            g_only = argv[i + 1];
        }
    bench::Figures fig(argc, argv);

    const double memsetMs = bench::memsetStageMs();
    fig.heading("frame_bench: the yardstick");
    fig.row("memset", "memset of the 1024 x 768 x 4 stage", memsetMs, "ms");

    bool first = true;
    for (const Scene& scene : scenes()) {
        if (g_only && std::strcmp(g_only, scene.key) != 0) continue;
        const SceneResult r = scene.run();
        report(fig, scene, r, memsetMs, first);
        first = false;
    }
    fig.heading("memory");
    fig.row("peak_rss", "peak RSS", bench::peakRssMiB(), "MiB");
    return 0;
}
