/*
 * Drives a Runtime one frame at a time until RunControl ends the run, then returns its exit code;
 * frames follow without delay unless throttleMs is above zero.
 */
#include "platform/host/HeadlessBackend.hpp"

#include <chrono>
#include <thread>

#include "platform/host/RunControl.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

std::unique_ptr<Clock> HeadlessBackend::createClock() const {
    return std::make_unique<ManualClock>();
}

int HeadlessBackend::run(Runtime& runtime, const RunOptions& options,
                         const std::vector<ScriptEvent>& script) {
    // False means a frame is drawn only when a script screenshot is due in it.
    RunControl control(runtime, options, script, false);
    const auto pause = std::chrono::milliseconds(options.throttleMs);
    while (control.beginFrame()) {
        runtime.runFrame();
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    return control.finish();
}

}  // namespace platform
