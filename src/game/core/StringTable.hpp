#pragma once
// What the game's two string tables share: decoding a loaded CSV resource once
// (and releasing the raw text) and the column rule of a look-up.

#include <memory>
#include <string>
#include <string_view>

#include "tessik/io/CSVSheet.hpp"

namespace game {

class StringTable {
public:
    static constexpr const char* LOG_NAME = "StringTable";
    static constexpr const char* STRING_NOT_FOUND = "STRING_NOT_FOUND";
    static constexpr const char* DESKTOP_COLUMN = "pc";

    // Takes the resource's text from the resource manager, unloading it in the same call.
    static std::unique_ptr<tessik::CSVSheet> decodeResource(const std::string& resourceName);
    // Cuts every cell longer than a text field holds to that length, with one
    // log line a row naming the table and the key: a field would cut it anyway,
    // but only here are the table and the key known.
    static void boundCells(tessik::CSVSheet& sheet, std::string_view tableName);
    // The named column on a mobile platform, "pc" everywhere else.
    static std::string lookup(const tessik::CSVSheet* sheet, std::string_view key, std::string_view column);
};

}  // namespace game
