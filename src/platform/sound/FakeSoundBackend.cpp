#include "platform/sound/FakeSoundBackend.hpp"

#include <cmath>

#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"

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
    m_sounds[handle] = {address, length != m_lengths.end() ? length->second : m_defaultLengthMs};

    SoundLoadReport report;
    report.ok = true;
    if (auto f = m_failures.find(address); f != m_failures.end()) {
        report.ok = false;
        report.errorText = errorText(address, f->second);
    } else if (m_checkFiles && !Files::exists(Folder::App, soundFilePath(address))) {
        report.ok = false;
        report.errorText = errorText(address, "file not found");
    }
    report.lengthMs = report.ok ? m_sounds[handle].lengthMs : 0;

    // Reports come one frame later, always the same frame: repeatable headless runs.
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) return handle;
    std::weak_ptr<int> alive = m_alive;
    rt->post([this, alive, handle, report]() {
        if (alive.expired() || !m_sounds.count(handle)) return;
        if (!report.ok) m_sounds[handle].lengthMs = 0;
        reportLoad(handle, report);
    });
    return handle;
}

void FakeSoundBackend::release(SoundHandle sound) {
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
    if (m_refusePlays > 0) {
        --m_refusePlays;
        return 0;
    }
    const VoiceId id = m_nextVoice++;
    m_voices[id] = {id, sound, s->second.address, startMs, loops, volume, now()};
    m_lastVoice = id;
    return id;
}

void FakeSoundBackend::stop(VoiceId voice) {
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
    if (span <= 0) return length;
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
    return v == m_voices.end() ? nullptr : &v->second;
}

}  // namespace platform
