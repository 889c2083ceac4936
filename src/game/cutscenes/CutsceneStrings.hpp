#pragma once
// The texts of the cutscenes, by key, with the same column rule as the game's table.

#include <memory>
#include <string>
#include <string_view>

#include "tessik/io/CSVSheet.hpp"

namespace game {

class CutsceneStrings {
public:
    static constexpr const char* NAME_CUTSCENESTRINGS = "CSStrings";

    static void init();
    static std::string lookup(std::string_view key, std::string_view column = "english");
    static void reset() { ms_sheet.reset(); }
    // Decodes a table given as text instead of the loaded resource (tests).
    static void initFromText(std::string text);

private:
    static inline std::unique_ptr<tessik::CSVSheet> ms_sheet;
};

}  // namespace game
