/*
 * Makes one loading screen, already in its preloading state, and adds or removes that same object.
 */
#include "game/newCore/Ui.hpp"

namespace game {

Ui::Ui() : m_loadingScreen(GlimwickLoadingScreen::create(GlimwickLoadingScreen::STATE_PRELOADING)) {}

void Ui::showLoadingScreen() {
    if (m_loadingScreen) addChild(m_loadingScreen);
}

void Ui::hideLoadingScreen() {
    if (m_loadingScreen) removeChild(m_loadingScreen.get());
}

}  // namespace game
