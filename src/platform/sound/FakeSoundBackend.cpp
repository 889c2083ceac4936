/*
 * Keeps sounds and voices as plain map entries and takes all timing from the current runtime's
 * clock. load() settles a sound's length and outcome at once but posts the report; play() makes a
 * voice from that entry, whose position and end are computed from its start time. Load and end
 * notices go out from posted work only, and each posted task holds a weak reference to m_alive so
 * that it does nothing once the backend is gone. Without a current runtime the time reads 0 and
 * nothing is posted, so no notice arrives.
 */
#include "platform/sound/FakeSoundBackend.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/host/Files.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/Mp3Length.hpp"

namespace platform {

FakeSoundBackend::FakeSoundBackend() = default;
FakeSoundBackend::~FakeSoundBackend() = default;

double FakeSoundBackend::now() const {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? rt->nowMs() : 0.0;
}

void FakeSoundBackend::failLoad(const std::string& address, const std::string& reason) {
    m_failures[address] = reason;
}

SoundHandle FakeSoundBackend::load(const std::string& address) {
    m_requested.push_back(address);
    const SoundHandle handle = m_nextSound++;
    const auto length = m_lengths.find(address);
    // The length is fixed here: a later setLengthMs() or setDefaultLengthMs() leaves sounds
    // already loaded as they are.
    m_sounds[handle] = {address, length != m_lengths.end() ? length->second : m_defaultLengthMs};

    SoundLoadReport report;
    report.ok = true;
    // A failure set by failLoad() wins over the file check, and a length set for the address
    // spares reading the file.
    if (auto f = m_failures.find(address); f != m_failures.end()) {
        report.ok = false;
        report.errorText = errorText(address, f->second);
    } else if (m_checkFiles && !Files::exists(Folder::App, soundFilePath(address))) {
        report.ok = false;
        report.errorText = errorText(address, "file not found");
    } else if (m_checkFiles && m_endsOnItsOwn && !m_lengths.count(address)) {
        const auto bytes = Files::read(Folder::App, soundFilePath(address));
        const auto ms =
            bytes
                ? mp3LengthMs(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()))
                : std::nullopt;
        // A file that is unreadable or has no MP3 frame still loads, with the default length.
        if (ms)
            m_sounds[handle].lengthMs = *ms;
        else
            logWarning("sound", "cannot tell how long " + soundFilePath(address) + " plays; taking " +
                                    std::to_string(static_cast<int>(m_defaultLengthMs)) + " ms");
    }
    report.lengthMs = report.ok ? m_sounds[handle].lengthMs : 0;

    // Reports come one frame later, always the same frame: repeatable headless runs.
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) return handle;
    std::weak_ptr<int> alive = m_alive;
    rt->post([this, alive, handle, report]() {
        // A sound released before its report is due gets no report.
        if (alive.expired() || !m_sounds.count(handle)) return;
        if (!report.ok) m_sounds[handle].lengthMs = 0;
        reportLoad(handle, report);
    });
    return handle;
}

void FakeSoundBackend::release(SoundHandle sound) {
    // Voices of a released sound vanish without an end notice.
    std::erase_if(m_voices, [&](const auto& v) { return v.second.sound == sound; });
    m_sounds.erase(sound);
}

double FakeSoundBackend::lengthMs(SoundHandle sound) const {
    auto s = m_sounds.find(sound);
    return s == m_sounds.end() ? 0.0 : s->second.lengthMs;
}

VoiceId FakeSoundBackend::play(SoundHandle sound, double startMs, int loops, double volume) {
    auto s = m_sounds.find(sound);
    if (s == m_sounds.end()) return 0;
    // Tested after the lookup, so an unknown sound does not use up a refusal.
    if (m_refusePlays > 0) {
        --m_refusePlays;
        return 0;
    }
    const VoiceId id = m_nextVoice++;
    Voice& v = m_voices[id];
    v = {id, sound, s->second.address, startMs, loops, volume, now()};
    if (m_endsOnItsOwn && loops >= 0) {
        // Each pass runs from startMs to the end: length 1000, start 200 and 2 loops give 800 * 3
        // = 2400 ms. A start past the end gives 0, so the voice is due at the next check.
        v.endsAtMs = v.startedAtMs + std::max(0.0, s->second.lengthMs - startMs) * (loops + 1);
        watchEnds();
    }
    m_lastVoice = id;
    return id;
}

