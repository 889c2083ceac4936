#pragma once
// The whole game in a benchmark: booted headless on the generated demo data
// (manual clock, the fake sound backend), driven through the same presses a
// player makes, with a helper to time each frame's logic and render apart.

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "MainQD.hpp"
#include "app/Application.hpp"
#include "game/core/Game.hpp"
#include "game/cutscenes/glimwickImpl/GlimwickCutsceneImpl.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/host/Files.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/display/AnimUtils.hpp"
#include "tessik/display/DisplayUtils.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/media/Audio.hpp"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The calling thread's CPU time in milliseconds. Frames are timed with it, so
// that on a busy machine the time other programs take the CPU does not count.
inline double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline constexpr double FRAME_MS = 1000.0 / platform::FRAME_RATE;

// Peak resident memory of the process so far, in MiB.
inline double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// What the heap holds right now, in MiB.
inline double heapInUseMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The median time of one clear of a stage-sized ARGB buffer: the floor a
// render is measured against, taken in the same run. The buffer is touched
// first, so page faults do not count; the median keeps a busy machine's
// stalls out.
inline double memsetStageMs() {
    std::vector<unsigned char> buffer(std::size_t{platform::STAGE_WIDTH} * platform::STAGE_HEIGHT * 4, 1);
    constexpr int MEMSETS = 201;
    std::vector<double> ms;
    for (int i = 0; i < MEMSETS; ++i) {
        const double start = threadMs();
        std::memset(buffer.data(), i & 0xFF, buffer.size());
        // Keep the compiler from dropping the stores.
        asm volatile("" : : "r"(buffer.data()) : "memory");
        ms.push_back(threadMs() - start);
    }
    std::nth_element(ms.begin(), ms.begin() + MEMSETS / 2, ms.end());
    return ms[MEMSETS / 2];
}

// Samples of one figure in milliseconds, summarised.
struct Samples {
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double mean() const {
        double sum = 0;
        for (double v : ms) sum += v;
        return ms.empty() ? 0 : sum / ms.size();
    }
    double quantile(double q) const {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto i = static_cast<std::size_t>(std::ceil(q * sorted.size())) - 1;
        return sorted[std::min(i, sorted.size() - 1)];
    }
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

class GameSession {
  public:
    // `storageName` keeps each bench's profiles apart under the temporary folder.
    explicit GameSession(const std::string& storageName) {
        platform::Files::setAppFolder(QD_BENCH_APP_DIR);
        m_storage = std::filesystem::temp_directory_path() / ("qd_bench_" + storageName);
        std::filesystem::remove_all(m_storage);
        std::filesystem::create_directories(m_storage);
        platform::Files::setStorageFolder(m_storage.string());
        m_runtime = std::make_unique<platform::Runtime>();
        platform::ArtLibrary::loadApplicationLibrary();
        tessik::Audio::setBackend(std::make_unique<platform::FakeSoundBackend>());
        m_entry = game::MainQD::create(m_runtime->stage());
        runUntil([] { return game::Global::game != nullptr; }, 600);
    }

    ~GameSession() {
        m_entry.reset();
        game::MainQD::shutdown();
        game::Application::reset();
        tessik::Audio::reset();
        platform::ArtLibrary::reset();
        m_runtime.reset();
        platform::Files::reset();
        tessik::PixelMap::reset();
        tessik::DisplayUtils::reset();
        tessik::AnimUtils::reset();
        tessik::PlayerProfile::reset();
        game::Sfx::reset();
        std::filesystem::remove_all(m_storage);
    }

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool booted() const { return game::Global::game != nullptr; }
    platform::Runtime& runtime() { return *m_runtime; }
    game::Game& game() { return *game::Global::game; }
    platform::Renderer& renderer() { return m_renderer; }

