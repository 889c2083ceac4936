#pragma once
// One running cutscene: it pauses the labyrinth, shows itself in the cutscene
// window and plays its script step by step.

#include "platform/Container.hpp"

namespace game {

class GlimwickCutsceneImpl : public platform::Container {
public:
    bool isCutsceneShown() const { return m_isCutsceneShown; }

private:
    bool m_isCutsceneShown = false;
};

}  // namespace game
