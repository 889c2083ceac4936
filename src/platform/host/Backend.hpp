#pragma once
// What runs the frame loop: a window on the screen, or nothing at all
// (headless, for tests and screenshots). Both run the same runtime the same
// way; they differ in the clock, in where input comes from and in whether
// every frame is drawn.

#include <memory>
#include <vector>

#include "platform/runtime/Clock.hpp"
#include "platform/host/InputScript.hpp"
#include "platform/runtime/RunOptions.hpp"

namespace platform {

class Runtime;

// Exit codes of a run.
constexpr int EXIT_RUN_OK = 0;
constexpr int EXIT_RUN_FAILED = 1;  // no window, or a screenshot that could not be written
constexpr int EXIT_RUN_USAGE = 2;   // a bad command line or input script

class Backend {
  public:
    virtual ~Backend() = default;
    // The clock the runtime is to be made with.
    virtual std::unique_ptr<Clock> createClock() const = 0;
    // Starts what the run takes from the system (a window's video start)
    // ahead of run(), so that the program can do other start-up work beside
    // it; run() starts it itself when this was not called.
    virtual void prepare() {}
    // Runs frames until the script, the frame count, the game or the user ends
    // the run; answers the exit code.
    virtual int run(Runtime& runtime, const RunOptions& options, const std::vector<ScriptEvent>& script) = 0;
};

// The headless backend for --headless, the window backend otherwise.
std::unique_ptr<Backend> createBackend(const RunOptions& options);

}  // namespace platform
