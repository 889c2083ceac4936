/*
 * Runs the build step before the update step, skipping unset ones; updateLoadingScreen() first
 * copies the percentage the steps may read.
 */
#include "tessik/content/LoadingScreen.hpp"

#include "tessik/content/LoadingInfo.hpp"

namespace tessik {

void LoadingScreen::setState(unsigned /*state*/) {
    if (m_fBuildFunc) m_fBuildFunc();
    if (m_fUpdateFunc) m_fUpdateFunc();
}

void LoadingScreen::updateLoadingScreen() {
    m_loadPercent = LoadingInfo::loadPercent();
    if (m_fUpdateFunc) m_fUpdateFunc();
}

}  // namespace tessik
