#pragma once
// The whole game in a benchmark: booted headless on the generated demo data
// (manual clock, the fake sound backend), driven through the same presses a
// player makes, with a helper to time each frame's logic and render apart.

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
#include "platform/host/Files.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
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

// Resident memory of the process right now, in MiB.
inline double rssMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0));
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

// A road through a level's own corridors, read off its collision map: the
// labyrinth is a grid of 80-pixel rooms, two neighbours joined where a box the
// robot's size passes from one centre to the other. The road explores as a
// player does: always on to the nearest room not yet visited (once all are,
// the round starts again); a passage the robot cannot drive through (a door,
// a barrier) is left out from then on. The pointer is held down beside the
// robot towards the next room, lining up with it before a turn. Everything
// is decided from the level and the robot's position, so a road is driven the
// same way every run.
class LevelRoad {
  public:
    static constexpr int ROOM = 80;
    // How far beside the robot the pointer is held.
    static constexpr double REACH = 60;
    // How far off a room's middle line the robot may be and still turn.
    static constexpr double SLACK = 6;
    // Frames without moving before a passage counts as closed (a door, a barrier).
    static constexpr int STUCK_FRAMES = 15;

    LevelRoad() {
        const auto map = tessik::PixelMap::getMap("COLLISION");
        if (!map || !map->bitmapData()) return;
        m_cols = map->bitmapData()->width() / ROOM;
        m_rows = map->bitmapData()->height() / ROOM;
        // Read once, before the timed frames: the passages east and south of each room.
        for (int y = 0; y < m_rows; ++y)
            for (int x = 0; x < m_cols; ++x)
                for (const Room n : {Room{x + 1, y}, Room{x, y + 1}})
                    if (n.x < m_cols && n.y < m_rows && passable({x, y}, n))
                        m_open.insert(passage({x, y}, n));
    }

    // Where the pointer goes this frame, on the stage; none without a robot.
    std::optional<platform::Point> pointer() {
        const game::Player* robot = game::Game::s_player.get();
        if (!robot || m_cols == 0) return std::nullopt;
        const tessik::Vector2 c = robot->worldCenter();
        const Room here{static_cast<int>(c.x) / ROOM, static_cast<int>(c.y) / ROOM};
        if (c.x == m_lastX && c.y == m_lastY) {
            ++m_still;
        } else {
            m_still = 0;
            m_lastX = c.x;
            m_lastY = c.y;
        }
        if (m_still >= STUCK_FRAMES && m_next) {
            m_closed.insert(passage(here, *m_next));
            m_path.clear();
            m_still = 0;
        }
        const auto at = std::find(m_path.begin(), m_path.end(), here);
        if (at == m_path.end() || at + 1 == m_path.end()) {
            plan(here);
            if (m_path.size() < 2) return robot->localToGlobal({0, 0});
        }
        const auto from = std::find(m_path.begin(), m_path.end(), here);
        m_next = *(from + 1);
        const double tx = m_next->x * ROOM + ROOM / 2.0, ty = m_next->y * ROOM + ROOM / 2.0;
        platform::Point local{0, 0};
        if (m_next->x != here.x) {
            // A sideways passage: first onto the room's middle row, then across.
            if (std::abs(c.y - ty) > SLACK)
                local.y = c.y < ty ? REACH : -REACH;
            else
                local.x = c.x < tx ? REACH : -REACH;
        } else {
            if (std::abs(c.x - tx) > SLACK)
                local.x = c.x < tx ? REACH : -REACH;
            else
                local.y = c.y < ty ? REACH : -REACH;
        }
        ++m_rooms[here];
        return robot->localToGlobal(local);
    }

    // Rooms the robot has been in, and the rooms it could reach from its start.
    int roomsVisited() const { return m_visited + static_cast<int>(m_rooms.size()); }
    int roomsReachable() const { return m_reachable; }

