/*
 * Finds the loader art and its bar once, then hands the base class two callbacks: one adds the
 * art, the other moves the bar to the loaded percentage. Missing art leaves the pointers null,
 * which both callbacks check.
 */
#include "game/newCore/GlimwickLoadingScreen.hpp"

#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game {

std::shared_ptr<GlimwickLoadingScreen> GlimwickLoadingScreen::create(unsigned state) {
    auto screen = std::make_shared<GlimwickLoadingScreen>();
    screen->setState(state);
    return screen;
}

GlimwickLoadingScreen::GlimwickLoadingScreen() {
    m_loadScreen = platform::ArtLibrary::makeSymbol("GlimwickLoader");
    if (!m_loadScreen) {
        tessik::Tracer::traceLog("The loader art GlimwickLoader is missing", "GlimwickLoadingScreen");
        return;
    }
    if (auto loader = std::dynamic_pointer_cast<platform::Container>(m_loadScreen->getChildByName("mc_loader"))) {
        m_pLoadingBar = std::dynamic_pointer_cast<platform::Clip>(loader->getChildByName("mc_loaderBar"));
    }
}

void GlimwickLoadingScreen::setState(unsigned state) {
    if (state == STATE_PRELOADING) {
        // Both callbacks hold a bare this, so they must not be called after the screen is gone.
        m_fBuildFunc = [this] {
            if (m_loadScreen) addChild(m_loadScreen);
        };
        m_fUpdateFunc = [this] {
            // Frame n shows n percent; nothing loaded yet shows the first frame.
            if (m_pLoadingBar) m_pLoadingBar->gotoAndStop(static_cast<int>(m_loadPercent == 0 ? 1 : m_loadPercent));
        };
    }
    // Comes last, so the base enters the state with both callbacks already set.
    tessik::LoadingScreen::setState(state);
}

}  // namespace game
