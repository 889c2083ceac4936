#pragma once
// The engine's one sound service. Sound files are loaded once into numbered
// sounds (sound ids) and played on 24 channel slots (channel ids 0 to 23),
// each play with its own loop count and volume, under a master volume and a
// global mute. Callers keep only numbers: a channel id names its sound until
// that sound ends or is stopped; after that the slot, and with it the number,
// goes to the next play (the slot freed last is taken first).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.hpp"
#include "platform/sound/SoundBackend.hpp"
#include "tessik/media/AudioEventDispatcher.hpp"
#include "tessik/media/SoundTimer.hpp"

namespace tessik {

class Audio {
  public:
    static constexpr unsigned VOLUME_OFF = 0;
    static constexpr unsigned VOLUME_NORMAL = 128;
    static constexpr unsigned VOLUME_MAX = 255;
    static constexpr int INVALID_SOUND_ID = -1;
    static constexpr int INVALID_CHANNEL_ID = -1;
    static constexpr unsigned MAX_SOUNDS = 24;
    static constexpr int SOUND_IN_USE = -1;
    static constexpr int MAX_LOOPS = 2147483647;
    static constexpr std::size_t ERROR_PATH_INDEX = 31;
    static constexpr std::string_view LOG_NAME = "[Audio]";
    static constexpr double DEFAULT_FADE_INTERVAL_MS = 100;

    using Callback = std::function<void()>;

    // The platform's sound; without one, init makes the default (SDL2_mixer).
    static void setBackend(std::unique_ptr<platform::SoundBackend> backend);
    static platform::SoundBackend* backend() { return ms_pBackend.get(); }

    static void init();
    // Back to the state before init, the backend dropped (tests; also before the
    // runtime goes away, since the backend posts to it).
    static void reset();

    static int loadSound(const std::string& path);
    static int playSound(int soundId, unsigned loops = 0, unsigned volume = VOLUME_NORMAL);
    static int play(const std::string& path, unsigned loops = 0, unsigned volume = VOLUME_NORMAL,
                    double startMs = 0);
    static void stop(unsigned channelId);
    static void stopSound(int soundId);
    static void stopAllSounds();
    static bool isPlaying(unsigned channelId);
    static bool isSoundPlaying(int soundId);
    // True while that channel plays that very sound: channel numbers are
    // handed on as soon as a sound ends, so a kept channel alone may name another.
    static bool isChannelPlayingSound(unsigned channelId, int soundId);
    static std::vector<int> getAllPlayingSoundIds();
    static void unloadSound(int soundId);

    static void mute();
    static void unmute();
    static bool isMuted();
    static void setMasterVolume(unsigned volume);
    static unsigned getMasterVolume() { return m_masterVolume; }
    static void muteSound(unsigned channelId);
    static void unmuteSound(unsigned channelId);
    static void setSoundVolume(unsigned channelId, double factor);
    // Steps the slot's volume by step / 255 every interval until it reaches
    // finalVolume / 255; a fade to 0 stops the slot, then onDone runs. A new fade of
    // the slot replaces the running one; a fade whose slot has fallen free ends at
    // its next tick, onDone included.
    static void fade(unsigned channelId, double step, double finalVolume,
                     double intervalMs = DEFAULT_FADE_INTERVAL_MS, Callback onDone = {});

    static double pause(unsigned channelId);
    static void unpause(const std::string& path, double positionMs, unsigned loops = 0,
                        unsigned volume = VOLUME_NORMAL);
    static double fractionOfSongComplete(unsigned channelId);
    static double amountOfSongComplete(unsigned channelId);
    static double amountOfSongRemaining(unsigned channelId);

    static void setId3LoadedEvent(int soundId, platform::ListenerKey key, Callback handler);
    static void setSongLoadedEvent(int soundId, platform::ListenerKey key, Callback handler);

    static AudioEventDispatcher& dispatcher() { return *ms_pDispatcher; }
    static platform::SoundHandle lastEndedSound() { return ms_lastEndedSound; }
    static int lastEndedSoundID() { return ms_lastEndedSoundID; }
    static bool isInitialized() { return m_isInitialized; }

  private:
    struct SoundEntry {
        int next = SOUND_IN_USE;          // NEXT_INDEX
        platform::SoundHandle sound = 0;  // SOUND_INDEX
        std::vector<std::pair<platform::ListenerKey, Callback>> id3Handlers;
        std::vector<std::pair<platform::ListenerKey, Callback>> loadedHandlers;
    };
    struct ChannelEntry {
        int next = 0;                    // NEXT_INDEX: -1 while busy
        platform::VoiceId channel = 0;   // SOUND_CHANNEL_INDEX
        int soundId = INVALID_SOUND_ID;  // SOUND_ID_INDEX
        bool streamed = false;           // STREAMED_INDEX
        double startVolume = 0;          // SOUND_XFORM_INDEX
    };
    struct FadeEntry {
        double step = 0;         // FADE_AMOUNT_INDEX
        double finalVolume = 0;  // FINAL_VOLUME_INDEX
        Callback onDone;         // CALLBACK_FUNCTION_INDEX
        std::unique_ptr<SoundTimer> timer;
        std::uint64_t serial = 0;
    };

    static bool isBusy(unsigned channelId);
    static bool isSoundIdInUse(int soundId);
    static int takeSoundId(platform::SoundHandle sound);
    static void releaseSoundId(int soundId);
    static void resetChannels();
    static int startPlay(int soundId, double startMs, unsigned loops, unsigned volume, bool streamed);
    static void endSlot(unsigned channelId, bool stopVoice);
    static void onSoundLoaded(platform::SoundHandle sound, const platform::SoundLoadReport& report);
    static void onVoiceEnded(platform::VoiceId voice);
    static void onFadeTick(unsigned channelId, std::uint64_t serial);
    static void addLoadHandler(std::vector<std::pair<platform::ListenerKey, Callback>>& list,
                               platform::ListenerKey key, Callback handler);

    static std::unique_ptr<platform::SoundBackend> ms_pBackend;
    static std::vector<SoundEntry> m_loadedSounds;
    static unsigned m_nextFreeLoadIndex;
    static std::vector<ChannelEntry> m_openSounds;
    static unsigned m_nextFreeOpenIndex;
    static unsigned m_masterVolume;
    static bool m_isInitialized;
    static std::shared_ptr<AudioEventDispatcher> ms_pDispatcher;
    static platform::SoundHandle ms_lastEndedSound;
    static int ms_lastEndedSoundID;
    static std::map<unsigned, FadeEntry> m_fadeList;
    static std::uint64_t ms_fadeSerial;
};

}  // namespace tessik
