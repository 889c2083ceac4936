// Feeds arbitrary bytes to the level-file reader: XML text to the list of
// layers, objects and segments. Nothing may crash, hang or leak, whatever the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessik/content/GameFactory.hpp"

namespace {

struct Crate : platform::Node {
    std::string label;
    double weight = 0;
    std::int32_t count = 0;
    std::uint32_t size = 0;
    bool open = false;
};

struct Marker {
    double x = 0, y = 0;
    void setX(double v) { x = v; }
    void setY(double v) { y = v; }
};

tessik::LevelClassRegistry& registry() {
    static tessik::LevelClassRegistry r = [] {
        tessik::LevelClassRegistry reg;
        reg.add<Crate>("fuzz.Crate")
            .member("label", &Crate::label)
            .member("weight", &Crate::weight)
            .member("count", &Crate::count)
            .member("size", &Crate::size)
            .member("open", &Crate::open);
        reg.add<Marker>("fuzz.Marker");
        return reg;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessik::GameFactory factory;
    factory.setRegistry(&registry());
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool objectsOnly = size > 0 && (data[0] & 1) != 0;
    factory.buildFromText("data/m1a/levels/labyrinth/tmazeLevel01.map", text, objectsOnly);
    // Touch what a consumer would read.
    for (const auto& thing : factory.levelObjects()) {
        if (const auto* v = std::get_if<std::shared_ptr<tessik::LevelVector>>(&thing))
            (*v)->setX((*v)->x() + 1);
        if (const auto* b = std::get_if<std::shared_ptr<tessik::LevelBackground>>(&thing))
            (*b)->setResourceExtension();
    }
    return 0;
}
