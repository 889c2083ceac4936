/*
 * Numeric text follows the NumberText rules, so text that spells no number gives not-a-number as a
 * real and 0 as an integer.
 */
#include "tessik/utils/StringToPrimitive.hpp"

#include <cctype>

#include "tessik/utils/NumberText.hpp"

namespace tessik {

bool StringToPrimitive::toBool(std::string_view text) {
    constexpr std::string_view FALSE_TEXT = "false";
    // Other lengths, the empty text included, read as true; nothing is trimmed.
    if (text.size() != FALSE_TEXT.size()) return true;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != FALSE_TEXT[i]) return true;
    return false;
}

std::int32_t StringToPrimitive::toInt(std::string_view text) {
    return NumberText::toInt32(NumberText::toNumber(text));
}

double StringToPrimitive::toNumber(std::string_view text) {
    return NumberText::toNumber(text);
}

}  // namespace tessik
