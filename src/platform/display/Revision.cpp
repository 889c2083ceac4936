#include "platform/display/Revision.hpp"

#include <atomic>

namespace platform {

namespace {

std::atomic<std::uint64_t> s_nextRevision{1};
// Written on the frame thread only: a plain increment, no locked one, as a
// node may move thousands of times a frame.
std::atomic<std::uint64_t> s_displayChanges{0};

}  // namespace

std::uint64_t freshRevision() {
    return s_nextRevision.fetch_add(1, std::memory_order_relaxed);
}

void noteDisplayChange() {
    s_displayChanges.store(s_displayChanges.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

std::uint64_t displayChangeCount() {
    // Both only grow, so their sum moves whenever either does.
    return s_nextRevision.load(std::memory_order_relaxed) + s_displayChanges.load(std::memory_order_relaxed);
}

}  // namespace platform
