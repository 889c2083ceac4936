#include "game/core/StringTable.hpp"

#include <filesystem>

#include "game/newCore/Global.hpp"
#include "tessik/content/ResourceManager.hpp"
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
    return sheet;
}

std::string StringTable::lookup(const tessik::CSVSheet* sheet, std::string_view key,
                                std::string_view column) {
    if (!sheet) return STRING_NOT_FOUND;
    const std::string_view chosen = tessik::VersionCue::isMobilePlatform() ? column : DESKTOP_COLUMN;
    const tessik::CSVSheet::Cell cell = sheet->getCellByName(key, chosen);
    return cell.value_or(STRING_NOT_FOUND);
}

}  // namespace game
