#pragma once
// The six display layers of the game, bottom to top. Everything the game shows
// goes onto a layer by name, so what covers what follows this order.

#include <array>
#include <string_view>

namespace game {

class BaseGameLayers {
public:
    static constexpr std::string_view NAME_BACKGROUND_COLOR = "BackgroundColor";
    static constexpr std::string_view NAME_BACKGROUND = "Background";
    static constexpr std::string_view NAME_PRIMARY = "Primary";
    static constexpr std::string_view NAME_PLAYER = "Player";
    static constexpr std::string_view NAME_UI = "UI";
    static constexpr std::string_view NAME_DEBUG = "Debug";
    static constexpr std::array<std::string_view, 6> ALL{NAME_BACKGROUND_COLOR, NAME_BACKGROUND, NAME_PRIMARY,
                                                         NAME_PLAYER,           NAME_UI,         NAME_DEBUG};

    static void create();
};

}  // namespace game
