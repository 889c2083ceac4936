// Feeds arbitrary text to the input-script parser: it must answer with events or
// with the line of its first error, never crash, and keep frames in order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/host/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::InputScriptResult result = platform::parseInputScript(text);
    if (!result.error) {
        for (std::size_t i = 1; i < result.events.size(); ++i)
            if (result.events[i].frame < result.events[i - 1].frame) std::abort();
    } else if (result.error->line < 1) {
        std::abort();
    }
    return 0;
}
