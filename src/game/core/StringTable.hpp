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
    static constexpr const char* STRING_NOT_FOUND = "STRING_NOT_FOUND";
    static constexpr const char* DESKTOP_COLUMN = "pc";

    // Takes the resource's text from the resource manager, unloading it in the same call.
    static std::unique_ptr<tessik::CSVSheet> decodeResource(const std::string& resourceName);
    // The named column on a mobile platform, "pc" everywhere else.
    static std::string lookup(const tessik::CSVSheet* sheet, std::string_view key, std::string_view column);
};

}  // namespace game
