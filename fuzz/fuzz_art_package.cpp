// Feeds arbitrary bytes to the art package reader. A package that is accepted
// is also brought to life: its main clip and a few symbols are made and played
// for some frames, so the maker closures and the timelines are exercised too.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/art/ArtPackage.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"

// The font and drawing libraries keep process-wide caches that the leak
// checker cannot follow; they are not the reader's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libpangoft2\n"
           "leak:libcairo\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libharfbuzz\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::setLogSink({});
        return true;
    }();
    (void)quiet;
    platform::Runtime rt;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto package = platform::ArtPackage::parse(bytes, "fuzz/input.art");
    if (!package) return 0;
    auto root = package->root();
    rt.stage().addChild(root);
    int made = 0;
    for (const auto& [name, symbol] : package->symbols()) {
        if (++made > 4) break;
        if (auto clip = symbol->make()) {
            clip->gotoAndStop(symbol->totalFrames());
            clip->gotoAndPlay(1);
            rt.stage().addChild(clip);
        }
    }
    for (int i = 0; i < 5; ++i) rt.runFrame();
    (void)root->getBounds(nullptr);
    package->release();
    return 0;
}
