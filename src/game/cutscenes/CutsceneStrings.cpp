/*
 * Keeps one shared sheet of cutscene texts, filled from the resource or from given text, and
 * leaves decoding and lookup rules to StringTable.
 */
#include "game/cutscenes/CutsceneStrings.hpp"

#include "game/core/StringTable.hpp"

namespace game {

void CutsceneStrings::init() { ms_sheet = StringTable::decodeResource(NAME_CUTSCENESTRINGS); }

void CutsceneStrings::initFromText(std::string text) {
    // A fresh sheet replaces any earlier one. The text must be in place before decode, and
    // boundCells works on the decoded cells.
    ms_sheet = std::make_unique<tessik::CSVSheet>();
    ms_sheet->cellNotFoundReturn = StringTable::STRING_NOT_FOUND;
    ms_sheet->tableName = std::string(NAME_CUTSCENESTRINGS);
    ms_sheet->data = std::move(text);
    ms_sheet->decode();
    StringTable::boundCells(*ms_sheet, NAME_CUTSCENESTRINGS);
}

std::string CutsceneStrings::lookup(std::string_view key, std::string_view column) {
    return StringTable::lookup(ms_sheet.get(), key, column);
}

}  // namespace game
