/*
 * Plays sounds through a platform backend, using two tables with free lists: loaded sounds,
 * indexed by sound id, and a fixed set of channel slots, indexed by channel id. init must run
 * before sounds can be loaded or played. A play takes a slot and keeps it until the backend
 * reports the voice's end or stop is called; both lead to endSlot, which frees the slot and then
 * sends the complete event. A sound loaded by play belongs to its slot and is released with it,
 * while one from loadSound stays until it is unloaded. Fades run on timers and are filed by
 * channel id.
 */
#include "tessik/media/Audio.hpp"

#include <algorithm>

#include "platform/runtime/Runtime.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/VersionCue.hpp"

namespace tessik {

namespace {

// On the Mac the runtime wants a file address, elsewhere the plain path.
std::string soundAddress(const std::string& path) {
    return VersionCue::platform() == VersionCue::PLATFORM_MAC ? "file:///" + path : path;
}

// Counts from MAX_LOOPS upwards mean endless play; smaller ones are passed on unchanged.
int backendLoops(unsigned loops) {
    return loops >= static_cast<unsigned>(Audio::MAX_LOOPS) ? platform::SoundBackend::LOOP_FOREVER
                                                            : static_cast<int>(loops);
}

}  // namespace

std::unique_ptr<platform::SoundBackend> Audio::ms_pBackend;
// The index is the sound id. An entry's next is SOUND_IN_USE while it is taken, otherwise the
// index of the next free entry; a value equal to the table's size means the table must grow.
std::vector<Audio::SoundEntry> Audio::m_loadedSounds;
unsigned Audio::m_nextFreeLoadIndex = 0;
// The table keeps MAX_SOUNDS slots. A slot's next is -1 while it plays, otherwise the next free
// slot, with MAX_SOUNDS closing the list.
std::vector<Audio::ChannelEntry> Audio::m_openSounds = std::vector<ChannelEntry>(MAX_SOUNDS);
unsigned Audio::m_nextFreeOpenIndex = 0;
unsigned Audio::m_masterVolume = VOLUME_NORMAL;
bool Audio::m_isInitialized = false;
std::shared_ptr<AudioEventDispatcher> Audio::ms_pDispatcher = std::make_shared<AudioEventDispatcher>();
// What the latest endSlot recorded. The handle may already be released, as it is after a streamed
// play.
platform::SoundHandle Audio::ms_lastEndedSound = 0;
int Audio::ms_lastEndedSoundID = INVALID_SOUND_ID;
std::map<unsigned, Audio::FadeEntry> Audio::m_fadeList;
// Neither init nor reset sets this back, so a late tick of an old fade can't match the serial of a
// new one.
std::uint64_t Audio::ms_fadeSerial = 0;

void Audio::setBackend(std::unique_ptr<platform::SoundBackend> backend) {
    // Fades act on the backend's voices, so they go before the backend does. Loading and playing
    // are refused until init runs again.
    m_fadeList.clear();
    ms_pBackend = std::move(backend);
    m_isInitialized = false;
}

void Audio::init() {
    if (!ms_pBackend) ms_pBackend = platform::createSoundBackend();
    ms_pBackend->setLoadHandler(&Audio::onSoundLoaded);
    ms_pBackend->setEndHandler(&Audio::onVoiceEnded);
    // A second init starts afresh: whatever still sounds or loads is let go.
    for (ChannelEntry& c : m_openSounds)
        if (c.next == -1 && c.channel) ms_pBackend->stop(c.channel);
    m_fadeList.clear();
    m_masterVolume = VOLUME_NORMAL;
    ms_pBackend->setGlobalVolume(static_cast<double>(m_masterVolume) / VOLUME_MAX);
    for (std::size_t i = 0; i < m_loadedSounds.size(); ++i) {
        if (m_loadedSounds[i].sound) ms_pBackend->release(m_loadedSounds[i].sound);
        m_loadedSounds[i] = SoundEntry{};
        // Chains the entries in order: with three entries the links are 1, 2 and 3, and 3 equals
        // the size, so a fourth load grows the table.
        m_loadedSounds[i].next = static_cast<int>(i + 1);
    }
    m_nextFreeLoadIndex = 0;
    resetChannels();
    // A new dispatcher drops the listeners registered so far.
    ms_pDispatcher = std::make_shared<AudioEventDispatcher>();
    ms_lastEndedSound = 0;
    ms_lastEndedSoundID = INVALID_SOUND_ID;
    m_isInitialized = true;
}

void Audio::reset() {
    m_fadeList.clear();
    // The backend is dropped whole, without releasing its sounds one by one. A later init creates
    // the platform's own backend unless setBackend supplies another first.
    ms_pBackend.reset();
    m_loadedSounds.clear();
    m_nextFreeLoadIndex = 0;
    m_openSounds.assign(MAX_SOUNDS, ChannelEntry{});
    resetChannels();
    m_masterVolume = VOLUME_NORMAL;
    m_isInitialized = false;
    ms_pDispatcher = std::make_shared<AudioEventDispatcher>();
    ms_lastEndedSound = 0;
    ms_lastEndedSoundID = INVALID_SOUND_ID;
}

void Audio::resetChannels() {
    // Each slot links to the following one; the last gets MAX_SOUNDS, which startPlay reads as no
    // free slot.
    for (unsigned i = 0; i < MAX_SOUNDS; ++i) m_openSounds[i] = ChannelEntry{static_cast<int>(i + 1)};
    m_nextFreeOpenIndex = 0;
}

// --- sound ids ---

bool Audio::isSoundIdInUse(int soundId) {
    return soundId >= 0 && static_cast<std::size_t>(soundId) < m_loadedSounds.size() &&
           m_loadedSounds[soundId].next == SOUND_IN_USE;
}

// With three sounds in use the head is 3, equal to the size: the table grows to four and the head
// becomes 4. If id 1 is then released, the head is 1 and its link 4, so the next load reuses id 1.
int Audio::takeSoundId(platform::SoundHandle sound) {
    const unsigned id = m_nextFreeLoadIndex;
    if (id == m_loadedSounds.size()) {
        m_loadedSounds.emplace_back();
        m_nextFreeLoadIndex = static_cast<unsigned>(m_loadedSounds.size());
    } else {
        m_nextFreeLoadIndex = static_cast<unsigned>(m_loadedSounds[id].next);
    }
    m_loadedSounds[id] = SoundEntry{};
    m_loadedSounds[id].next = SOUND_IN_USE;
    m_loadedSounds[id].sound = sound;
    return static_cast<int>(id);
}

void Audio::releaseSoundId(int soundId) {
    // An id is never filed as free twice.
    if (!isSoundIdInUse(soundId)) return;
    SoundEntry& e = m_loadedSounds[soundId];
    // The handle is copied out first because clearing the entry wipes it.
    const platform::SoundHandle sound = e.sound;
    e = SoundEntry{};
    e.next = static_cast<int>(m_nextFreeLoadIndex);
    m_nextFreeLoadIndex = static_cast<unsigned>(soundId);
    if (sound && ms_pBackend) ms_pBackend->release(sound);
}

// The id is given out at once. A failed load is reported later to onSoundLoaded, which takes the
// id back.
int Audio::loadSound(const std::string& path) {
    if (!m_isInitialized || !ms_pBackend) return INVALID_SOUND_ID;
    const platform::SoundHandle sound = ms_pBackend->load(soundAddress(path));
    return takeSoundId(sound);
}

void Audio::unloadSound(int soundId) {
    if (!isSoundIdInUse(soundId)) return;
    // The slots end first, while the sound's entry can still be read for their complete events. A
    // streamed slot releases the id itself, which is why releaseSoundId has to accept an id that
    // is already free.
    for (unsigned c = 0; c < MAX_SOUNDS; ++c)
        if (isBusy(c) && m_openSounds[c].soundId == soundId) stop(c);
    releaseSoundId(soundId);
}

void Audio::addLoadHandler(std::vector<std::pair<platform::ListenerKey, Callback>>& list,
                           platform::ListenerKey key, Callback handler) {
    // One handler per key: setting it again replaces the old one and moves it to the end of the
    // list.
    std::erase_if(list, [&](const auto& h) { return h.first == key; });
    list.emplace_back(key, std::move(handler));
}

void Audio::setId3LoadedEvent(int soundId, platform::ListenerKey key, Callback handler) {
    // A handler for an unknown id is dropped without a word.
    if (isSoundIdInUse(soundId)) addLoadHandler(m_loadedSounds[soundId].id3Handlers, key, std::move(handler));
}

void Audio::setSongLoadedEvent(int soundId, platform::ListenerKey key, Callback handler) {
    if (isSoundIdInUse(soundId))
        addLoadHandler(m_loadedSounds[soundId].loadedHandlers, key, std::move(handler));
}

void Audio::onSoundLoaded(platform::SoundHandle sound, const platform::SoundLoadReport& report) {
    int soundId = INVALID_SOUND_ID;
    for (std::size_t i = 0; i < m_loadedSounds.size(); ++i) {
        if (m_loadedSounds[i].next == SOUND_IN_USE && m_loadedSounds[i].sound == sound) {
            soundId = static_cast<int>(i);
            break;
        }
    }
    if (soundId == INVALID_SOUND_ID) return;
    // The lists are moved out before anything runs, because a handler may load a sound and so move
    // the table's entries. It also means that a handler runs once at most.
    auto id3 = std::move(m_loadedSounds[soundId].id3Handlers);
    auto loaded = std::move(m_loadedSounds[soundId].loadedHandlers);
    m_loadedSounds[soundId].id3Handlers.clear();
    m_loadedSounds[soundId].loadedHandlers.clear();
    if (!report.ok) {
        const std::string& text = report.errorText;
        // The cut is limited to the text's length, as substr throws when it starts beyond the end.
        Tracer::traceLog(
            "Warning: could not load sound: " + text.substr(std::min(ERROR_PATH_INDEX, text.size())),
            LOG_NAME);
        unloadSound(soundId);
        return;
    }
    // Tag handlers run before song handlers; after a failed load neither kind runs.
    for (auto& h : id3)
        if (h.second) h.second();
    for (auto& h : loaded)
        if (h.second) h.second();
}

// --- channel slots ---

bool Audio::isBusy(unsigned channelId) {
    return channelId < MAX_SOUNDS && m_openSounds[channelId].next == -1;
}

// Callers must pass an id that is in use, since the table is indexed without a check here.
int Audio::startPlay(int soundId, double startMs, unsigned loops, unsigned volume, bool streamed) {
    if (m_nextFreeOpenIndex >= MAX_SOUNDS || !ms_pBackend) return INVALID_CHANNEL_ID;
    const double factor = static_cast<double>(volume) / VOLUME_MAX;
    const platform::VoiceId voice =
        ms_pBackend->play(m_loadedSounds[soundId].sound, startMs, backendLoops(loops), factor);
    if (!voice) return INVALID_CHANNEL_ID;
    // The slot is taken only after the backend has given a voice, so a failed play leaves the free
    // list as it was.
    const unsigned channelId = m_nextFreeOpenIndex;
    ChannelEntry& slot = m_openSounds[channelId];
    m_nextFreeOpenIndex = static_cast<unsigned>(slot.next);
    slot.next = -1;
    slot.channel = voice;
    slot.soundId = soundId;
    slot.streamed = streamed;
    // Kept so that unmuteSound can return to it.
    slot.startVolume = factor;
    return static_cast<int>(channelId);
}

int Audio::playSound(int soundId, unsigned loops, unsigned volume) {
    if (!m_isInitialized || !isSoundIdInUse(soundId)) return INVALID_CHANNEL_ID;
    return startPlay(soundId, 0, loops, volume, false);
}

int Audio::play(const std::string& path, unsigned loops, unsigned volume, double startMs) {
    // A full slot table is noticed before loading, which spares a load that would be released at
    // once.
    if (!m_isInitialized || m_nextFreeOpenIndex >= MAX_SOUNDS) return INVALID_CHANNEL_ID;
    const int soundId = loadSound(path);
    if (soundId == INVALID_SOUND_ID) return INVALID_CHANNEL_ID;
    const int channelId = startPlay(soundId, startMs, loops, volume, true);
    // Nothing will ever end this play, so nothing would release its sound.
    if (channelId == INVALID_CHANNEL_ID) releaseSoundId(soundId);
    return channelId;
}

// stopVoice is false when the backend itself reported the end, as there is nothing left to stop.
void Audio::endSlot(unsigned channelId, bool stopVoice) {
    ChannelEntry& slot = m_openSounds[channelId];
    if (stopVoice && ms_pBackend) ms_pBackend->stop(slot.channel);
    const int soundId = slot.soundId;
    ms_lastEndedSoundID = soundId;
    // Read before the release below, which clears the entry of a streamed sound.
    ms_lastEndedSound = isSoundIdInUse(soundId) ? m_loadedSounds[soundId].sound : 0;
    AudioCompleteEvent event(AudioCompleteEvent::COMPLETE);
    event.completedSoundId = ms_lastEndedSoundID;
    event.completedSound = ms_lastEndedSound;

    // The slot is free before the event goes out, so a listener can start its next sound in it.
    // For the same reason the slot must not be touched after the dispatch. After a streamed play
    // the id in the event is already free and may be given to the next load.
    slot.next = static_cast<int>(m_nextFreeOpenIndex);
    m_nextFreeOpenIndex = channelId;
    slot.channel = 0;
    if (slot.streamed) releaseSoundId(soundId);
    slot.streamed = false;
    slot.soundId = INVALID_SOUND_ID;

    // Held: a listener may re-initialise the engine.
    const std::shared_ptr<AudioEventDispatcher> dispatcher = ms_pDispatcher;
    dispatcher->dispatchEvent(event);
}

// A voice whose slot was freed before matches nothing here and is only logged.
void Audio::onVoiceEnded(platform::VoiceId voice) {
    for (unsigned c = 0; c < MAX_SOUNDS; ++c) {
        if (isBusy(c) && m_openSounds[c].channel == voice) {
            if (m_openSounds[c].streamed) Tracer::traceLog("WE FINISHED A STREAMED SOUND!!!", LOG_NAME);
            endSlot(c, false);
            return;
        }
    }
    Tracer::traceLog("WARNING: did not end sound!!!!!!!!!", LOG_NAME);
}

void Audio::stop(unsigned channelId) {
    if (isBusy(channelId)) endSlot(channelId, true);
}

// A sound can play in several slots at once; each is ended with its own complete event.
void Audio::stopSound(int soundId) {
    for (unsigned c = 0; c < MAX_SOUNDS; ++c)
        if (isBusy(c) && m_openSounds[c].soundId == soundId) stop(c);
}

void Audio::stopAllSounds() {
    for (unsigned c = 0; c < MAX_SOUNDS; ++c) stop(c);
    // A listener may have started a sound in answer; the reset below would lose
    // its slot and leave it sounding with nothing able to stop it.
    for (unsigned c = 0; c < MAX_SOUNDS; ++c) {
        if (!isBusy(c)) continue;
        // This pass goes round endSlot and sends no events, so no listener can answer with yet
        // another sound.
        if (ms_pBackend) ms_pBackend->stop(m_openSounds[c].channel);
        if (m_openSounds[c].streamed) releaseSoundId(m_openSounds[c].soundId);
    }
    resetChannels();
}

bool Audio::isPlaying(unsigned channelId) {
    return isBusy(channelId);
}

bool Audio::isChannelPlayingSound(unsigned channelId, int soundId) {
    return soundId != INVALID_SOUND_ID && isBusy(channelId) && m_openSounds[channelId].soundId == soundId;
}

bool Audio::isSoundPlaying(int soundId) {
    for (unsigned c = 0; c < MAX_SOUNDS; ++c)
        if (isBusy(c) && m_openSounds[c].soundId == soundId) return true;
    return false;
}

// Listed in slot order; a sound playing in two slots appears twice.
std::vector<int> Audio::getAllPlayingSoundIds() {
    std::vector<int> ids;
    for (unsigned c = 0; c < MAX_SOUNDS; ++c)
        if (isBusy(c)) ids.push_back(m_openSounds[c].soundId);
    return ids;
}

// --- volumes ---

void Audio::mute() {
    // Only the backend is silenced. m_masterVolume keeps its value for unmute.
    if (ms_pBackend) ms_pBackend->setGlobalVolume(0);
}

void Audio::unmute() {
    if (ms_pBackend) ms_pBackend->setGlobalVolume(static_cast<double>(m_masterVolume) / VOLUME_MAX);
}

bool Audio::isMuted() {
    // A master volume of 0 counts as muted too, and the negated comparison does the same for NaN.
    return ms_pBackend ? !(ms_pBackend->globalVolume() > 0) : m_masterVolume == 0;
}

void Audio::setMasterVolume(unsigned volume) {
    m_masterVolume = std::min(volume, VOLUME_MAX);
    // Applying the new volume also ends a mute.
    unmute();
}

void Audio::muteSound(unsigned channelId) {
    // startVolume is left alone, so unmuteSound returns to the volume the play began with,
    // whatever setSoundVolume or a fade set since.
    if (isBusy(channelId)) ms_pBackend->setVolume(m_openSounds[channelId].channel, 0);
}

void Audio::unmuteSound(unsigned channelId) {
    if (isBusy(channelId))
        ms_pBackend->setVolume(m_openSounds[channelId].channel, m_openSounds[channelId].startVolume);
}

// The factor goes to the backend as it is, unlike the volumes of play and fade, which are divided
// by VOLUME_MAX.
void Audio::setSoundVolume(unsigned channelId, double factor) {
    if (isBusy(channelId)) ms_pBackend->setVolume(m_openSounds[channelId].channel, factor);
}

void Audio::fade(unsigned channelId, double step, double finalVolume, double intervalMs, Callback onDone) {
    // Refused before the old fade is erased, so a fade already running on the slot goes on. onDone
    // is not called.
    if (intervalMs == 0) {
        Tracer::traceLog("Property 'fadeSpeed' cannot equal 0.", LOG_NAME);
        return;
    }
    if (!platform::Runtime::currentOrNull()) return;
    // A new fade of the slot replaces the old one, timer and all, so two never
    // pull at the same volume.
    m_fadeList.erase(channelId);
    FadeEntry& entry = m_fadeList[channelId];
    entry.step = step;
    entry.finalVolume = finalVolume;
    entry.onDone = std::move(onDone);
    entry.serial = ++ms_fadeSerial;
    entry.timer = std::make_unique<SoundTimer>(intervalMs);
    entry.timer->soundChannelId = channelId;
    const std::uint64_t serial = entry.serial;
    // The tick carries the serial by value and looks the entry up again, so a tick from a replaced
    // fade finds another serial and does nothing.
    entry.timer->onTick([serial](SoundTimer& t) { onFadeTick(t.soundChannelId, serial); });
    entry.timer->start();
}

void Audio::onFadeTick(unsigned channelId, std::uint64_t serial) {
    auto it = m_fadeList.find(channelId);
    if (it == m_fadeList.end() || it->second.serial != serial) return;
    if (!isBusy(channelId)) {
        // The slot's sound is gone and nothing took its place: the fade is over.
        Callback onDone = std::move(it->second.onDone);
        m_fadeList.erase(it);
        if (onDone) onDone();
        return;
    }
    const platform::VoiceId voice = m_openSounds[channelId].channel;
    const double target = it->second.finalVolume / VOLUME_MAX;
    const double step = it->second.step;
    const double v = ms_pBackend->volume(voice);
    // The sign of step gives the direction. From 4 towards 10 in steps of 4 the volume goes to 8,
    // then 12, and the next tick sets exactly 10. A step of 0 jumps to the target on the first
    // tick.
    if ((step > 0 && v < target) || (step < 0 && v > target)) {
        ms_pBackend->setVolume(voice, v + step / VOLUME_MAX);
        return;
    }
    ms_pBackend->setVolume(voice, target);
    Callback onDone = std::move(it->second.onDone);
    m_fadeList.erase(it);
    // A fade to silence also ends the play. This comes before onDone, which can then find the slot
    // free.
    if (target <= 0) stop(channelId);
    if (onDone) onDone();
}

// --- positions ---

double Audio::pause(unsigned channelId) {
    if (!isBusy(channelId)) return -1;
    // The position must be read before stop, which clears the slot's voice. Since stop also
    // releases a streamed sound, unpause loads it again from its path.
    const double position = ms_pBackend->position(m_openSounds[channelId].channel);
    stop(channelId);
    return position;
}

void Audio::unpause(const std::string& path, double positionMs, unsigned loops, unsigned volume) {
    // The -1 that pause answers for an idle slot starts nothing here.
    if (positionMs > 0) play(path, loops, volume, positionMs);
}

double Audio::fractionOfSongComplete(unsigned channelId) {
    if (!isBusy(channelId)) return -1;
    const ChannelEntry& slot = m_openSounds[channelId];
    const double length = ms_pBackend->lengthMs(m_loadedSounds[slot.soundId].sound);
    // A length that isn't known to be above 0 gives 0 instead of a division by zero.
    if (!(length > 0)) return 0;
    return ms_pBackend->position(slot.channel) / length;
}

double Audio::amountOfSongComplete(unsigned channelId) {
    if (!isBusy(channelId)) return -1;
    const double length = ms_pBackend->lengthMs(m_loadedSounds[m_openSounds[channelId].soundId].sound);
    // At 30000 ms of 120000 the fraction is 0.25 and this gives 30000, which leaves 90000 for
    // amountOfSongRemaining.
    return fractionOfSongComplete(channelId) * length;
}

double Audio::amountOfSongRemaining(unsigned channelId) {
    if (!isBusy(channelId)) return -1;
    const double length = ms_pBackend->lengthMs(m_loadedSounds[m_openSounds[channelId].soundId].sound);
    return length - amountOfSongComplete(channelId);
}

}  // namespace tessik
