#pragma once
// The three text conversions that data files and screens rely on.

#include <cstdint>
#include <string_view>

namespace tessik {

class StringToPrimitive {
  public:
    // False only for "false" in any mix of letter cases.
    static bool toBool(std::string_view text);
    // The number the text spells, truncated toward zero and wrapped to 32 bits; 0 for none.
    static std::int32_t toInt(std::string_view text);
    static double toNumber(std::string_view text);
};

}  // namespace tessik
