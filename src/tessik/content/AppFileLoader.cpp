/*
 * Answers file requests through callbacks, all of them routed through later. With a current
 * runtime the work is posted to it; inside a Chain, or without a runtime, it runs before the call
 * returns, so callers must cope with both orders.
 */
#include "tessik/content/AppFileLoader.hpp"

#include <limits>

#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"

namespace tessik {

namespace {
bool g_chained = false;
}

// Remembers the previous flag, so that the end of a nested Chain leaves the outer one in force.
AppFileLoader::Chain::Chain() : m_outer(g_chained) {
    g_chained = true;
}

AppFileLoader::Chain::~Chain() {
    g_chained = m_outer;
}

bool AppFileLoader::chained() {
    return g_chained;
}

void AppFileLoader::later(std::function<void()> work) {
    if (g_chained) {
        work();
        return;
    }
    if (auto* rt = platform::Runtime::currentOrNull()) {
        rt->post(std::move(work));
    } else {
        work();
    }
}

void AppFileLoader::readSize(const std::string& url, SizeHandler onSize, ErrorHandler onError) {
    // The work may run after this call has returned, so it owns copies of the url and handlers. A
    // negative size means failure, and exactly one handler is called.
    later([url, onSize = std::move(onSize), onError = std::move(onError)] {
        const std::int64_t size = platform::Files::size(platform::Folder::App, url);
        if (size < 0) {
            onError("cannot read the size of \"" + url + "\"");
            return;
        }
        // Byte counts are 32-bit; anything bigger is counted at the limit.
        const auto limit = static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max());
        onSize(static_cast<std::uint32_t>(size > limit ? limit : size));
    });
}

void AppFileLoader::release(std::function<void()> onReleased) {
    later([onReleased = std::move(onReleased)] {
        if (onReleased) onReleased();
    });
}

}  // namespace tessik
