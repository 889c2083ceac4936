#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/Files.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/SdlSoundBackend.hpp"

namespace platform {
namespace {

constexpr const char* SHORT_EFFECT = "data/m1a/sounds/sfx/MP3/gold.mp3";

// The real mixer on SDL's dummy driver (set for the test programs), with the
// demo data as the application folder.
class SdlSoundBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Files::setAppFolder(QD_TEST_APP_DIR);
        mixer = SdlSoundBackend::open();
        ASSERT_TRUE(mixer);
        mixer->setLoadHandler([this](SoundHandle h, const SoundLoadReport& r) { reports[h] = r; });
        mixer->setEndHandler([this](VoiceId v) { ended.push_back(v); });
    }
    void TearDown() override {
        mixer.reset();
        Files::reset();
    }
    // Frames until the condition holds or five seconds have passed.
    template <class Pred>
    bool runUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            runtime.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    Runtime runtime;
    std::unique_ptr<SdlSoundBackend> mixer;
    std::map<SoundHandle, SoundLoadReport> reports;
    std::vector<VoiceId> ended;
};

TEST_F(SdlSoundBackendTest, AGeneratedMp3PlaysToItsEndNotice) {
    const SoundHandle sound = mixer->load(SHORT_EFFECT);
    EXPECT_TRUE(reports.empty());
    runtime.runFrame();  // on the manual clock the report comes in the very next frame
    ASSERT_EQ(reports.count(sound), 1u);
    EXPECT_TRUE(reports[sound].ok) << reports[sound].errorText;
    EXPECT_GT(reports[sound].lengthMs, 100);

    const VoiceId voice = mixer->play(sound, 0, 0, 0.5);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(mixer->isPlaying(voice));
    EXPECT_GT(mixer->decodedBytes(), 0u);
    ASSERT_TRUE(runUntil([&] { return !ended.empty(); }));
    EXPECT_EQ(ended, std::vector<VoiceId>{voice});
    EXPECT_FALSE(mixer->isPlaying(voice));
}

TEST_F(SdlSoundBackendTest, AStoppedOrReplacedPlayNeverSendsANotice) {
    const SoundHandle sound = mixer->load(SHORT_EFFECT);
    runtime.runFrame();
    const VoiceId looping = mixer->play(sound, 0, SoundBackend::LOOP_FOREVER, 1);
    ASSERT_NE(looping, 0u);
    mixer->stop(looping);
    // The next play reuses the mixer channel the stopped one had.
    const VoiceId once = mixer->play(sound, 0, 0, 1);
    ASSERT_NE(once, 0u);
    ASSERT_TRUE(runUntil([&] { return !ended.empty(); }));
    for (int i = 0; i < 10; ++i) runtime.runFrame();
    EXPECT_EQ(ended, std::vector<VoiceId>{once});
}

TEST_F(SdlSoundBackendTest, PositionsFollowTheRuntimeClock) {
    const SoundHandle sound = mixer->load(SHORT_EFFECT);
    runtime.runFrame();
    const VoiceId voice = mixer->play(sound, 50, SoundBackend::LOOP_FOREVER, 1);
    ASSERT_NE(voice, 0u);
    EXPECT_DOUBLE_EQ(mixer->position(voice), 50);
    runtime.runFrame();
    runtime.runFrame();
    runtime.runFrame();
    EXPECT_NEAR(mixer->position(voice), 150, 1e-9);
    mixer->stop(voice);
    EXPECT_EQ(mixer->position(voice), -1);
}

