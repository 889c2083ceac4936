#pragma once
// What the runtime offers for sound: files that load in the background into
// sounds, and voices that play a sound from a position with a loop count and a
// volume factor. Loading returns at once; its report (done or failed, with the
// error text) and a voice's end notice come back on the main thread through the
// posted-work queue, never from inside the call that caused them.
//
// Two implementations: the SDL2_mixer one (SdlSoundBackend) and a fake for
// tests and machines without sound (FakeSoundBackend).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// 0 names no sound and no voice; numbers are never reused by a backend.
using SoundHandle = std::uint64_t;
using VoiceId = std::uint64_t;

struct SoundLoadReport {
    bool ok = false;
    // On failure: ERROR_TEXT_HEAD, then the address, then the reason in brackets.
    std::string errorText;
    double lengthMs = 0;
};

class SoundBackend {
  public:
    // Every failure text starts with this head (31 characters), so readers can
    // cut it off and keep the address.
    static constexpr std::string_view ERROR_TEXT_HEAD = "Sound stream error, file name: ";
    static_assert(ERROR_TEXT_HEAD.size() == 31);
    static std::string errorText(std::string_view address, std::string_view reason);

    // Loop count of a voice that repeats until it is stopped.
    static constexpr int LOOP_FOREVER = -1;

    using LoadHandler = std::function<void(SoundHandle, const SoundLoadReport&)>;
    using EndHandler = std::function<void(VoiceId)>;

    virtual ~SoundBackend() = default;

    // Starts loading the file at the address (relative to the application folder,
    // optionally behind "file:///") and returns its handle at once. The report goes to
    // the load handler in a later posted-work phase; a released sound reports nothing.
    virtual SoundHandle load(const std::string& address) = 0;
    virtual void release(SoundHandle sound) = 0;
    // Length in ms; 0 until known.
    virtual double lengthMs(SoundHandle sound) const = 0;

    // Starts a voice at startMs, played loops more times after the first (LOOP_FOREVER:
    // until stopped), at the volume factor (0 silent, 1 full); 0 when no voice can be had.
    virtual VoiceId play(SoundHandle sound, double startMs, int loops, double volume) = 0;
    // Stops a voice; it sends no end notice.
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Playback position in ms within the sound; -1 for no live voice.
    virtual double position(VoiceId voice) const = 0;
    virtual double volume(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, double factor) = 0;

    // One factor over every voice.
    virtual void setGlobalVolume(double factor) = 0;
    virtual double globalVolume() const = 0;

    void setLoadHandler(LoadHandler handler) { m_onLoad = std::move(handler); }
    // Called when a voice has played to its end after its last loop.
    void setEndHandler(EndHandler handler) { m_onEnd = std::move(handler); }

  protected:
    void reportLoad(SoundHandle sound, const SoundLoadReport& report) const {
        if (m_onLoad) m_onLoad(sound, report);
    }
    void reportEnd(VoiceId voice) const {
        if (m_onEnd) m_onEnd(voice);
    }

  private:
    LoadHandler m_onLoad;
    EndHandler m_onEnd;
};

// The address with a leading "file:///" taken off, for looking the file up in the
// application folder.
std::string soundFilePath(const std::string& address);

// The SDL2_mixer backend; when no audio device opens, the same backend on SDL's
// silent "dummy" driver, and failing that the fake.
std::unique_ptr<SoundBackend> createSoundBackend();

}  // namespace platform
