#pragma once
// The registry of the nineteen level classes under the qualified names the
// level files write, with the members each accepts from its file, and the
// names of the level-select icons' art symbols.

#include <array>
#include <string_view>

#include "tessik/content/LevelClassRegistry.hpp"

namespace game {

class QDGameFactoryReferences {
public:
    static constexpr std::array<std::string_view, 20> LEVEL_SYMBOLS{
        "Level01_Res", "Level02_Res", "Level03_Res", "Level04_Res", "Level05_Res", "Level06_Res", "Level07_Res",
        "Level08_Res", "Level09_Res", "Level10_Res", "Level11_Res", "Level12_Res", "Level13_Res", "Level14_Res",
        "Level15_Res", "Level16_Res", "Level17_Res", "Level18_Res", "Level19_Res", "Level20_Res"};

    // Filled on first use.
    static const tessik::LevelClassRegistry& registry();
    static void fill(tessik::LevelClassRegistry& registry);
};

}  // namespace game
