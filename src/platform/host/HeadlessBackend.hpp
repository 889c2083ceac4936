#pragma once
// Runs the frame loop with no window and no waiting, on a clock of exactly
// 30 frames a second, so that the same input gives the same frames.

#include "platform/host/Backend.hpp"

namespace platform {

class HeadlessBackend : public Backend {
  public:
    std::unique_ptr<Clock> createClock() const override;
    int run(Runtime& runtime, const RunOptions& options, const std::vector<ScriptEvent>& script) override;
};

}  // namespace platform