// On the manual clock a voice lasts its decoded length on that clock, however
// fast the frames run and whatever the silent device has played meanwhile.
TEST_F(SdlSoundBackendTest, OnTheManualClockVoicesEndWhenTheirLengthHasPassedOnIt) {
    const SoundHandle sound = mixer->load(SHORT_EFFECT);
    runtime.runFrame();
    ASSERT_TRUE(reports[sound].ok) << reports[sound].errorText;
    mixer->stop(mixer->play(sound, 0, 0, 1));  // decoded: the length is now the samples'
    const double length = mixer->lengthMs(sound);
    ASSERT_GT(length, 100);
    constexpr double FRAME_MS = 1000.0 / 30;

    const struct {
        const char* what;
        double startMs;
        int loops;
        double stopAtMs;  // < 0: not stopped
        double playsMs;   // how long it sounds before its notice; < 0: no notice
    } cases[] = {
        {"once", 0, 0, -1, length},
        {"from a position", 100, 0, -1, length - 100},
        {"three times", 0, 2, -1, 3 * length},
        {"twice from a position", 100, 1, -1, 2 * (length - 100)},
        {"stopped halfway", 0, 0, length / 2, -1},
        {"until stopped", 0, SoundBackend::LOOP_FOREVER, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ended.clear();
        const double startedAt = runtime.nowMs();
        const VoiceId voice = mixer->play(sound, c.startMs, c.loops, 1);
        ASSERT_NE(voice, 0u);
        const double span = length - c.startMs;
        const double watchMs = c.playsMs >= 0 ? c.playsMs + 3 * FRAME_MS : 4 * length;
        bool stopped = false;
        while (runtime.nowMs() - startedAt < watchMs && ended.empty()) {
            runtime.runFrame();
            const double played = runtime.nowMs() - startedAt;
            if (c.stopAtMs >= 0 && !stopped && played >= c.stopAtMs) {
                mixer->stop(voice);
                stopped = true;
                EXPECT_EQ(mixer->position(voice), -1);
            }
            if (ended.empty() && !stopped) {
                ASSERT_TRUE(mixer->isPlaying(voice)) << "after " << played << " ms";
                const double expected =
                    c.loops != 0 ? c.startMs + std::fmod(played, span) : std::min(length, c.startMs + played);
                EXPECT_NEAR(mixer->position(voice), expected, 1e-6) << "after " << played << " ms";
            }
        }
        if (c.playsMs < 0) {
            EXPECT_TRUE(ended.empty());
            mixer->stop(voice);
            continue;
        }
        ASSERT_EQ(ended, std::vector<VoiceId>{voice});
        // In the first frame at or past its end, not a frame sooner or later.
        const double endedAfter = runtime.nowMs() - startedAt;
        EXPECT_GE(endedAfter, c.playsMs - 1e-6);
        EXPECT_LT(endedAfter, c.playsMs + FRAME_MS);
        EXPECT_FALSE(mixer->isPlaying(voice));
        EXPECT_EQ(mixer->position(voice), -1);
    }
}

// A runtime that goes while its voice plays takes its watch along; the voices of
// the next runtime still end.
TEST_F(SdlSoundBackendTest, VoicesOfTheNextRuntimeEndAfterOneWentAwayMidSound) {
    const SoundHandle sound = mixer->load(SHORT_EFFECT);
    runtime.runFrame();
    {
        Runtime gone;
        ASSERT_NE(mixer->play(sound, 0, 0, 1), 0u);
    }
    ended.clear();
    const VoiceId voice = mixer->play(sound, 0, 0, 1);
    ASSERT_NE(voice, 0u);
    const double until = runtime.nowMs() + mixer->lengthMs(sound) + 100;
    while (runtime.nowMs() < until) runtime.runFrame();
    EXPECT_NE(std::find(ended.begin(), ended.end(), voice), ended.end());
}

// The window's clock leaves the end to the device, which still plays it out.
TEST_F(SdlSoundBackendTest, OnTheRealClockTheDeviceEndsTheVoice) {
    mixer.reset();
    {
        Runtime windowed(std::make_unique<RealClock>());
        mixer = SdlSoundBackend::open();
        ASSERT_TRUE(mixer);
        mixer->setEndHandler([this](VoiceId v) { ended.push_back(v); });
        bool loaded = false;
        mixer->setLoadHandler([&](SoundHandle, const SoundLoadReport& r) { loaded = r.ok; });
        const SoundHandle sound = mixer->load(SHORT_EFFECT);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!loaded && std::chrono::steady_clock::now() < deadline) {
            windowed.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(loaded);
        const VoiceId voice = mixer->play(sound, 0, 0, 1);
        ASSERT_NE(voice, 0u);
        while (ended.empty() && std::chrono::steady_clock::now() < deadline) {
            windowed.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(ended, std::vector<VoiceId>{voice});
        mixer.reset();
    }
}

TEST_F(SdlSoundBackendTest, FilesThatCannotPlayFailAtLoad) {
    Files::setAppFolder(QD_TEST_FIXTURES);
    const struct {
        const char* address;
        const char* reason;
    } cases[] = {
        {"sounds/missing.mp3", "file not found"},
        {"sounds/not_an_mp3.mp3", "cannot be decoded"},
        {"sounds/empty.mp3", "cannot be decoded"},
        {"../outside.mp3", "not inside the application folder"},
    };
    std::vector<SoundHandle> handles;
    for (const auto& c : cases) handles.push_back(mixer->load(c.address));
    runtime.runFrame();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const SoundLoadReport& r = reports[handles[i]];
        EXPECT_FALSE(r.ok) << cases[i].address;
        EXPECT_EQ(r.errorText.substr(0, 31), SoundBackend::ERROR_TEXT_HEAD);
        EXPECT_EQ(r.errorText.substr(31, std::string(cases[i].address).size()), cases[i].address);
        EXPECT_NE(r.errorText.find(cases[i].reason), std::string::npos) << r.errorText;
        EXPECT_EQ(mixer->play(handles[i], 0, 0, 1), 0u);
    }
}

// Points standard error at a file while it lives and gives back what arrived.
class StderrToFile {
  public:
    explicit StderrToFile(const std::string& path) : m_path(path) {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrToFile() { restore(); }
    std::string finish() {
        restore();
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    void restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    std::string m_path;
    int m_saved = -1;
};

// The decoder's own notes on damaged frames once filled standard error (98 lines for one file).
TEST_F(SdlSoundBackendTest, TheDecodersOwnNotesStayOffStandardError) {
    Files::setAppFolder(QD_TEST_FIXTURES);
    StderrToFile err(std::string(QD_TEST_ARTIFACTS) + "/decoder-stderr.txt");
    const SoundHandle bogus = mixer->load("sounds/bogus_sync.mp3");        // one frame, then false sync words
    const SoundHandle damaged = mixer->load("sounds/damaged_frames.mp3");  // plays, with broken frames
    runtime.runFrame();
    std::fputs("not the decoder's\n", stderr);
    EXPECT_FALSE(reports[bogus].ok);
    EXPECT_NE(reports[bogus].errorText.find("cannot be decoded"), std::string::npos);
    ASSERT_TRUE(reports[damaged].ok) << reports[damaged].errorText;
    mixer->stop(mixer->play(damaged, 0, 0, 1));  // decoded whole at its first play
    EXPECT_EQ(err.finish(), "not the decoder's\n");
}

TEST_F(SdlSoundBackendTest, DecodedSoundsBeyondTheBudgetAreDroppedWhenIdle) {
    const SoundHandle a = mixer->load(SHORT_EFFECT);
    const SoundHandle b = mixer->load("data/m1a/sounds/sfx/MP3/bats.mp3");
    runtime.runFrame();
    mixer->setDecodedBudgetBytes(1);
    mixer->stop(mixer->play(a, 0, 0, 1));
    EXPECT_GT(mixer->decodedBytes(), 0u);  // the sound just played is kept
    mixer->stop(mixer->play(b, 0, 0, 1));
    const std::size_t onlyB = mixer->decodedBytes();
    mixer->setDecodedBudgetBytes(1);
    EXPECT_EQ(mixer->decodedBytes(), 0u);
    mixer->stop(mixer->play(b, 0, 0, 1));
    EXPECT_EQ(mixer->decodedBytes(), onlyB);  // so playing b had dropped a
    EXPECT_NE(mixer->play(a, 0, 0, 1), 0u);   // decoded again on demand
}

}  // namespace
}  // namespace platform
