/*
 * Steers one run around the Runtime's frames. A caller alternates beginFrame with a runtime frame
 * until beginFrame answers false, then calls finish for the exit code. beginFrame queues the
 * script's due input and notes the screenshots; the two handlers then draw the stage and save
 * them, so rendering has to precede the end of the frame. The frame index advances only in
 * endOfFrame.
 */
#include "platform/host/RunControl.hpp"

#include <cstdio>

#include "platform/host/Backend.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/render/Png.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {
constexpr const char* LOG_NAME = "Run";
}

RunControl::RunControl(Runtime& runtime, const RunOptions& options, std::vector<ScriptEvent> script,
                       bool drawEveryFrame)
    : m_runtime(runtime),
      m_options(options),
      m_script(std::move(script)),
      m_drawEveryFrame(drawEveryFrame),
      m_renderer(options.stageColor) {
    m_runtime.setRenderHandler([this] { render(); });
    m_runtime.setEndOfFrameHandler([this] { endOfFrame(); });
}

// The handlers capture this, so they must be cleared before the object goes away.
RunControl::~RunControl() {
    m_runtime.setRenderHandler({});
    m_runtime.setEndOfFrameHandler({});
}

bool RunControl::beginFrame() {
    // A limit of 0 ends the run before its first frame.
    if (m_options.frames && m_frameIndex >= *m_options.frames) m_over = true;
    if (m_runtime.quitRequested()) m_over = true;
    if (m_over) return false;
    m_drewThisFrame = false;
    m_shotsDue.clear();
    m_quitDue = false;
    using Kind = InputEvent::Kind;
    // Stops at the first later event, so the script must be sorted by frame. With events at 3, 3
    // and 7, frame 3 takes two and leaves m_next at the third.
    while (m_next < m_script.size() && m_script[m_next].frame <= m_frameIndex) {
        const ScriptEvent& e = m_script[m_next++];
        switch (e.verb) {
            case ScriptEvent::Verb::Move:
                m_runtime.queueInput({Kind::Move, e.x, e.y, 0, {}});
                break;
            case ScriptEvent::Verb::Down:
                m_runtime.queueInput({Kind::Down, e.x, e.y, 0, {}});
                break;
            case ScriptEvent::Verb::Up:
                m_runtime.queueInput({Kind::Up, e.x, e.y, 0, {}});
                break;
            case ScriptEvent::Verb::Click:
                m_runtime.queueInput({Kind::Down, e.x, e.y, 0, {}});
                m_runtime.queueInput({Kind::Up, e.x, e.y, 0, {}});
                break;
            case ScriptEvent::Verb::KeyDown:
                m_runtime.queueInput({Kind::KeyDown, 0, 0, e.code, {}});
                break;
            case ScriptEvent::Verb::KeyUp:
                m_runtime.queueInput({Kind::KeyUp, 0, 0, e.code, {}});
                break;
            case ScriptEvent::Verb::Key:
                m_runtime.queueInput({Kind::KeyDown, 0, 0, e.code, {}});
                m_runtime.queueInput({Kind::KeyUp, 0, 0, e.code, {}});
                break;
            case ScriptEvent::Verb::Text:
                m_runtime.queueInput({Kind::Text, 0, 0, 0, e.text});
                break;
            case ScriptEvent::Verb::Shot:
                m_shotsDue.push_back(e.text);
                break;
            // Only noted here: the current frame still runs and its screenshots are saved before
            // endOfFrame ends the run.
            case ScriptEvent::Verb::Quit:
                m_quitDue = true;
                break;
        }
    }
    return true;
}

void RunControl::render() {
    if (!m_drawEveryFrame && m_shotsDue.empty()) return;
    m_renderer.render(m_runtime.stage());
    m_drewThisFrame = true;
}

void RunControl::endOfFrame() {
    for (const std::string& path : m_shotsDue) writeShot(path);
    m_shotsDue.clear();
    // Counted after the screenshots. With a limit of 3, frames 0, 1 and 2 run, then the index
    // reaches 3 and the run is over.
    ++m_frameIndex;
    if (m_quitDue || m_runtime.quitRequested() || (m_options.frames && m_frameIndex >= *m_options.frames)) {
        m_over = true;
    }
}

void RunControl::writeShot(const std::string& path) {
    std::string error;
    if (writePng(m_renderer.image(), path, &error)) {
        log(LogLevel::Info, LOG_NAME, "wrote the screenshot " + path);
        return;
    }
    // The caller asked for this picture: not getting it fails the run.
    std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
    // Stays set, so one failed picture decides the exit code even if the run goes on and later
    // ones succeed.
    m_failed = true;
}

int RunControl::finish() {
    m_over = true;
    if (!m_options.screenshotPath.empty()) {
        // Draws afresh, because the last frame may have been skipped by render.
        m_renderer.render(m_runtime.stage());
        writeShot(m_options.screenshotPath);
    }
    return m_failed ? EXIT_RUN_FAILED : EXIT_RUN_OK;
}

}  // namespace platform
