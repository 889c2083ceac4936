#pragma once
// A sound backend that plays nothing, for tests and for machines without any
// audio. Every load succeeds in the next posted-work phase unless told to fail
// (or, with file checking on, unless the file is missing); a voice runs until
// it is stopped or a test ends it with finish(), or, when it ends on its own
// (the stand-in for a machine without a mixer), until its sound's length has
// passed; positions follow the runtime's clock, so a headless run reads the
// same positions every time.

#include <map>
#include <string>
#include <vector>

#include "platform/sound/SoundBackend.hpp"

namespace platform {

class FakeSoundBackend : public SoundBackend {
  public:
    struct Voice {
        VoiceId id = 0;
        SoundHandle sound = 0;
        std::string address;
        double startMs = 0;
        int loops = 0;
        double volume = 1;
        double startedAtMs = 0;
        double endsAtMs = -1;  // only when voices end on their own; -1: never
    };

    FakeSoundBackend();
    ~FakeSoundBackend() override;

    SoundHandle load(const std::string& address) override;
    void release(SoundHandle sound) override;
    double lengthMs(SoundHandle sound) const override;
    VoiceId play(SoundHandle sound, double startMs, int loops, double volume) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    double volume(VoiceId voice) const override;
    void setVolume(VoiceId voice, double factor) override;
    void setGlobalVolume(double factor) override { m_globalVolume = factor; }
    double globalVolume() const override { return m_globalVolume; }

    // --- test controls ---
    // The length every loaded sound reports (default 1000 ms), or one address's.
    void setDefaultLengthMs(double ms) { m_defaultLengthMs = ms; }
    void setLengthMs(const std::string& address, double ms) { m_lengths[address] = ms; }
    // Loads of this address fail with the reason.
    void failLoad(const std::string& address, const std::string& reason = "file not found");
    // Loads fail when the file is not in the application folder.
    void setCheckFiles(bool on) { m_checkFiles = on; }
    // Voices end when their sound has played through (its length less the
    // start, once more for each loop), and a checked file's length is read
    // from its MP3 frames: without a mixer the game still goes on past a
    // voice it waits for.
    void setEndsOnItsOwn(bool on) { m_endsOnItsOwn = on; }
    // The next n plays get no voice, as when the platform has no channel to give.
    void refuseNextPlays(int n) { m_refusePlays = n; }
    // The voice plays to its end: its notice arrives in the next posted-work phase.
    void finish(VoiceId voice);

    const std::vector<std::string>& requestedAddresses() const { return m_requested; }
    std::vector<Voice> liveVoices() const;
    const Voice* voice(VoiceId id) const;
    VoiceId lastVoice() const { return m_lastVoice; }
    std::size_t liveSoundCount() const { return m_sounds.size(); }

  private:
    struct Sound {
        std::string address;
        double lengthMs = 0;
    };
    double now() const;
    void watchEnds();
    void endDueVoices();

    std::map<SoundHandle, Sound> m_sounds;
    std::map<VoiceId, Voice> m_voices;
    std::map<std::string, double> m_lengths;
    std::map<std::string, std::string> m_failures;
    std::vector<std::string> m_requested;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    SoundHandle m_nextSound = 1;
    VoiceId m_nextVoice = 1;
    VoiceId m_lastVoice = 0;
    double m_defaultLengthMs = 1000;
    double m_globalVolume = 1;
    int m_refusePlays = 0;
    bool m_checkFiles = false;
    bool m_endsOnItsOwn = false;
    bool m_watching = false;
};

}  // namespace platform
