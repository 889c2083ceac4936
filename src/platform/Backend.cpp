/*
 * Chooses between the headless and the window backend by the run options; the caller owns the
 * result.
 */
#include "platform/Backend.hpp"

#include "platform/HeadlessBackend.hpp"
#include "platform/WindowBackend.hpp"

namespace platform {

std::unique_ptr<Backend> createBackend(const RunOptions& options) {
    if (options.headless) return std::make_unique<HeadlessBackend>();
    return std::make_unique<WindowBackend>();
}

}  // namespace platform