    // One frame as a window runs it: the logic, then a render of the stage.
    // Answers the logic's and the render's milliseconds.
    std::pair<double, double> frame() {
        const double start = threadMs();
        m_runtime->runFrame();
        const double drawn = threadMs();
        m_renderer.render(m_runtime->stage());
        return {drawn - start, threadMs() - drawn};
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    void move(double x, double y) { input(platform::InputEvent::Kind::Move, x, y); }
    void down(double x, double y) { input(platform::InputEvent::Kind::Down, x, y); }
    void up(double x, double y) { input(platform::InputEvent::Kind::Up, x, y); }
    void click(double x, double y) {
        move(x, y);
        frame();
        down(x, y);
        up(x, y);
        frame();
    }

    // Signs in a profile whose highest level is `highestLevel` and loads the map.
    bool openMap(std::uint32_t highestLevel) {
        auto profile = std::make_shared<game::QuarnelGameSave>();
        profile->profileName = "BenchRunner";
        profile->highestLevel = highestLevel;
        game::Global::currentProfile = profile;
        game().startMenu()->hideMenu();
        game().startGame();
        return waitForMap();
    }

    // From the start menu: Play signs a fresh demo profile in and the map loads.
    bool playFromStartMenu() {
        runUntil([this] { return game().startMenu() && game().startMenu()->isShown(); }, 300);
        click(512, 315);
        return waitForMap();
    }

    bool waitForMap() {
        return runUntil([this] { return game().isMapLoaded() && !cutsceneShown(); }, 3000);
    }

    // Moves the selection box onto `level`, as a password would, so that the
    // next press on the box loads it.
    void chooseLevel(int level) { game().unlockLevels(level); }

    // The press on the selection box that starts the level it shows; held for
    // two frames, as the map's frame loop reads it. Answers the frames run.
    template <class OnFrame>
    void pressTheBox(OnFrame&& onFrame) {
        aimAtTheBox();
        holdOnTheBox(onFrame);
    }
    // The pointer moves over the box (a frame of its own).
    void aimAtTheBox() {
        const platform::Point c = boxCentre();
        move(c.x, c.y);
        frame();
    }
    // The press itself: down for two frames, then up.
    template <class OnFrame>
    void holdOnTheBox(OnFrame&& onFrame) {
        const platform::Point c = boxCentre();
        down(c.x, c.y);
        onFrame(frame());
        onFrame(frame());
        up(c.x, c.y);
    }

    // True once the level's loading has finished: its own tile map stands.
    static bool levelLoaded(int level) {
        return game::Game::s_currentLevel == level && game::Global::tileMap && game::Game::s_player;
    }

    bool waitForPlay(int level) {
        return runUntil([this, level] { return levelLoaded(level) && !cutsceneShown() && !game().getIsGamePaused(); },
                        3000);
    }

    // Pause, then Quit: back on the map.
    bool quitToMap() {
        click(940, 315);
        frames(5);
        click(512, 428);
        return waitForMap();
    }

    // Holds the pointer down in the game window and steers it round a fixed
    // loop, so the robot drives through the level the same way every run.
    void steer(int frameIndex) {
        const double angle = frameIndex * 0.02;
        const double x = 512 + 200 * std::cos(angle), y = 380 + 160 * std::sin(angle * 1.3);
        if (frameIndex == 0) {
            down(x, y);
        } else {
            move(x, y);
        }
    }
    void stopSteering(int frameIndex) {
        const double angle = frameIndex * 0.02;
        up(512 + 200 * std::cos(angle), 380 + 160 * std::sin(angle * 1.3));
    }

    // True while a cutscene is on show; presses it as soon as it waits for one,
    // on the lower band of its letterbox, as a player taps through it.
    bool cutsceneShown() {
        const auto& cutscene = game().getActiveCutscene();
        if (!cutscene || !cutscene->isCutsceneShown()) return false;
        if (cutscene->isAwaitingPress()) {
            down(512, 730);
            up(512, 730);
        }
        return true;
    }

  private:
    platform::Point boxCentre() {
        const platform::Rect b = game().levelSelectBox()->getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void input(platform::InputEvent::Kind kind, double x, double y) {
        m_runtime->queueInput({kind, x, y, 0, {}});
    }

    std::filesystem::path m_storage;
    std::unique_ptr<platform::Runtime> m_runtime;
    std::shared_ptr<game::MainQD> m_entry;
    platform::Renderer m_renderer;
};

}  // namespace bench
