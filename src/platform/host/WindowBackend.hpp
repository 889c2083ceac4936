#pragma once
// Runs the frame loop in a resizable window at 30 frames a second on the real
// clock: the stage picture is scaled to fit the window (centred, at the top),
// mouse, keys and typed text come from the window, and closing it ends the
// run. The system clipboard is used while the window exists.
//
// The screen is touched only when the stage picture changed or the window
// asks for its pixels again (shown, exposed, resized, restored, its render
// device lost); a frame that painted nothing new costs no present at all.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/Backend.hpp"

namespace platform {

constexpr const char* WINDOW_TITLE = "Quarnel Dovet";

class VideoSession;

class WindowBackend : public Backend {
  public:
    WindowBackend();
    ~WindowBackend() override;
    std::unique_ptr<Clock> createClock() const override;
    // Starts SDL's video (D-Bus, the X input method: tens of milliseconds).
    void prepare() override;
    int run(Runtime& runtime, const RunOptions& options, const std::vector<ScriptEvent>& script) override;

    // Pictures put on the screen so far in this run.
    std::int64_t presents() const { return m_presents; }

  private:
    std::int64_t m_presents = 0;
    std::unique_ptr<VideoSession> m_video;
};

}  // namespace platform
