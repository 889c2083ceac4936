#pragma once
// The help pages shown over the labyrinth and the minigames.

#include <memory>

#include "platform/Clip.hpp"
#include "platform/Container.hpp"

namespace game {

class HelpScreen : public platform::Container {
public:
    HelpScreen();
    bool isShown() const { return m_isShown; }

private:
    std::shared_ptr<platform::Clip> m_art;
    bool m_isShown = false;
};

}  // namespace game
