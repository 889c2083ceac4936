#include "game/core/RendererController.hpp"

namespace game {

RendererController::RendererController(double periodMs, const platform::Rect& viewport)
    : m_viewport(viewport), m_timer(platform::Timer::create(periodMs, 0)) {
    m_timer->onTimer([this](platform::Timer&) { render(); });
    m_timer->start();
}

RendererController::~RendererController() { m_timer->onTimer({}); }

void RendererController::render() {
    // A function may register new ones; run the list as it was.
    const std::vector<RenderFunction> functions = m_functions;
    for (const RenderFunction& f : functions)
        if (f) f(m_viewport);
}

}  // namespace game
