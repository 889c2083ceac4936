#pragma once
// Runs the visibility cull on its own repeating timer: every period it calls
// the registered functions with the viewport, so off-screen tiles and actors
// are hidden without a per-frame cost.

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/runtime/Timer.hpp"

namespace game {

class RendererController {
public:
    using RenderFunction = std::function<void(const platform::Rect&)>;

    RendererController(double periodMs, const platform::Rect& viewport);
    ~RendererController();

    void updateRenderFunctions(std::vector<RenderFunction> list) { m_functions = std::move(list); }
    void render();
    const platform::Rect& viewport() const { return m_viewport; }
    const std::shared_ptr<platform::Timer>& timer() const { return m_timer; }

private:
    platform::Rect m_viewport;
    std::shared_ptr<platform::Timer> m_timer;
    std::vector<RenderFunction> m_functions;
};

}  // namespace game
