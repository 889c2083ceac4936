#include "game/cutscenes/CutsceneStrings.hpp"

#include "game/core/StringTable.hpp"

namespace game {

void CutsceneStrings::init() { ms_sheet = StringTable::decodeResource(NAME_CUTSCENESTRINGS); }

std::string CutsceneStrings::lookup(std::string_view key, std::string_view column) {
    return StringTable::lookup(ms_sheet.get(), key, column);
}

}  // namespace game
