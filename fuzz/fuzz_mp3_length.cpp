// Feeds arbitrary bytes to the MP3 length reader: nothing may crash, and a
// length it gives is a finite number of milliseconds no longer than the bytes
// could hold (the slowest frames, at 8 kbit/s, play about a millisecond a
// byte; a frame's size is rounded down).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/sound/Mp3Length.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto ms = platform::mp3LengthMs(std::span<const std::uint8_t>(data, size));
    if (!ms) return 0;
    if (!std::isfinite(*ms) || *ms < 0 || *ms > 1.1 * static_cast<double>(size)) std::abort();
    return 0;
}