// Once a frame while a voice can still end on its own.
void FakeSoundBackend::watchEnds() {
    Runtime* rt = Runtime::currentOrNull();
    // m_watching keeps a single check posted, however many voices are started.
    if (m_watching || !rt) return;
    m_watching = true;
    std::weak_ptr<int> alive = m_alive;
    rt->post([this, alive] {
        if (alive.expired()) return;
        // Cleared before the check, so that endDueVoices() or a handler's play() can post the next
        // one.
        m_watching = false;
        endDueVoices();
    });
}

// Voices whose time is up end in the order they were due; a handler hearing
// an end may stop or start others.
void FakeSoundBackend::endDueVoices() {
    const double t = now();
    // Ids are gathered first because handlers may change m_voices, which must not happen while
    // looping over it. Equal due times sort by id, which is start order.
    std::vector<std::pair<double, VoiceId>> due;
    bool waiting = false;
    for (const auto& [id, v] : m_voices) {
        if (v.endsAtMs < 0) continue;
        if (t >= v.endsAtMs)
            due.emplace_back(v.endsAtMs, id);
        else
            waiting = true;
    }
    std::sort(due.begin(), due.end());
    for (const auto& [at, id] : due) {
        if (!m_voices.erase(id)) continue;  // an earlier notice's handler stopped it
        reportEnd(id);
    }
    if (waiting) watchEnds();
}

void FakeSoundBackend::stop(VoiceId voice) {
    // No end notice follows a stop; only finish() and a due end send one.
    m_voices.erase(voice);
}

bool FakeSoundBackend::isPlaying(VoiceId voice) const {
    return m_voices.count(voice) != 0;
}

double FakeSoundBackend::position(VoiceId voice) const {
    auto v = m_voices.find(voice);
    if (v == m_voices.end()) return -1;
    const double length = lengthMs(v->second.sound);
    const double played = now() - v->second.startedAtMs;
    const double span = length - v->second.startMs;
    // Also keeps a zero span out of fmod below.
    if (span <= 0) return length;
    // Wraps within the looped part: length 1000, start 200 and 900 ms played give 200 + 900 mod
    // 800 = 300.
    if (v->second.loops != 0) return v->second.startMs + std::fmod(played, span);
    return std::min(length, v->second.startMs + played);
}

double FakeSoundBackend::volume(VoiceId voice) const {
    auto v = m_voices.find(voice);
    return v == m_voices.end() ? 0.0 : v->second.volume;
}

void FakeSoundBackend::setVolume(VoiceId voice, double factor) {
    if (auto v = m_voices.find(voice); v != m_voices.end()) v->second.volume = factor;
}

void FakeSoundBackend::finish(VoiceId voice) {
    if (!m_voices.count(voice)) return;
    // The voice is gone at once, so isPlaying() is already false when the notice arrives.
    m_voices.erase(voice);
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) return;
    std::weak_ptr<int> alive = m_alive;
    rt->post([this, alive, voice]() {
        if (!alive.expired()) reportEnd(voice);
    });
}

std::vector<FakeSoundBackend::Voice> FakeSoundBackend::liveVoices() const {
    std::vector<Voice> out;
    for (const auto& [id, v] : m_voices) out.push_back(v);
    return out;
}

const FakeSoundBackend::Voice* FakeSoundBackend::voice(VoiceId id) const {
    auto v = m_voices.find(id);
    // The pointer holds until this voice is erased; starting other voices does not move it.
    return v == m_voices.end() ? nullptr : &v->second;
}

}  // namespace platform
