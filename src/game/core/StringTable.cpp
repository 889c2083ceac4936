/*
 * Turns a CSV resource into a sheet whose cells fit a text field, and answers look-ups in it.
 * decodeResource fetches and unloads the raw text, decodes it and hands the sheet to boundCells,
 * which replaces the rows that are too long; lookup then reads the finished sheet. No state is
 * kept here, so the caller owns the sheet and has to hold on to it.
 */
#include "game/core/StringTable.hpp"

#include <filesystem>

#include "game/newCore/Global.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/VersionCue.hpp"

namespace game {

std::unique_ptr<tessik::CSVSheet> StringTable::decodeResource(const std::string& resourceName) {
    auto sheet = std::make_unique<tessik::CSVSheet>();
    sheet->cellNotFoundReturn = std::string(STRING_NOT_FOUND);
    // Its log lines name the file a maintainer would open.
    sheet->tableName = resourceName;
    if (const tessik::ResourceInfoPtr info = Global::resourceManager().getResourceInfo(resourceName);
        info && !info->url().empty())
        sheet->tableName = std::filesystem::path(info->url()).filename().string();
    const tessik::ResourceContent content = Global::resourceManager().getResourceAndUnload(resourceName);
    if (content.text) sheet->data = *content.text;
    sheet->decode();
    boundCells(*sheet, sheet->tableName);
    return sheet;
}

void StringTable::boundCells(tessik::CSVSheet& sheet, std::string_view tableName) {
    const auto max = static_cast<std::size_t>(platform::TextField::MAX_TEXT_CHARS);
    for (int i = 0; i < sheet.height(); ++i) {
        const tessik::CSVSheet::Row* row = sheet.getRow(i);
        if (!row) continue;
        tessik::CSVSheet::Row cut = *row;
        bool changed = false;
        for (tessik::CSVSheet::Cell& cell : cut) {
            // A cell of no more bytes than that holds no more characters either.
            if (!cell || cell->size() <= max) continue;
            // More bytes than the limit need not mean more characters. With a limit of 10, six
            // two-byte letters take 12 bytes but all fit, so kept is 12 and the cell stays as it
            // is.
            const std::size_t kept = platform::TextField::firstChars(*cell, max).size();
            if (kept == cell->size()) continue;
            cell->resize(kept);
            changed = true;
        }
        if (!changed) continue;
        // Copied before removeRow, because row points at the sheet's own row.
        const std::string key = !row->empty() && row->front() ? *row->front() : std::string();
        tessik::Tracer::traceLog(std::string(tableName) + ": the row \"" + platform::clipForLog(key) +
                                     "\" holds a text longer than " + std::to_string(max) +
                                     " characters; it is cut there",
                                 LOG_NAME);
        sheet.removeRow(i);
        // Going back in at the same index keeps the row order and the height, so the loop's i
        // stays right.
        sheet.insertRow(std::move(cut), i);
    }
}

std::string StringTable::lookup(const tessik::CSVSheet* sheet, std::string_view key, std::string_view column) {
    if (!sheet) return STRING_NOT_FOUND;
    const std::string_view chosen = tessik::VersionCue::isMobilePlatform() ? column : DESKTOP_COLUMN;
    const tessik::CSVSheet::Cell cell = sheet->getCellByName(key, chosen);
    return cell.value_or(STRING_NOT_FOUND);
}

}  // namespace game