  private:
    struct Room {
        int x = 0, y = 0;
        bool operator==(const Room&) const = default;
        auto operator<=>(const Room&) const = default;
    };
    static std::pair<Room, Room> passage(Room a, Room b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

    static bool boxFree(double cx, double cy) {
        const double hw = game::Player::BOX_WIDTH / 2 + 1, hh = game::Player::BOX_HEIGHT / 2 + 1;
        for (const double x : {cx - hw, cx, cx + hw})
            for (const double y : {cy - hh, cy, cy + hh})
                if (tessik::PixelMap::isCollidingAt("COLLISION", static_cast<int>(x), static_cast<int>(y)))
                    return false;
        return true;
    }
    static bool passable(Room a, Room b) {
        const double ax = a.x * ROOM + ROOM / 2.0, ay = a.y * ROOM + ROOM / 2.0;
        const double bx = b.x * ROOM + ROOM / 2.0, by = b.y * ROOM + ROOM / 2.0;
        for (int i = 0; i <= 20; ++i)
            if (!boxFree(ax + (bx - ax) * i / 20, ay + (by - ay) * i / 20)) return false;
        return true;
    }
    bool joined(Room a, Room b) const {
        const auto p = passage(a, b);
        return m_open.count(p) && !m_closed.count(p);
    }
    // The shortest road from `start` to the nearest room not yet visited.
    void plan(Room start) {
        m_rooms[start];
        std::map<Room, Room> cameFrom{{start, start}};
        std::deque<Room> queue{start};
        Room last = start;
        std::optional<Room> unvisited;
        while (!queue.empty()) {
            const Room r = queue.front();
            queue.pop_front();
            last = r;
            if (!unvisited && !m_rooms.count(r)) unvisited = r;
            for (const Room n :
                 {Room{r.x + 1, r.y}, Room{r.x, r.y + 1}, Room{r.x - 1, r.y}, Room{r.x, r.y - 1}})
                if (!cameFrom.count(n) && joined(r, n)) {
                    cameFrom[n] = r;
                    queue.push_back(n);
                }
        }
        if (m_reachable == 0) m_reachable = static_cast<int>(cameFrom.size());
        if (unvisited) {
            last = *unvisited;
        } else {
            m_visited += static_cast<int>(m_rooms.size());
            m_rooms.clear();
        }
        m_path.clear();
        for (Room r = last; !(r == start); r = cameFrom[r]) m_path.push_back(r);
        m_path.push_back(start);
        std::reverse(m_path.begin(), m_path.end());
    }

    int m_cols = 0, m_rows = 0;
    std::vector<Room> m_path;
    std::optional<Room> m_next;
    std::set<std::pair<Room, Room>> m_open, m_closed;
    std::map<Room, int> m_rooms;
    int m_reachable = 0;
    int m_visited = 0;
    double m_lastX = -1, m_lastY = -1;
    int m_still = 0;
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
        const double done = threadMs();
        if (s_checkRepaint) checkRepaint();
        if (s_afterFrame) s_afterFrame();
        return {drawn - start, done - drawn};
    }

    // Every frame is also painted whole by a second renderer, untimed, and
    // the two pictures compared (frame_bench --check).
    static inline bool s_checkRepaint = false;
    // Run after every frame, when set (level_load_bench --peak).
    static inline std::function<void()> s_afterFrame;
    int framesUnlikeRepaint() const { return m_unlike; }
    int framesChecked() const { return m_checked; }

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
        return runUntil(
            [this, level] { return levelLoaded(level) && !cutsceneShown() && !game().getIsGamePaused(); },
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
    // Holds the pointer down where the road says, frame by frame.
    void steer(LevelRoad& road, int frameIndex) {
        const auto p = road.pointer();
        if (!p) return;
        if (frameIndex == 0) {
            down(p->x, p->y);
        } else {
            move(p->x, p->y);
        }
        m_lastPointer = *p;
    }
    void stopSteering() { up(m_lastPointer.x, m_lastPointer.y); }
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

    platform::Point m_lastPointer{512, 380};
    std::filesystem::path m_storage;
    std::unique_ptr<platform::Runtime> m_runtime;
    std::shared_ptr<game::MainQD> m_entry;
    platform::Renderer m_renderer;
    // Made only for --check: a renderer holds a stage picture of its own,
    // which would count in every bench's memory figures.
    std::unique_ptr<platform::Renderer> m_repainting;
    int m_unlike = 0, m_checked = 0;

    void checkRepaint() {
        if (!m_repainting) m_repainting = std::make_unique<platform::Renderer>();
        m_repainting->setStageColor(m_renderer.stageColor());
        m_repainting->repaintAll();
        const platform::BitmapData& whole = m_repainting->render(m_runtime->stage());
        const platform::BitmapData& kept = m_renderer.image();
        ++m_checked;
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) {
                if (kept.getPixel32(x, y) == whole.getPixel32(x, y)) continue;
                if (m_unlike++ < 3)
                    std::printf("  frame %d differs from a whole repaint at (%d, %d)\n", m_checked, x, y);
                return;
            }
        }
    }
};

}  // namespace bench
