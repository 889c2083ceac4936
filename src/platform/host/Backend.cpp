/*
 * Chooses the frame loop from the headless option alone; the caller owns the new backend.
 */
#include "platform/host/Backend.hpp"

#include "platform/host/HeadlessBackend.hpp"
#include "platform/host/WindowBackend.hpp"

namespace platform {

std::unique_ptr<Backend> createBackend(const RunOptions& options) {
    if (options.headless) return std::make_unique<HeadlessBackend>();
    return std::make_unique<WindowBackend>();
}

}  // namespace platform
