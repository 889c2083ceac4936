#pragma once
// How long an MP3 file plays, read from its frame headers alone (nothing is
// decoded). Used where no decoder is at hand but the game still has to know
// when a voice ends.

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// The playing time of the MPEG audio frames at the start of `bytes` (after an
// ID3v2 tag, if any), up to the first byte that does not begin a frame; a
// Xing/Info frame carries no sound and is not counted, and the encoder's delay
// and padding it names are left out, as decoders leave them out. Null when no
// frame is found.
std::optional<double> mp3LengthMs(std::span<const std::uint8_t> bytes);

}  // namespace platform
