#pragma once
// Resource names of the two menu screens.

#include <string_view>

namespace game {

class Menu {
public:
    static constexpr std::string_view NAME_START = "StartMenu";
    static constexpr std::string_view NAME_CREDITS = "CreditsMenu";
};

}  // namespace game
