// How much memory a player's road takes: the start menu, Play (a fresh demo
// profile), the map, then levels 1 to 5 each entered through the map's
// selection box, driven for a few seconds and left through Pause and Quit, and
// the map once more. Headless, as the benches run; prints the peak resident
// memory of the process and what the heap holds at each stop.
//
//   road_bench [--save FILE] [--before FILE]

#include <cstdio>
#include <string>

#include "Figures.hpp"
#include "GameSession.hpp"

namespace {

constexpr int LEVELS = 5;
constexpr int DRIVE_FRAMES = 150;

}  // namespace

int main(int argc, char** argv) {
    bench::Figures fig(argc, argv);
    bench::GameSession session("road_bench");
    if (!session.booted()) {
        std::fprintf(stderr, "road_bench: the game did not start\n");
        return 2;
    }
    fig.heading("road_bench: start menu, map, levels 1 to 5, map");
    fig.row("start_menu.heap", "heap on the start menu", bench::heapInUseMiB(), "MiB");
    if (!session.playFromStartMenu()) {
        std::fprintf(stderr, "road_bench: Play did not lead to the map\n");
        return 2;
    }
    fig.row("map.heap", "heap on the map", bench::heapInUseMiB(), "MiB");
    for (int level = 1; level <= LEVELS; ++level) {
        session.chooseLevel(level);
        session.pressTheBox([](auto) {});
        if (!session.waitForPlay(level)) {
            std::fprintf(stderr, "road_bench: level %d did not start\n", level);
            return 2;
        }
        for (int f = 0; f < DRIVE_FRAMES; ++f) {
            session.steer(f);
            session.frame();
        }
        session.stopSteering(DRIVE_FRAMES);
        fig.row("level" + std::to_string(level) + ".heap", "heap in level " + std::to_string(level),
                bench::heapInUseMiB(), "MiB");
        if (!session.quitToMap()) {
            std::fprintf(stderr, "road_bench: level %d did not lead back to the map\n", level);
            return 2;
        }
    }
    fig.row("map_again.heap", "heap on the map again", bench::heapInUseMiB(), "MiB");
    fig.row("peak_rss", "peak RSS", bench::peakRssMiB(), "MiB", "<= 64");
    return 0;
}
