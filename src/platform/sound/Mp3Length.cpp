#include "platform/sound/Mp3Length.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

enum class Version { Mpeg1, Mpeg2, Mpeg25 };

struct Frame {
    std::size_t bytes = 0;
    int samples = 0;
    int rate = 0;
    std::size_t tagOffset = 0;  // where a Xing/Info tag would stand
};

// Kilobits a second, by bitrate index; 0 is "free" (unsupported), 15 is invalid.
constexpr std::array<std::array<int, 15>, 5> BITRATES = {{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2 and 2.5, layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2 and 2.5, layers II, III
}};

std::optional<Frame> frameAt(std::span<const std::uint8_t> b, std::size_t at) {
    if (at + 4 > b.size()) return std::nullopt;
    const std::uint8_t* h = b.data() + at;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (h[1] >> 3) & 3;
    const int layerBits = (h[1] >> 1) & 3;
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    const Version version = versionBits == 3   ? Version::Mpeg1
                            : versionBits == 2 ? Version::Mpeg2
                                               : Version::Mpeg25;
    const int layer = 4 - layerBits;  // 1, 2 or 3
    const bool padded = (h[2] >> 1) & 1;
    const bool mono = (h[3] >> 6) == 3;
    const bool crc = (h[1] & 1) == 0;

    constexpr int RATES[3] = {44100, 48000, 32000};
    Frame f;
    f.rate = RATES[rateIndex] / (version == Version::Mpeg1 ? 1 : version == Version::Mpeg2 ? 2 : 4);
    const int table = version == Version::Mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const long bitsPerSecond = BITRATES[table][bitrateIndex] * 1000L;
    if (layer == 1) {
        f.samples = 384;
        f.bytes = static_cast<std::size_t>((12 * bitsPerSecond / f.rate + padded) * 4);
    } else {
        const bool halfFrame = layer == 3 && version != Version::Mpeg1;
        f.samples = halfFrame ? 576 : 1152;
        f.bytes = static_cast<std::size_t>((halfFrame ? 72 : 144) * bitsPerSecond / f.rate + padded);
    }
    if (layer == 3) {
        const std::size_t sideInfo = version == Version::Mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
        f.tagOffset = 4 + (crc ? 2 : 0) + sideInfo;
    }
    return f;
}

std::size_t id3v2Size(std::span<const std::uint8_t> b) {
    if (b.size() < 10 || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i) {
        if (b[i] & 0x80) return 0;  // not a tag's size: leave the bytes to the frame search
        size = (size << 7) | b[i];
    }
    const bool footer = b[5] & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

bool isInfoFrame(std::span<const std::uint8_t> b, std::size_t at, const Frame& f) {
    if (f.tagOffset == 0 || f.tagOffset + 4 > f.bytes) return false;
    const std::uint8_t* tag = b.data() + at + f.tagOffset;
    return std::memcmp(tag, "Xing", 4) == 0 || std::memcmp(tag, "Info", 4) == 0;
}

// The samples an encoder put before and after the sound (its delay and
// padding), which decoders leave out: from the encoder's extension of an Info
// frame, 0 without one.
int encoderPadding(std::span<const std::uint8_t> b, std::size_t at, const Frame& f) {
    constexpr std::size_t NAME = 120, DELAY = 141;
    if (f.tagOffset + DELAY + 3 > f.bytes) return 0;
    const std::uint8_t* tag = b.data() + at + f.tagOffset;
    if (std::memcmp(tag + NAME, "LAME", 4) != 0 && std::memcmp(tag + NAME, "Lavc", 4) != 0 &&
        std::memcmp(tag + NAME, "Lavf", 4) != 0)
        return 0;
    const std::uint8_t* d = tag + DELAY;
    const int delay = (d[0] << 4) | (d[1] >> 4);
    const int padding = ((d[1] & 0x0F) << 8) | d[2];
    return delay + padding;
}

}  // namespace

std::optional<double> mp3LengthMs(std::span<const std::uint8_t> bytes) {
    std::size_t at = id3v2Size(bytes);
    double seconds = 0;
    double trimmed = 0;  // the encoder's delay and padding, in seconds
    bool found = false;
    while (at < bytes.size()) {
        const auto f = frameAt(bytes, at);
        // A cut-off last frame does not play whole: it is left out.
        if (!f || f->bytes < 4 || at + f->bytes > bytes.size()) break;
        if (!found && isInfoFrame(bytes, at, *f))
            trimmed = static_cast<double>(encoderPadding(bytes, at, *f)) / f->rate;
        else
            seconds += static_cast<double>(f->samples) / f->rate;
        found = true;
        at += f->bytes;
    }
    if (!found) return std::nullopt;
    return std::max(0.0, seconds - trimmed) * 1000.0;
}

}  // namespace platform
