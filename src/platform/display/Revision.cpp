#include "platform/display/Revision.hpp"

#include <atomic>

namespace platform {

std::uint64_t freshRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform
