/*
 * Checks the playing time of an MP3 as worked out from its frame headers, first on byte streams
 * built here and then on real sound files, where it is compared with what the mixer finds by
 * decoding. The synthetic streams are silent frames with tags, damage or encoder information
 * added, each paired with a length worked out from samples and sample rate. The last test uses the
 * same length to judge when the fake sound backend ends its voices, stepping the runtime frame by
 * frame. The file tests point the app folder at the test data and reset it when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/sound/Mp3Length.hpp"
#include "platform/sound/SdlSoundBackend.hpp"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One frame of silence: a header and zeros, `bytes` long in all.
void addFrame(Bytes& out, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::size_t bytes,
              const char* tag = nullptr, std::size_t tagAt = 0) {
    // Frames are appended to whatever out already holds, so the tag position is counted from the
    // start of this frame, not of the buffer.
    const std::size_t start = out.size();
    out.insert(out.end(), {0xFF, b1, b2, b3});
    out.resize(start + bytes, 0);
    if (tag) std::memcpy(out.data() + start + tagAt, tag, 4);
}

// MPEG 1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417 bytes (418 padded), 1152 samples.
constexpr std::uint8_t M1 = 0xFB, M1_128 = 0x90, M1_128_PADDED = 0x92, STEREO = 0x00;
// About 26.12 ms.
constexpr double M1_FRAME_MS = 1152 * 1000.0 / 44100;
// MPEG 2 layer III, 64 kbit/s, 22.05 kHz, mono: 208 bytes, 576 samples.
constexpr std::uint8_t M2 = 0xF3, M2_64 = 0x80, MONO = 0xC0;
// Also about 26.12 ms, as both the samples and the rate are halved. Taking 1152 samples for these
// frames would double the result.
constexpr double M2_FRAME_MS = 576 * 1000.0 / 22050;

// Odd frames are padded by one byte, so a reader that ignores the padding bit looks for the next
// header one byte too early.
Bytes frames(int count) {
    Bytes b;
    for (int i = 0; i < count; ++i)
        addFrame(b, M1, i % 2 ? M1_128_PADDED : M1_128, STEREO, i % 2 ? 418 : 417);
    return b;
}

TEST(Mp3Length, CountsTheFramesThatPlay) {
    struct Case {
        const char* what;
        Bytes bytes;
        double expectMs;  // < 0: no length
    };
    std::vector<Case> cases;
    cases.push_back({"ten frames, padded and not", frames(10), 10 * M1_FRAME_MS});
    {
        Bytes b;
        for (int i = 0; i < 4; ++i) addFrame(b, M2, M2_64, MONO, 208);
        cases.push_back({"half-size frames of MPEG 2", b, 4 * M2_FRAME_MS});
    }
    {
        // The size is stored with seven bits to a byte, so the last two bytes 1 and 4 mean 1 * 128
        // + 4 = 132. The ten header bytes are not included in it.
        Bytes b = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 4};  // a 132-byte tag
        b.resize(10 + 132, 0xFF);                        // sync-like bytes inside the tag are skipped
        const Bytes f = frames(3);
        b.insert(b.end(), f.begin(), f.end());
        cases.push_back({"behind an ID3v2 tag", b, 3 * M1_FRAME_MS});
    }
    {
        Bytes b;
        // In MPEG 1 stereo the tag comes after the 4-byte header and 32 bytes of side information.
        // The frame is otherwise well formed, so without the tag check the result would be six
        // frames, not five.
        addFrame(b, M1, M1_128, STEREO, 417, "Info", 4 + 32);
        const Bytes f = frames(5);
        b.insert(b.end(), f.begin(), f.end());
        cases.push_back({"an Info frame first carries no sound", b, 5 * M1_FRAME_MS});
    }
    {
        Bytes b;
        addFrame(b, M1, M1_128, STEREO, 417, "Info", 4 + 32);
        std::memcpy(b.data() + 4 + 32 + 120, "LAME3.100", 9);
        // Two 12-bit numbers packed into three bytes: 0x240 is 576 and 0x3E8 is 1000. Together
        // they take 1576 samples off the 5 * 1152 that the frames hold.
        const std::uint8_t delayAndPadding[] = {0x24, 0x03, 0xE8};  // 576 and 1000 samples
        std::memcpy(b.data() + 4 + 32 + 141, delayAndPadding, 3);
        const Bytes f = frames(5);
        b.insert(b.end(), f.begin(), f.end());
        cases.push_back(
            {"the encoder's delay and padding are left out", b, (5 * 1152 - 1576) * 1000.0 / 44100});
    }
    {
        Bytes b = frames(6);
        // The sixth frame is a padded one of 418 bytes, of which 318 remain. Its header is intact,
        // but a frame that does not fit in the data is not counted.
        b.resize(b.size() - 100);
        cases.push_back({"a cut-off last frame", b, 5 * M1_FRAME_MS});
    }
    {
        Bytes b = frames(4);
        const char tail[] = "TAGsome title";
        b.insert(b.end(), tail, tail + sizeof tail);
        cases.push_back({"an ID3v1 tag at the end", b, 4 * M1_FRAME_MS});
    }
    cases.push_back({"nothing", {}, -1});
    // The last two bytes look like the start of a frame, but the data ends before the header is
    // complete.
    cases.push_back({"not a sound", Bytes{'<', 'h', 't', 'm', 'l', '>', 0xFF, 0xFB}, -1});
    {
        Bytes b;
        addFrame(b, M1, 0x00, STEREO, 417);  // a free bitrate gives no frame size
        cases.push_back({"free bitrate", b, -1});
    }
    {
        Bytes b;
        addFrame(b, M1, 0xF0, STEREO, 417);  // bitrate index 15
        cases.push_back({"a bad bitrate", b, -1});
    }
    {
        // Four bytes of 0x7F give the largest size the field can hold, 268435455, far beyond the
        // ten bytes present. The skip has to be checked against the end of the data.
        Bytes b = {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
        cases.push_back({"a tag claiming more than the file", b, -1});
    }
    for (const Case& c : cases) {
        const auto ms = mp3LengthMs(c.bytes);
        // A negative expectation means the function must return no value at all, which is not the
        // same as a length of zero.
        if (c.expectMs < 0) {
            EXPECT_FALSE(ms) << c.what;
        } else {
            ASSERT_TRUE(ms) << c.what;
            EXPECT_NEAR(*ms, c.expectMs, 1e-6) << c.what;
        }
    }
}

constexpr const char* DEMO_SOUNDS[] = {
    "data/m1a/sounds/sfx/MP3/gold.mp3",
    "data/m1a/sounds/PuzzleLock/MP3/LIT_MEANS.mp3",
    "data/m1a/sounds/PuzzleLock/MP3/LIT_P_ASTRO_MEANING.mp3",
};

// Empty both when the file cannot be read and when its bytes give no length.
std::optional<double> lengthOfFile(const char* path) {
    const auto bytes = Files::read(Folder::App, path);
    if (!bytes) return std::nullopt;
    // The span only views the bytes, which stay alive in this function until the length has been
    // worked out.
    return mp3LengthMs(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

// The generated sounds, read from their headers, last as long as the mixer
// finds when it decodes them, to within a frame.
TEST(Mp3Length, AgreesWithTheDecoderOnTheDemoSounds) {
    // The folder is set through a static call and outlives the test, hence the reset at the end.
    Files::setAppFolder(QD_TEST_APP_DIR);
    Runtime runtime;
    auto mixer = SdlSoundBackend::open();
    ASSERT_TRUE(mixer);
    for (const char* path : DEMO_SOUNDS) {
        const auto headers = lengthOfFile(path);
        ASSERT_TRUE(headers) << path;
        const SoundHandle sound = mixer->load(path);
        runtime.runFrame();
        mixer->stop(mixer->play(sound, 0, 0, 1));  // decoded: the length is the samples'
        EXPECT_NEAR(*headers, mixer->lengthMs(sound), M1_FRAME_MS) << path;
    }
    mixer.reset();
    Files::reset();
}

// Without a mixer, the stand-in backend ends voices when their sound has
// played through, so whatever waits for a voice goes on.
TEST(FakeSoundWithoutAMixer, VoicesEndWhenTheirFileHasPlayedThrough) {
    Files::setAppFolder(QD_TEST_APP_DIR);
    Runtime runtime;
    FakeSoundBackend sound;
    sound.setCheckFiles(true);
    sound.setEndsOnItsOwn(true);
    std::vector<VoiceId> ended;
    sound.setEndHandler([&](VoiceId v) { ended.push_back(v); });
    const SoundHandle gold = sound.load(DEMO_SOUNDS[0]);
    runtime.runFrame();
    const double length = sound.lengthMs(gold);
    EXPECT_NEAR(length, *lengthOfFile(DEMO_SOUNDS[0]), 1e-6);
    // One case starts 100 ms into the sound, so the sound has to be longer than that.
    ASSERT_GT(length, 100);

    constexpr double FRAME_MS = 1000.0 / 30;
    const struct {
        const char* what;
        double startMs;
        // Counts the repeats after the first playing, so 1 plays twice. Each pass begins at
        // startMs, which gives 2 * (length - 100) for the second case.
        int loops;
        double playsMs;  // < 0: plays until stopped
    } cases[] = {
        {"once", 0, 0, length},
        {"twice from a position", 100, 1, 2 * (length - 100)},
        {"until stopped", 0, SoundBackend::LOOP_FOREVER, -1},
    };
    for (const auto& c : cases) {
        ended.clear();
        const double startedAt = runtime.nowMs();
        const VoiceId voice = sound.play(gold, c.startMs, c.loops, 1);
        // A limit on the wait, so a voice that does not end fails the test instead of hanging it.
        // The endless voice is watched for four lengths, time enough for an end after one pass to
        // show.
        const double watchMs = c.playsMs >= 0 ? c.playsMs + 3 * FRAME_MS : 4 * length;
        while (runtime.nowMs() - startedAt < watchMs && ended.empty()) runtime.runFrame();
        if (c.playsMs < 0) {
            EXPECT_TRUE(ended.empty()) << c.what;
            EXPECT_TRUE(sound.isPlaying(voice)) << c.what;
            // Without this the endless voice would play on into the checks that follow.
            sound.stop(voice);
            continue;
        }
        // Comparing the whole list also catches a second notice or one for another voice.
        ASSERT_EQ(ended, std::vector<VoiceId>{voice}) << c.what;
        const double endedAfter = runtime.nowMs() - startedAt;
        EXPECT_GE(endedAfter, c.playsMs - 1e-6) << c.what;
        // Ends are noticed on frames, so the notice may come somewhat after the sound is over, but
        // by less than two frames.
        EXPECT_LT(endedAfter, c.playsMs + 2 * FRAME_MS) << c.what;
        EXPECT_FALSE(sound.isPlaying(voice)) << c.what;
    }

    // A voice stopped before its end sends no notice.
    ended.clear();
    sound.stop(sound.play(gold, 0, 0, 1));
    // Sixty frames are 2000 ms of runtime in which a stray notice could arrive.
    for (int i = 0; i < 60; ++i) runtime.runFrame();
    EXPECT_TRUE(ended.empty());
    Files::reset();
}

}  // namespace
}  // namespace platform
