// How long art packages take: reading the application library at start-up,
// making a symbol, and a frame cycle of many playing clips. Prints
// microseconds per operation.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/art/ArtPackage.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"

#include "BenchTiming.hpp"

using namespace platform;

namespace {

using bench::microsPerCall;

}  // namespace

// Both packages are read into memory before any timing starts, so file reading stays out of the
// figures. A missing file, or a sample that does not parse, ends the run with exit code 1.
int main() {
    Files::setAppFolder(QD_BENCH_APP_DIR);
    const auto library = Files::read(Folder::App, "library.art");
    const auto sample = Files::read(Folder::App, "data/test/Sample.art");
    if (!library || !sample) {
        std::printf("run the build first: the demo data is missing from %s\n", QD_BENCH_APP_DIR);
        return 1;
    }
    Runtime rt;
    // The parse result is dropped inside the timed call, so releasing it counts towards the mean
    // of the 50 calls.
    const double parseLibrary = microsPerCall(50, [&](int) { ArtPackage::parse(*library, "library.art"); });
    auto pkg = ArtPackage::parse(*sample, "data/test/Sample.art");
    if (!pkg) return 1;
    const double makeVehicle = microsPerCall(2000, [&](int) { pkg->makeSymbol("Vehicle_Res"); });

    std::vector<std::shared_ptr<Clip>> clips;
    // Odd indexes make Vehicle_Res and even ones Sample_Wheel, 150 of each.
    for (int i = 0; i < 300; ++i) {
        clips.push_back(pkg->makeSymbol(i % 2 ? "Vehicle_Res" : "Sample_Wheel"));
        rt.stage().addChild(clips.back());
    }
    // Calls 0, 10, up to 290 first run play() on all the clips, so the mean includes 30 such
    // rounds spread over 300 frames. No renderer runs here.
    const double frame = microsPerCall(300, [&](int i) {
        if (i % 10 == 0)
            for (auto& c : clips) c->play();
        rt.runFrame();
    });

    std::printf("library.art (%zu bytes) parsed: %.1f us\n", library->size(), parseLibrary);
    std::printf("Vehicle_Res made: %.1f us\n", makeVehicle);
    std::printf("frame cycle with 300 playing clips: %.1f us\n", frame);
    return 0;
}
