#pragma once
// The start-up overlay on layer "UI": it holds the episode loading screen while
// the start-up resources arrive, and names the in-game art packages.

#include <memory>
#include <string_view>

#include "game/newCore/GlimwickLoadingScreen.hpp"
#include "platform/display/Container.hpp"

namespace game {

class Ui : public platform::Container {
public:
    static constexpr std::string_view NAME_UI = "UI";
    static constexpr std::string_view NAME_HELP = "HELP_MENU";
    static constexpr std::string_view NAME_PAUSE = "PAUSE_MENU";
    static constexpr std::string_view NAME_LIT_PAUSE = "LIT_PAUSE";

    Ui();
    const std::shared_ptr<GlimwickLoadingScreen>& loadingScreen() const { return m_loadingScreen; }
    void showLoadingScreen();
    void hideLoadingScreen();

private:
    std::shared_ptr<GlimwickLoadingScreen> m_loadingScreen;
};

}  // namespace game
