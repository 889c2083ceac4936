#pragma once
// Sound on SDL2_mixer. A load is probed (found, opened by the decoder, length
// read) on worker threads and reported through the posted-work queue; the
// samples are decoded only when a sound is first played, and decoded sounds
// that are not playing are dropped oldest-first beyond a memory budget, so
// asking for hundreds of files at start costs neither seconds nor hundreds of
// megabytes.
//
// Voices are mapped onto the mixer's channels here. The mixer announces a
// finished channel on its audio thread; the notice is posted to the main loop
// tagged with the voice it was about, and a notice whose voice has since been
// stopped or replaced is dropped. Positions are counted on the runtime's clock.
//
// On a manual clock (headless runs) every load report arrives in the posted-work
// phase of the frame after the request, however long the probe takes, and a
// voice ends when its decoded length (times its plays) has passed on that
// clock: its notice comes in the posted-work phase of the first frame at or past
// that time, whatever the device has played meanwhile. On the real clock the
// device's own finish ends it.

#include <cstddef>
#include <memory>

#include "platform/sound/SoundBackend.hpp"

namespace platform {

class SdlSoundBackend : public SoundBackend {
  public:
    // Mixer channels opened; more than the engine's 24 slots, so a slot never waits
    // for the notice of the voice before it.
    static constexpr int MIXER_CHANNELS = 32;
    // About three minutes of stereo music at 44.1 kHz; a playing sound is
    // never dropped, so a longer one still plays.
    static constexpr std::size_t DEFAULT_DECODED_BUDGET_BYTES = 32u * 1024u * 1024u;

    // Null when the mixer cannot open a device on the current audio driver.
    static std::unique_ptr<SdlSoundBackend> open();
    ~SdlSoundBackend() override;

    SoundHandle load(const std::string& address) override;
    void release(SoundHandle sound) override;
    double lengthMs(SoundHandle sound) const override;
    VoiceId play(SoundHandle sound, double startMs, int loops, double volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    double volume(VoiceId voice) const override;
    void setVolume(VoiceId voice, double factor) override;
    void setGlobalVolume(double factor) override;
    double globalVolume() const override;

    void setDecodedBudgetBytes(std::size_t bytes);
    std::size_t decodedBytes() const;
    // Loads whose report has not been delivered yet.
    std::size_t pendingLoads() const;
    // Measuring aid: once on, each play notes when the mixer first mixed its samples;
    // firstMixDelayMs answers the ms from the play call to then (-1 before).
    void setFirstMixProbe(bool on);
    double firstMixDelayMs(VoiceId voice) const;
    // The voice of the latest play that started.
    VoiceId lastVoice() const;

    struct Impl;

  private:
    explicit SdlSoundBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
