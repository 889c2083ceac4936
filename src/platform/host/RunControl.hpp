#pragma once
// The bookkeeping both backends share: feeding the input script into the
// runtime at its frames, writing the screenshots it asks for, and ending the
// run after the last frame wanted.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/InputScript.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/RunOptions.hpp"

namespace platform {

class Runtime;

class RunControl {
  public:
    // `drawEveryFrame`: a window shows every frame; headless draws only for screenshots.
    RunControl(Runtime& runtime, const RunOptions& options, std::vector<ScriptEvent> script,
               bool drawEveryFrame);
    ~RunControl();
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    // Before a frame: queues the script's input of that frame. False when the
    // run is already over (no frame is to run).
    bool beginFrame();
    bool over() const { return m_over; }
    // Writes the final screenshot, if one was asked for; answers the exit code.
    int finish();

    const Renderer& renderer() const { return m_renderer; }
    Renderer& renderer() { return m_renderer; }
    // True when the frame just run drew a new stage picture.
    bool drewThisFrame() const { return m_drewThisFrame; }

  private:
    void render();
    void endOfFrame();
    void writeShot(const std::string& path);

    Runtime& m_runtime;
    RunOptions m_options;
    std::vector<ScriptEvent> m_script;
    std::size_t m_next = 0;  // the first script event not yet handled
    bool m_drawEveryFrame;
    Renderer m_renderer;
    std::vector<std::string> m_shotsDue;
    bool m_quitDue = false;
    bool m_over = false;
    bool m_failed = false;
    bool m_drewThisFrame = false;
    std::int64_t m_frameIndex = 0;  // the frame being run, counted from 0
};

}  // namespace platform
