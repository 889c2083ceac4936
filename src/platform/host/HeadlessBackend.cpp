#include "platform/host/HeadlessBackend.hpp"

#include "platform/host/RunControl.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

std::unique_ptr<Clock> HeadlessBackend::createClock() const {
    return std::make_unique<ManualClock>();
}

int HeadlessBackend::run(Runtime& runtime, const RunOptions& options,
                         const std::vector<ScriptEvent>& script) {
    RunControl control(runtime, options, script, false);
    while (control.beginFrame()) runtime.runFrame();
    return control.finish();
}

}  // namespace platform
