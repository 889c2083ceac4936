// What loading a level costs in the game itself: all twenty demo levels are
// entered through the real road (the map's selection box is moved onto the
// level and pressed, as a player does), each frame run and rendered as a
// window would. Per level it prints the frames and milliseconds from the load
// request (the frame on which the map reads the press and asks for the level)
// to the level's first complete frame (its tile map, robot and collision map
// stand, right after the game's finishLoadingLevel, and that frame rendered),
// that time split into parse, picture decoding, tile cut, collision and art,
// and the longest single frame. During the load the frames are paced at 30 a
// second, as a window paces them, and timed on the wall clock (so a wait for
// a decoding worker counts); "window" is the time from the request to the end
// of that frame at that pace: the frames before the last take their 33.3 ms
// each (or longer). Frames of the press before the request are not counted.
// Then Pause and Quit lead back to the map for the next level; the heap and
// the resident memory on the map before each level (once it has stood a few
// frames) are printed (they must not grow from level to level).
//
// Last, on the last level's real collision map: how many wall probes a second
// it answers, and that a probe allocates nothing (the exit status says so).
//
// With --peak, after every frame it notes whether the peak RSS rose, and at
// the end prints what the process held on the frame that set it: the heap in
// use and free by arena, the blocks mapped alone, the renderer's kept
// pictures, and the resident pages that are not the heap's.
//
// With --stop-on-map N, the process ends at once (without tearing anything
// down) on the map before level N, just after its memory is read: run it
// under heaptrack with two values of N and what the heap still holds at each
// is what the levels between them left behind.
//
// With --rounds R, the twenty levels are played R times over (the summary
// is over every load; a last row gives the map's growth in the last round):
// whether what the map gains with the levels visited stops once each has
// been seen.
//
//   level_load_bench [--peak] [--stop-on-map N] [--rounds R] [--save FILE] [--before FILE]

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "Figures.hpp"
#include "GameSession.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "tessik/collision/PixelMap.hpp"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// The counting allocator pairs malloc with free, as replacements must; GCC cannot
// see through the replacement and warns about the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int LEVELS = 20;
constexpr int MAX_LOAD_FRAMES = 300;
// Frames on the map before its memory is read.
constexpr int MAP_FRAMES = 3;

struct Load {
    bool ok = false;
    int frames = 0;
    double cpuMs = 0, windowMs = 0, longestMs = 0;
    std::array<double, platform::LOAD_PHASE_COUNT> phases{};
};

// Frames run at 30 a second during the load, as in a window: each frame's
// work is timed on the wall clock (waiting for a worker included), then the
// rest of its 33.3 ms is slept.
Load loadLevel(bench::GameSession& session, int level) {
    Load load;
    session.chooseLevel(level);
    platform::resetLoadPhaseTimes();
    std::vector<double> frameMs;
    session.aimAtTheBox();
    auto frameStart = bench::Clock::now();
    const auto paced = [&](auto) {
        frameMs.push_back(bench::msSince(frameStart));
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(33333));
        frameStart = bench::Clock::now();
    };
    // Which frame made the request: the one after which the level is the game's.
    std::optional<std::size_t> request;
    const auto pacedFromRequest = [&](auto t) {
        paced(t);
        if (!request && game::Game::s_currentLevel == level) request = frameMs.size() - 1;
    };
    session.holdOnTheBox(pacedFromRequest);
    while (!bench::GameSession::levelLoaded(level) && static_cast<int>(frameMs.size()) < MAX_LOAD_FRAMES) {
        session.frame();
        pacedFromRequest(0);
    }
    load.ok = bench::GameSession::levelLoaded(level) && request;
    load.phases = platform::loadPhaseTimesMs();
    if (!load.ok) return load;
    load.frames = static_cast<int>(frameMs.size() - *request);
    for (std::size_t i = *request; i < frameMs.size(); ++i) {
        load.cpuMs += frameMs[i];
        load.longestMs = std::max(load.longestMs, frameMs[i]);
        load.windowMs += i + 1 < frameMs.size() ? std::max(frameMs[i], bench::FRAME_MS) : frameMs[i];
    }
    return load;
}

// What the process held on the frame the peak RSS was set in.
struct PeakProbe {
    int level = 0;  // the level being loaded or played; 0 on the map
    std::string where;
    double peakMiB = 0, rssMiB = 0, anonMiB = 0, fileMiB = 0;
    struct mallinfo2 heap {};
    std::size_t keptBytes = 0;
    std::string arenas;  // each arena's size and free bytes, from malloc_info
};

double kibFieldMiB(const std::string& text, const char* field) {
    const std::size_t at = text.find(field);
    if (at == std::string::npos) return 0;
    return std::atof(text.c_str() + at + std::strlen(field)) / 1024.0;
}

