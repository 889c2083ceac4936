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
// One scene per kind of screen (the table in scenes()): the levels, entered
// through the map's selection box, the robot driving a road through the
// level's own corridors (bench::LevelRoad); the start menu left idle; the map
// with the pointer wandering over it; level 17's intro cutscene tapped
// through to its end; the synthesis (six shots in flight at once, six
// molecules drifting and breaking into atoms as they are hit, an atom
// dragged); the respiration game played to its end; the vault lock with its
// wheels dragged by turns; and a synthetic scene (2000 nodes of vector
// shapes, 200 of them moving) that measures the runtime without the game.
// Every scene is driven the same way every run: manual clock, the game's
// fixed seed, input decided from the game's own state.
//
//   frame_bench [--frames N] [--scene KEY] [--from N] [--each] [--shots DIR] [--shot-at N] [--check]
//               [--save FILE] [--before FILE]
//
// --scene runs only the scene of that key (see scenes()), or levelN any level.
//
// --from N counts only the timed frames from the Nth on (0 the first): the
// frames before it run as usual but are left out of every figure. Those
// frames run through countedFrame, so that a profile can take them alone
// (valgrind --toggle-collect='*countedFrame*').
//
// --shot-at N also writes the Nth timed frame of the scene into the --shots
// folder (KEY-N.png).
//
// --each prints every counted frame's logic and render time, the share of
// the stage painted again and the kept pictures made during it.
//
// --shots writes a frame of each game scene as a PNG into DIR (the levels'
// last frame, the others' at a telling moment).
//
// --check paints every frame whole with a second renderer as well (untimed)
// and tells how many frames differ from it by any pixel: there must be none.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Figures.hpp"
#include "GameSession.hpp"
#include "game/core/Game.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "game/minigame/Atom.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/RespirationGame.hpp"
#include "game/minigame/RespirationGlucose.hpp"
#include "game/minigame/SynthesisGame.hpp"
#include "game/minigame/SynthesisUI.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/render/Png.hpp"

