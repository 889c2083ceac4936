#pragma once
// The episode loading screen: the loader art with its bar of 100 frames, one
// per percent, following the resource manager's progress.

#include <memory>

#include "platform/art/Clip.hpp"
#include "tessik/content/LoadingScreen.hpp"

namespace game {

class GlimwickLoadingScreen : public tessik::LoadingScreen {
public:
    static constexpr unsigned STATE_PRELOADING = 0;

    // Constructs and then enters the state: the two steps of a loading screen.
    static std::shared_ptr<GlimwickLoadingScreen> create(unsigned state);
    GlimwickLoadingScreen();

    void setState(unsigned state) override;
    const std::shared_ptr<platform::Clip>& loadScreen() const { return m_loadScreen; }
    std::shared_ptr<platform::Clip> loadingBar() const { return m_pLoadingBar; }

private:
    std::shared_ptr<platform::Clip> m_loadScreen;
};

}  // namespace game
