// What loading one level costs: reading a level file of 300 objects and 200
// wall segments, loading a 1280 x 960 background package, cutting it into
// 320 x 320 tiles and registering a 1280 x 960 collision picture; then how
// many wall probes a second the collision map answers, and that a probe
// allocates nothing.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "platform/ArtLibrary.hpp"
#include "platform/Bitmap.hpp"
#include "platform/Files.hpp"
#include "platform/Png.hpp"
#include "platform/Runtime.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/content/GameFactory.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/display/TileMap.hpp"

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

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Gold : platform::Node {
    std::int32_t value = 0;
    std::string label;
    bool hidden = false;
};

std::string levelText() {
    std::string s =
        "<Level><Background><BackgroundLayer filePath=\".\\bg.png\" horizontalScrollSpeed=\"1\" "
        "verticalScrollSpeed=\"1\"/></Background><Objects>";
    for (int i = 0; i < 300; ++i) {
        s += "<Object objectTypeName=\"Gold\"><ReferencePointLocation x=\"" + std::to_string(i * 4 % 1280) +
             "\" y=\"" + std::to_string(i * 3 % 960) +
             "\"/><Properties><Property name=\"definition\" value=\"game.Gold\"/><Property name=\"value\" "
             "value=\"" +
             std::to_string(i) + "\"/><Property name=\"label\" value=\"coin" + std::to_string(i) +
             "\"/><Property name=\"hidden\" value=\"False\"/></Properties></Object>";
    }
    s += "</Objects><Vectors>";
    for (int i = 0; i < 200; ++i) {
        s += "<Vector type=\"Normal\" direction=\"Floor\"><StartLocation x=\"" + std::to_string(i * 6) +
             "\" y=\"100\"/><EndLocation x=\"" + std::to_string(i * 6 + 5) + "\" y=\"100\"/></Vector>";
    }
    return s + "</Vectors></Level>";
}

std::string backgroundPackage() {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<art version=\"1\" main=\"Bg_Main\">\n"
        "  <symbol name=\"Bg_Main\">\n    <rect w=\"1280\" h=\"960\" fill=\"#204060\"/>\n";
    for (int i = 0; i < 200; ++i) {
        s += "    <circle cx=\"" + std::to_string(50 + i * 37 % 1180) + "\" cy=\"" +
             std::to_string(50 + i * 53 % 860) + "\" r=\"" + std::to_string(10 + i % 40) + "\" fill=\"#" +
             (i % 2 ? "C08020" : "2E8B57") + "\"/>\n";
    }
    return s + "  </symbol>\n</art>\n";
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "qd_level_load_bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/level.map") << levelText();
    std::ofstream(dir / "data/bg.art") << backgroundPackage();
    {
        auto walls = platform::BitmapData::create(1280, 960, true, 0xFF000000);
        walls->fillRect({0, 0, 1280, 40}, 0xFFFFFFFF);
        walls->fillRect({600, 0, 40, 960}, 0xFFFFFFFF);
        std::ofstream(dir / "data/map.png", std::ios::binary) << *platform::encodePng(*walls);
    }
    platform::Files::setAppFolder(dir.string());

    platform::Runtime rt;
    tessik::ResourceManager rm;
    tessik::LevelClassRegistry::global()
        .add<Gold>("game.Gold")
        .member("value", &Gold::value)
        .member("label", &Gold::label)
        .member("hidden", &Gold::hidden);
    tessik::GameFactory factory;
    auto until = [&](const bool& done) {
        for (int i = 0; i < 100 && !done; ++i) rt.runFrame();
    };

    const auto total = Clock::now();
    auto t = Clock::now();
    bool built = false;
    factory.generateLevelFromPlenk("data/level.map", &rm, false, [&] { built = true; });
    until(built);
    const double parseMs = msSince(t);

    t = Clock::now();
    bool loaded = false;
    rm.loadItem(std::make_shared<tessik::ResourceInfo>("LEVEL_BG", "data/bg.art"), [&] { loaded = true; });
    until(loaded);
    const double packageMs = msSince(t);

    t = Clock::now();
    auto holder = platform::make<platform::Container>();
    holder->addChild(rm.getResource("LEVEL_BG").display);
    tessik::TileMap tiles(320, 320, holder->getChildAt(0));
    const double tileMs = msSince(t);

    t = Clock::now();
    bool pictured = false;
    rm.loadItem(std::make_shared<tessik::ResourceInfo>("COLLISION", "data/map.png"),
                [&] { pictured = true; });
    until(pictured);
    tessik::PixelMap::addMap("COLLISION", std::dynamic_pointer_cast<platform::Bitmap>(
                                              rm.getResourceAndUnload("COLLISION").display));
    const double collisionMs = msSince(t);
    const double totalMs = msSince(total);

    std::printf("level file (%zu things)     %8.2f ms\n", factory.levelObjects().size(), parseMs);
    std::printf("background package          %8.2f ms\n", packageMs);
    std::printf("tiles (%d x %d)              %8.2f ms\n", tiles.numColumns(), tiles.numRows(), tileMs);
    std::printf("collision picture           %8.2f ms\n", collisionMs);
    std::printf("total (frames included)     %8.2f ms\n", totalMs);

    constexpr long PROBES = 20'000'000;
    long solid = 0;
    const long before = g_allocations.load();
    t = Clock::now();
    for (long i = 0; i < PROBES; ++i) {
        const int x = static_cast<int>((i * 7) % 1300) - 10;
        const int y = static_cast<int>((i * 13) % 980) - 10;
        solid += tessik::PixelMap::isCollidingAt("COLLISION", x, y) ? 1 : 0;
    }
    const double probeMs = msSince(t);
    const long allocations = g_allocations.load() - before;
    std::printf("isCollidingAt               %8.1f M calls/s (%ld solid, %ld allocations)\n",
                PROBES / probeMs / 1000.0, solid, allocations);

    tessik::PixelMap::reset();
    platform::ArtLibrary::reset();
    fs::remove_all(dir);
    return allocations == 0 ? 0 : 1;
}