namespace {

using bench::Samples;

int g_frames = 600;
int g_from = 0;
int g_shotAt = -1;
std::string g_sceneKey;  // the scene running
bool g_each = false;
const char* g_shotDir = nullptr;
const char* g_only = nullptr;
// Frames run before the timing starts, so start-up work (first layouts, the
// intro's end) does not count.
constexpr int WARM_UP = 30;

struct SceneResult {
    bool ok = false;
    Samples logic, render, frame;
    double overdraw = 0;   // mean over the timed frames
    double repainted = 0;  // mean over the timed frames
    double shifted = 0;    // mean over the timed frames
    double walked = 0;     // nodes visited to list content, mean over the timed frames
    double listed = 0;     // pieces of content listed, mean over the timed frames
    double keptMiB = 0;    // the renderer's kept pictures at the end
};

// Which goals a scene's figures are held against.
enum class Goals { Labyrinth, Screen, Idle, None };

// A scene of the table: a key for saved figures, what it shows, its goals and its run.
struct Scene {
    const char* key;
    const char* name;
    Goals goals;
    std::function<SceneResult()> run;
};

// One frame that counts (see --from). Kept out of line, like timeGameFrames,
// for a profile of these frames alone.
[[gnu::noinline]] std::pair<double, double> countedFrame(bench::GameSession& session) {
    return session.frame();
}

// Times `frames` frames of an already running game, or fewer when `until`
// says the scene is over. Kept out of line: a profile's collection is switched
// on by its name (valgrind --toggle-collect='*timeGameFrames*').
[[gnu::noinline]] SceneResult timeGameFrames(bench::GameSession& session,
                                             const std::function<void(int)>& input,
                                             const std::function<bool()>& until = {}, int limit = 0) {
    SceneResult r;
    double overdraw = 0, repainted = 0, shifted = 0, walked = 0, listed = 0;
    if (limit == 0) limit = g_frames;
    int f = 0, counted = 0;
    for (; f < limit && !(until && until()); ++f) {
        if (input) input(f);
        const auto shotAt = [&] {
            if (f == g_shotAt && g_shotDir)
                platform::writePng(session.renderer().image(), std::string(g_shotDir) + "/" + g_sceneKey +
                                                                   "-" + std::to_string(f) + ".png");
        };
        if (f < g_from) {
            session.frame();
            shotAt();
            continue;
        }
        const std::uint64_t madeBefore = session.renderer().keptPicturesMade();
        const auto [logic, render] = countedFrame(session);
        shotAt();
        ++counted;
        if (g_each)
            std::printf(
                "  frame %4d: logic %6.3f ms, render %6.3f ms, painted again %5.1f %%, %llu pictures made\n",
                f, logic, render, session.renderer().lastRepainted() * 100,
                static_cast<unsigned long long>(session.renderer().keptPicturesMade() - madeBefore));
        r.logic.add(logic);
        r.render.add(render);
        r.frame.add(logic + render);
        overdraw += session.renderer().lastOverdraw();
        repainted += session.renderer().lastRepainted();
        shifted += session.renderer().lastShifted();
        walked += static_cast<double>(session.renderer().lastWalked());
        listed += static_cast<double>(session.renderer().lastListed());
    }
    r.overdraw = counted ? overdraw / counted : 0;
    r.repainted = counted ? repainted / counted : 0;
    r.shifted = counted ? shifted / counted : 0;
    r.walked = counted ? walked / counted : 0;
    r.listed = counted ? listed / counted : 0;
    if (bench::GameSession::s_checkRepaint)
        std::printf("  (%d of %d frames since the start differ from a whole repaint)\n",
                    session.framesUnlikeRepaint(), session.framesChecked());
    r.keptMiB = session.renderer().keptPictureBytes() / (1024.0 * 1024.0);
    r.ok = counted > 0;
    if (until) std::printf("  (the scene %s after %d frames)\n", until() ? "ended" : "was cut off", f);
    return r;
}

void shoot(bench::GameSession& session, const std::string& name) {
    if (g_shotDir)
        platform::writePng(session.renderer().image(), std::string(g_shotDir) + "/" + name + ".png");
}

// From the map into a level, through its intro cutscene (tapped through) to play.
bool enterLevel(bench::GameSession& session, int level) {
    if (!session.booted() || !session.openMap(static_cast<std::uint32_t>(level))) return false;
    session.pressTheBox([](auto) {});
    return session.waitForPlay(level);
}

// A demo level entered through the map, the robot driving the road through
// its corridors.
SceneResult playLevel(int level) {
    bench::GameSession session("frame_bench");
    if (!enterLevel(session, level)) return {};
    // The robot drives on through the bats, gas and traps (the game's own god
    // mode): a road that ended at the first hazard would show one corner of
    // the level. The hazards still chase, swing and draw as they do.
    if (game::Game::s_player) game::Game::s_player->godMode = true;
    session.frames(WARM_UP);
    bench::LevelRoad road;
    const tessik::Vector2 start =
        game::Game::s_player ? game::Game::s_player->worldCenter() : tessik::Vector2{};
    double driven = 0;
    tessik::Vector2 last = start;
    SceneResult r = timeGameFrames(session, [&](int f) {
        session.steer(road, f);
        if (!game::Game::s_player) return;
        const tessik::Vector2 now = game::Game::s_player->worldCenter();
        driven += std::abs(now.x - last.x) + std::abs(now.y - last.y);
        last = now;
    });
    std::printf("  (the robot drove %.0f px from (%.0f, %.0f) to (%.0f, %.0f), through %d of %d rooms)\n",
                driven, start.x, start.y, last.x, last.y, road.roomsVisited(), road.roomsReachable());
    shoot(session, "level" + std::to_string(level));
    session.stopSteering();
    session.frame();
    return r;
}

// The start menu as booted, nothing pressed: nothing on it changes.
SceneResult idleStartMenu() {
    bench::GameSession session("frame_bench_menu");
    if (!session.booted() ||
        !session.runUntil([&] { return session.game().startMenu() && session.game().startMenu()->isShown(); },
                          300))
        return {};
    session.frames(WARM_UP);
    SceneResult r = timeGameFrames(session, {});
    shoot(session, "startmenu");
    return r;
}

// The map of a profile that reached level 20, the pointer wandering over it
// (over the level icons, their names shown on hover) without a press.
SceneResult browseMap() {
    bench::GameSession session("frame_bench_map");
    if (!session.booted() || !session.openMap(20)) return {};
    session.frames(WARM_UP);
    SceneResult r = timeGameFrames(session, [&session](int f) {
        session.move(512 + 380 * std::sin(f * 0.013), 384 + 260 * std::sin(f * 0.021));
    });
    shoot(session, "map");
    return r;
}

// Level 17's intro cutscene from its first frame to its end (however many
// frames that takes), tapped through as a player taps: a press on the picture
// a third of a second after the tap icon shows.
// The same map with the pointer resting in a corner, away from every icon:
// an idle screen, where the game's culling still sets every actor's
// visibility a few times a second.
SceneResult restOnMap() {
    bench::GameSession session("frame_bench_map_idle");
    if (!session.booted() || !session.openMap(20)) return {};
    session.move(20, 20);
    session.frames(WARM_UP);
    SceneResult r = timeGameFrames(session, {});
    shoot(session, "mapidle");
    return r;
}

SceneResult playIntro() {
    constexpr int LEVEL = 17;
    constexpr int REACTION_FRAMES = 10;
    bench::GameSession session("frame_bench_intro");
    if (!session.booted() || !session.openMap(LEVEL)) return {};
    session.pressTheBox([](auto) {});
    const auto shown = [&session] {
        const auto& c = session.game().getActiveCutscene();
        return c && c->isCutsceneShown();
    };
    if (!session.runUntil(shown, 600)) return {};
    int waited = 0, taps = 0;
    SceneResult r = timeGameFrames(
        session,
        [&](int f) {
            const auto& c = session.game().getActiveCutscene();
            const auto icon =
                c && c->cutsceneData() ? c->cutsceneData()->getData(game::CutsceneData::TAP_ICON) : nullptr;
            if (!c || !c->isAwaitingPress() || !icon || !icon->visible()) {
                waited = 0;
                return;
            }
            if (++waited < REACTION_FRAMES) return;
            const platform::Rect b = c->cutsceneClip()->getBounds(nullptr);
            const double x = b.x + b.width / 2, y = b.y + b.height / 2;
            session.move(x, y);
            session.down(x, y);
            session.up(x, y);
            waited = 0;
            ++taps;
            if (taps == 3) shoot(session, "intro" + std::to_string(f));
        },
        [&] { return !shown(); }, 10 * g_frames);
    std::printf("  (%d taps)\n", taps);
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
        if (f % 2)
            session.up(x, y);
        else
            session.down(x, y);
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
    shoot(session, "synthesis");
    game::Game::s_pSynthesisGame->hideSynthesisGame(false);
    return r;
}

// The respiration game over level 4, opened as the warning box's button
// opens it, played to its end: a shot aimed where the glucose will be every
// two and a half seconds, six of them fill its twelve places, then the pulse
// and the respiration play and the labyrinth comes back.
SceneResult playRespiration() {
    constexpr int LEVEL = 4;
    constexpr int SHOT_EVERY = 75;
    bench::GameSession session("frame_bench_respiration");
    if (!enterLevel(session, LEVEL)) return {};
    game::Game::s_pSynthesisGame->showSynthesisGame(false, false, false, true);
    const std::weak_ptr<game::RespirationGame> weak = game::Game::s_pSynthesisGame->respirationGame();
    session.move(512, 300);
    session.frames(20);
    int shots = 0;
    bool pressed = false;
    platform::Point aim{};
    SceneResult r = timeGameFrames(
        session,
        [&](int f) {
            const auto g = weak.lock();
            if (!g || !g->glucose()) return;
            if (pressed) {
                session.up(aim.x, aim.y);
                pressed = false;
                return;
            }
            if (f % SHOT_EVERY != 0) return;
            // Where the glucose will be when a shot from the launcher gets there.
            const game::RespirationGlucose& glucose = *g->glucose();
            const platform::Rect b = glucose.getBounds(g.get());
            double x = b.x + b.width / 2, y = b.y + b.height / 2;
            for (int i = 0; i < 3; ++i) {
                const double ticks = std::hypot(x - 355, y - 580) / game::MiniGame::PROJECTILE_SPEED;
                x = b.x + b.width / 2 + glucose.dx * ticks;
                y = b.y + b.height / 2 + glucose.dy * ticks;
            }
            aim = g->localToGlobal({x, y});
            session.move(aim.x, aim.y);
            session.down(aim.x, aim.y);
            pressed = true;
            if (++shots == 4) shoot(session, "respiration");
        },
        [&] { return !game::Game::s_pSynthesisGame->hasSynthGameStarted(); });
    std::printf("  (%d shots; the game %s)\n", shots,
                game::Game::s_pSynthesisGame->hasSynthGameStarted() ? "still runs" : "handed back");
    return r;
}

// Level 17's vault lock, its wheels dragged by turns: pressed on the grip,
// turned a third of a turn one way or the other a few degrees a frame, let go.
SceneResult dragLock() {
    constexpr int LEVEL = 17;
    constexpr double GRIP_RADIUS = 80;
    constexpr int DRAG_FRAMES = 40;
    constexpr double STEP_DEGREES = 3;
    bench::GameSession session("frame_bench_lock");
    if (!enterLevel(session, LEVEL)) return {};
    const auto lock = game::Game::s_pLiteracyGame;
    if (!lock) return {};
    game::Game::s_player->setIsEnteringVault(true);
    lock->showLiteracyGame();
    session.frames(WARM_UP);
    const auto onWheel = [&lock](const char* wheel, double degrees) {
        const auto clip = lock->child<platform::Clip>(wheel);
        const double a = degrees / game::LiteracyGame::RADIANS_TO_DEGREES;
        return lock->localToGlobal(
            {clip->x() + GRIP_RADIUS * std::cos(a), clip->y() + GRIP_RADIUS * std::sin(a)});
    };
    int shifts = 0;
    auto before = lock->leftWheel();
    auto beforeRight = lock->rightWheel();
    SceneResult r = timeGameFrames(session, [&](int f) {
        const int drag = f / (DRAG_FRAMES + 2), at = f % (DRAG_FRAMES + 2);
        const char* wheel = drag % 2 ? "wheel_right" : "wheel_left";
        const double sign = (drag / 2) % 2 ? -1 : 1;
        const double from = 45;
        if (at == 0) {
            const platform::Point p = onWheel(wheel, from);
            session.move(p.x, p.y);
            session.down(p.x, p.y);
        } else if (at <= DRAG_FRAMES) {
            const platform::Point p = onWheel(wheel, from + sign * STEP_DEGREES * at);
            session.move(p.x, p.y);
        } else {
            const platform::Point p = onWheel(wheel, from + sign * STEP_DEGREES * DRAG_FRAMES);
            session.up(p.x, p.y);
        }
        if (lock->leftWheel() != before || lock->rightWheel() != beforeRight) ++shifts;
        before = lock->leftWheel();
        beforeRight = lock->rightWheel();
        if (f == DRAG_FRAMES / 2) shoot(session, "lock");
    });
    std::printf("  (the wheels shifted their words %d times)\n", shifts);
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

// The scenes: every kind of screen, the costliest level first. Level 18
// costs the most a frame on its road (all twenty ranked by instructions per
// frame under callgrind, bench/README.md); level 17 has a parallax layer, six
// bats and vampires; level 15 has none; level 16 is kept beside them.
// `--scene levelN` runs any level.
const std::vector<Scene>& scenes() {
    static const std::vector<Scene> table = {
        {"level18", "level 18 (the costliest a frame)", Goals::Labyrinth, [] { return playLevel(18); }},
        {"level17", "level 17 (parallax, six bats)", Goals::Labyrinth, [] { return playLevel(17); }},
        {"level16", "level 16", Goals::Labyrinth, [] { return playLevel(16); }},
        {"level15", "level 15 (no parallax)", Goals::Labyrinth, [] { return playLevel(15); }},
        {"startmenu", "start menu, idle (nothing changes)", Goals::Idle, idleStartMenu},
        {"map", "map, the pointer wandering over it", Goals::None, browseMap},
        {"mapidle", "map, the pointer resting (nothing changes)", Goals::Idle, restOnMap},
        {"intro17", "level 17 intro cutscene, tapped through", Goals::Screen, playIntro},
        {"synthesis", "synthesis: six shots, molecules breaking, an atom dragged", Goals::Screen,
         playSynthesis},
        {"respiration", "respiration game, six shots to its end", Goals::Screen, playRespiration},
        {"lock", "vault lock of level 17, the wheels dragged", Goals::Screen, dragLock},
        {"synthetic", "synthetic: 2000 shapes, 200 moving", Goals::None, synthetic},
    };
    return table;
}

void report(bench::Figures& fig, const Scene& scene, const SceneResult& r, double memsetMs) {
    const std::string k = scene.key;
    fig.heading(std::string(scene.name) + ", " + std::to_string(r.frame.ms.size()) + " frames");
    if (!r.ok) {
        std::printf("  did not run: the scene could not be reached\n");
        return;
    }
    const bool labyrinth = scene.goals == Goals::Labyrinth;
    const char* meanGoal = labyrinth                      ? "<= 1.0"
                           : scene.goals == Goals::Screen ? "<= 2.0"
                           : scene.goals == Goals::Idle   ? "<= 0.05"
                                                          : "";
    const char* p99Goal = labyrinth ? "<= 2.5" : scene.goals == Goals::Screen ? "<= 4.0" : "";
    const auto stats = [&](const char* part, const Samples& s, const char* mean, const char* p99) {
        fig.row(k + "." + part + ".mean", std::string(part) + " mean", s.mean(), "ms", mean);
        fig.row(k + "." + part + ".p50", std::string(part) + " p50", s.quantile(0.5), "ms");
        fig.row(k + "." + part + ".p99", std::string(part) + " p99", s.quantile(0.99), "ms", p99);
        fig.row(k + "." + part + ".max", std::string(part) + " max", s.max(), "ms");
    };
    stats("frame", r.frame, meanGoal, p99Goal);
    stats("logic", r.logic, "", labyrinth ? "<= 0.33" : "");
    stats("render", r.render, "", "");
    fig.row(k + ".render_per_memset", "render mean / memset", r.render.mean() / memsetMs, "x",
            labyrinth ? "<= 8" : "");
    fig.row(k + ".overdraw", "overdraw (painted / stage pixels)", r.overdraw, "x");
    fig.row(k + ".repainted", "painted again (share of the stage)", r.repainted * 100, "%");
    fig.row(k + ".shifted", "moved with the view (share of the stage)", r.shifted * 100, "%");
    fig.row(k + ".listed", "content listed a frame", r.listed, "");
    fig.row(k + ".walked", "nodes walked to list it", r.walked, "");
    fig.row(k + ".kept", "kept pictures of still content", r.keptMiB, "MiB");
    fig.row(k + ".budget", "frame mean, share of 33.3 ms", 100 * r.frame.mean() / bench::FRAME_MS, "%");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--check") == 0) {
            bench::GameSession::s_checkRepaint = true;
        } else if (std::strcmp(argv[i], "--each") == 0) {
            g_each = true;
        }
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) {
            g_frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--from") == 0) {
            g_from = std::max(0, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--shot-at") == 0) {
            g_shotAt = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--shots") == 0) {
            g_shotDir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--scene") == 0) {
            g_only = argv[i + 1];
        }
    bench::Figures fig(argc, argv);

    const double memsetMs = bench::memsetStageMs();
    fig.heading("frame_bench: the yardstick");
    fig.row("memset", "memset of the 1024 x 768 x 4 stage", memsetMs, "ms");

    bool ran = false;
    for (const Scene& scene : scenes()) {
        if (g_only && std::strcmp(g_only, scene.key) != 0) continue;
        g_sceneKey = scene.key;
        report(fig, scene, scene.run(), memsetMs);
        ran = true;
    }
    // Any other level by its number, as the costliest is found.
    if (!ran && g_only && std::strncmp(g_only, "level", 5) == 0) {
        const int level = std::atoi(g_only + 5);
        if (level >= 1 && level <= 20) {
            const std::string name = "level " + std::to_string(level);
            const Scene scene{g_only, name.c_str(), Goals::Labyrinth, [level] { return playLevel(level); }};
            g_sceneKey = g_only;
            report(fig, scene, scene.run(), memsetMs);
        }
    }
    fig.heading("memory");
    fig.row("peak_rss", "peak RSS", bench::peakRssMiB(), "MiB");
    return 0;
}