// Each arena as "size/free" in MiB, from malloc_info's <heap> elements.
std::string arenaSizes() {
    char* text = nullptr;
    std::size_t length = 0;
    FILE* f = open_memstream(&text, &length);
    if (!f) return {};
    malloc_info(0, f);
    std::fclose(f);
    const std::string xml(text, length);
    std::free(text);
    std::ostringstream out;
    std::size_t at = 0;
    while ((at = xml.find("<heap nr=", at)) != std::string::npos) {
        const std::size_t end = xml.find("</heap>", at);
        const std::string heap = xml.substr(at, end - at);
        at = end;
        // The heap's own totals follow its size classes.
        const std::size_t rest = heap.rfind("<total type=\"rest\"");
        const std::size_t fast = heap.rfind("<total type=\"fast\"");
        const std::size_t current = heap.find("<system type=\"current\" size=\"");
        auto sizeAfter = [&heap](std::size_t from) {
            if (from == std::string::npos) return 0.0;
            const std::size_t s = heap.find("size=\"", from);
            return std::atof(heap.c_str() + s + 6) / (1024.0 * 1024.0);
        };
        char line[96];
        std::snprintf(line, sizeof line, " %.2f/%.2f", sizeAfter(current), sizeAfter(rest) + sizeAfter(fast));
        out << line;
    }
    return out.str();
}

double anonymousMiB() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    const std::string text((std::istreambuf_iterator<char>(rollup)), std::istreambuf_iterator<char>());
    return kibFieldMiB(text, "\nAnonymous:");
}

PeakProbe probe(bench::GameSession& session) {
    PeakProbe p;
    const int level = game::Game::s_currentLevel;
    p.level = level;
    const auto& cutscene = session.game().getActiveCutscene();
    const bool loaded = level == 0 ? session.game().isMapLoaded() : bench::GameSession::levelLoaded(level);
    p.where = std::string(loaded ? "loaded" : "loading") +
              (cutscene && cutscene->isCutsceneShown() ? ", a cutscene over it" : "");
    p.peakMiB = bench::peakRssMiB();
    p.rssMiB = bench::rssMiB();
    std::ifstream rollup("/proc/self/smaps_rollup");
    const std::string text((std::istreambuf_iterator<char>(rollup)), std::istreambuf_iterator<char>());
    p.anonMiB = kibFieldMiB(text, "\nAnonymous:");
    p.fileMiB = kibFieldMiB(text, "\nRss:") - p.anonMiB;
    p.heap = mallinfo2();
    p.keptBytes = session.renderer().keptPictureBytes();
    p.arenas = arenaSizes();
    return p;
}

