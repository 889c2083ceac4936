#pragma once
// The game's display texts outside the cutscenes, by key. A mobile platform
// reads the "english" column, the desktop the "pc" column.

#include <memory>
#include <string>
#include <string_view>

#include "tessik/io/CSVSheet.hpp"

namespace game {

class GameStrings {
public:
    static constexpr const char* NAME_GAMESTRINGS = "GameStrings";
    static constexpr const char* STRING_NOT_FOUND = "STRING_NOT_FOUND";

    static void init();
    static std::string lookup(std::string_view key, std::string_view column = "english");
    static void reset() { ms_sheet.reset(); }

private:
    static inline std::unique_ptr<tessik::CSVSheet> ms_sheet;
};

}  // namespace game
