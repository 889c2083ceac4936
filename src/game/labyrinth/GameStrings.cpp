/*
 * Keeps one decoded text table for the whole program; init must run before lookup, which otherwise
 * passes on a null sheet.
 */
#include "game/labyrinth/GameStrings.hpp"

#include "game/newCore/Global.hpp"
#include "game/core/StringTable.hpp"

namespace game {

void GameStrings::init() { ms_sheet = StringTable::decodeResource(NAME_GAMESTRINGS); }

std::string GameStrings::lookup(std::string_view key, std::string_view column) {
    return StringTable::lookup(ms_sheet.get(), key, column);
}

}  // namespace game
