#pragma once
// The fonts the art names for its texts. The runtime maps each name to an
// installed font; the set is kept so the names stand in one place.

#include <array>
#include <string_view>

namespace game {

struct QDFontReferences {
    static constexpr std::string_view MyriadProReg = "MyriadProReg";
    static constexpr std::string_view MyriadProBold = "MyriadProBold";
    static constexpr std::string_view MyriadProCond = "MyriadProCond";
    static constexpr std::string_view ArialReg = "ArialReg";
    static constexpr std::array<std::string_view, 4> ALL{MyriadProReg, MyriadProBold, MyriadProCond, ArialReg};
};

}  // namespace game