void printPeak(const PeakProbe& p) {
    const double mib = 1024.0 * 1024.0;
    std::printf(
        "peak RSS %.2f MiB, set on a frame of level %d (0: the map), %s (RSS at the frame's end %.2f MiB):\n",
        p.peakMiB, p.level, p.where.c_str(), p.rssMiB);
    std::printf("  anonymous %.2f MiB, files and libraries %.2f MiB\n", p.anonMiB, p.fileMiB);
    std::printf(
        "  heap: %.2f MiB in use in the arenas, %.2f MiB free in them, %.2f MiB mapped alone (%zu blocks)\n",
        p.heap.uordblks / mib, p.heap.fordblks / mib, p.heap.hblkhd / mib, p.heap.hblks);
    std::printf("  arenas, size/free (MiB):%s\n", p.arenas.c_str());
    std::printf("  the renderer's kept pictures %.2f MiB\n", p.keptBytes / mib);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Figures fig(argc, argv);
    bool peak = false;
    int stopOnMap = 0, rounds = 1;
    for (int i = 1; i < argc; ++i) {
        peak = peak || std::strcmp(argv[i], "--peak") == 0;
        if (std::strcmp(argv[i], "--stop-on-map") == 0 && i + 1 < argc) stopOnMap = std::atoi(argv[++i]);
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    }
    bench::GameSession session("level_load_bench");
    if (!session.booted() || !session.openMap(1)) {
        std::fprintf(stderr, "level_load_bench: the game did not reach the map\n");
        return 2;
    }
    PeakProbe peakProbe;
    if (peak)
        bench::GameSession::s_afterFrame = [&] {
            if (bench::peakRssMiB() > peakProbe.peakMiB) peakProbe = probe(session);
        };

    std::printf("level_load_bench: from the load request on the map to the level's first complete frame\n");
    std::printf(
        "  level frames   window      cpu  longest |   parse  decode   tiles collide     art  (ms) |"
        " on the map: heap    rss (MiB)\n");
    Load worst;
    double windowSum = 0, longestFrame = 0;
    int mostFrames = 0;
    int loaded = 0;
    std::vector<double> mapHeaps, mapRsses, mapAnons;
    const int loads = LEVELS * rounds;
    for (int load = 1; load <= loads; ++load) {
        const int level = (load - 1) % LEVELS + 1;
        // The heap on the map before this level: what the levels before it left
        // behind. Taken once the map has stood a few frames, as a player sees it:
        // the game hands back what the last level and its kept pictures held on
        // the frame after the one that took it down.
        session.frames(MAP_FRAMES);
        const double mapHeap = bench::heapInUseMiB();
        mapHeaps.push_back(mapHeap);
        const double mapRss = bench::rssMiB();
        mapRsses.push_back(mapRss);
        mapAnons.push_back(anonymousMiB());
        if (load == stopOnMap) {
            std::printf("  stopped on the map before level %d: heap %.2f, rss %.1f MiB\n", level, mapHeap,
                        mapRss);
            std::fflush(stdout);
            // A heap profiler's writer flushes on its own timer; give it that time.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::_Exit(0);
        }
        const Load l = loadLevel(session, level);
        if (!l.ok) {
            std::printf("  %5d did not finish loading within %d frames\n", level, MAX_LOAD_FRAMES);
        } else {
            std::printf("  %5d %6d %8.1f %8.1f %8.1f | %7.1f %7.1f %7.1f %7.1f %7.1f | %16.2f %6.1f\n", level,
                        l.frames, l.windowMs, l.cpuMs, l.longestMs, l.phases[0], l.phases[1], l.phases[2],
                        l.phases[3], l.phases[4], mapHeap, mapRss);
            ++loaded;
            windowSum += l.windowMs;
            if (l.windowMs > worst.windowMs) worst = l;
            longestFrame = std::max(longestFrame, l.longestMs);
            mostFrames = std::max(mostFrames, l.frames);
        }
        if (load < loads && !(session.waitForPlay(level) && session.quitToMap())) {
            std::fprintf(stderr, "level_load_bench: level %d did not lead back to the map\n", level);
            return 2;
        }
    }
    session.waitForPlay(LEVELS);
    bench::GameSession::s_afterFrame = nullptr;
    if (peak) printPeak(peakProbe);

    fig.heading("summary over the loaded levels (" + std::to_string(loaded) + " of " + std::to_string(loads) +
                ")");
    fig.row("load.window.mean", "load, window ms, mean", loaded ? windowSum / loaded : 0, "ms");
    fig.row("load.window.max", "load, window ms, slowest level", worst.windowMs, "ms", "<= 60");
    fig.row("load.frames.max", "load, frames, most", mostFrames, "frames");
    fig.row("load.longest_frame", "longest frame during a load", longestFrame, "ms", "<= 33");
    const char* names[platform::LOAD_PHASE_COUNT] = {"parse", "decode", "tiles", "collision", "art"};
    for (int p = 0; p < platform::LOAD_PHASE_COUNT; ++p)
        fig.row(std::string("load.slowest.") + names[p], std::string("slowest level: ") + names[p],
                worst.phases[p], "ms");
    fig.row("peak_rss", "peak RSS after twenty levels", bench::peakRssMiB(), "MiB", "<= 64");
    // From the map before level 5 to the map before level 20: flat, if nothing a level leaves behind stays.
    fig.row("map_heap.growth_per_level", "map heap growth a level, from level 5 on",
            (mapHeaps.back() - mapHeaps[4]) / static_cast<double>(mapHeaps.size() - 5), "MiB", "~ 0");
    fig.row("map_rss.growth_per_level", "map RSS growth a level, from level 5 on",
            (mapRsses.back() - mapRsses[4]) / static_cast<double>(mapRsses.size() - 5), "MiB", "~ 0");
    // The rest of the RSS is pages of files: the program, libraries and fonts read for the first time.
    fig.row("map_anon.growth_per_level", "of it anonymous (heap, stacks)",
            (mapAnons.back() - mapAnons[4]) / static_cast<double>(mapAnons.size() - 5), "MiB");
    if (rounds > 1) {
        // Every level seen once already: what a level visited again adds.
        const std::size_t first = static_cast<std::size_t>(rounds - 1) * LEVELS;
        const double visits = static_cast<double>(mapRsses.size() - 1 - first);
        fig.row("map_heap.growth_per_level.last_round", "map heap growth a level, last round",
                (mapHeaps.back() - mapHeaps[first]) / visits, "MiB");
        fig.row("map_rss.growth_per_level.last_round", "map RSS growth a level, last round",
                (mapRsses.back() - mapRsses[first]) / visits, "MiB");
    }

    // Wall probes on the level's own collision map.
    constexpr long PROBES = 20'000'000;
    long solid = 0;
    const long before = g_allocations.load();
    const auto t = bench::Clock::now();
    for (long i = 0; i < PROBES; ++i) {
        const int x = static_cast<int>((i * 7) % 1300) - 10;
        const int y = static_cast<int>((i * 13) % 980) - 10;
        solid += tessik::PixelMap::isCollidingAt("COLLISION", x, y) ? 1 : 0;
    }
    const double probeMs = bench::msSince(t);
    const long allocations = g_allocations.load() - before;
    std::printf("  isCollidingAt %8.1f M calls/s (%ld solid, %ld allocations)\n", PROBES / probeMs / 1000.0,
                solid, allocations);
    return allocations == 0 ? 0 : 1;
}
