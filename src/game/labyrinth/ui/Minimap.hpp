#pragma once
// The 5 x 5 minimap of the current level. Made once by the controller; not
// displayed until a level starts.

#include <memory>

#include "platform/Container.hpp"
#include "platform/Timer.hpp"

namespace game {

class Minimap : public platform::Container {
public:
    Minimap() { setVisible(false); }
    void hideMinimap() { setVisible(false); }
    // There is no position timer before the first level start.
    void stopUpdateTimer() {
        if (m_pUpdateTimer) m_pUpdateTimer->reset();
    }
    void startUpdateTimer() {
        if (m_pUpdateTimer) m_pUpdateTimer->start();
    }

private:
    std::shared_ptr<platform::Timer> m_pUpdateTimer;
};

}  // namespace game
