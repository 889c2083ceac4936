#include "platform/sound/SdlSoundBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/host/Files.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/FakeSoundBackend.hpp"

namespace platform {

namespace {

constexpr std::string_view LOG_CATEGORY = "sound";

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int mixerVolume(double factor) {
    if (!(factor > 0)) return 0;
    return static_cast<int>(std::min<long>(MIX_MAX_VOLUME, std::lround(factor * MIX_MAX_VOLUME)));
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const {
        if (c) Mix_FreeChunk(c);
    }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// The mixer's decoders set themselves up lazily and are not safe to enter from
// two threads at once (a race shows as a file that "cannot be decoded"), so
// every use of them, probe or decode, takes this lock.
std::mutex g_decoderMutex;

// libmpg123, the mixer's MP3 decoder, prints its own notes on damaged frames
// straight to standard error ("Note: Illegal Audio-MPEG-Header ...", about a hundred
// lines for one bad file); they never pass through SDL's log, and SDL_mixer 2.6 has
// no setting to quiet them. While a decoder call runs, standard error goes to a
// scratch file instead; afterwards the decoder's lines are dropped and anything else
// that arrived meanwhile is passed on. The game's own log mirror writes to a copy of
// standard error of its own, so none of its lines is held back. Only made under
// g_decoderMutex, so two never overlap.
class DecoderChatterFilter {
  public:
    DecoderChatterFilter() {
        keepLogMirrorOutput();
        std::fflush(stderr);
        m_scratch = ::memfd_create("decoder-stderr", MFD_CLOEXEC);
        m_saved = m_scratch >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
        if (m_saved >= 0 && ::dup2(m_scratch, STDERR_FILENO) < 0) {
            ::close(m_saved);
            m_saved = -1;
        }
    }
    ~DecoderChatterFilter() {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            passOnOthers();
        }
        if (m_scratch >= 0) ::close(m_scratch);
    }
    DecoderChatterFilter(const DecoderChatterFilter&) = delete;
    DecoderChatterFilter& operator=(const DecoderChatterFilter&) = delete;

    static bool isDecoderLine(std::string_view line) {
        return line.empty() || line.rfind("Note: ", 0) == 0 || line.rfind("Warning: ", 0) == 0 ||
               line.rfind("[src/libmpg123/", 0) == 0;
    }

  private:
    void passOnOthers() const {
        const off_t size = ::lseek(m_scratch, 0, SEEK_END);
        if (size <= 0) return;
        std::string text(static_cast<std::size_t>(std::min<off_t>(size, 1 << 20)), '\0');
        const ssize_t n = ::pread(m_scratch, text.data(), text.size(), 0);
        if (n <= 0) return;
        text.resize(static_cast<std::size_t>(n));
        std::string others;
        std::size_t begin = 0;
        while (begin < text.size()) {
            std::size_t end = text.find('\n', begin);
            if (end == std::string::npos) end = text.size();
            const std::string_view line(text.data() + begin, end - begin);
            if (!isDecoderLine(line)) {
                others += line;
                others += '\n';
            }
            begin = end + 1;
        }
        if (!others.empty() && ::write(STDERR_FILENO, others.data(), others.size()) < 0) {
            // Standard error itself is gone: there is nowhere left to say so.
        }
    }

    int m_scratch = -1;
    int m_saved = -1;
};

// What a worker found out about one file.
struct Probe {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    SoundLoadReport report;
};

// The file's place in the application folder, worked out from the text alone
// (cheap, on the main thread); null for a path that is absolute or climbs out.
std::optional<std::string> joinInside(const std::string& root, const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\' ||
        relative.find('\0') != std::string::npos || (relative.size() >= 2 && relative[1] == ':'))
        return std::nullopt;
    std::string joined = root;
    std::size_t begin = 0;
    while (begin <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", begin);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(begin, end - begin);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") joined += "/" + part;
        begin = end + 1;
    }
    return joined;
}

// Links may still lead elsewhere: where the path really lands must lie inside the
// folder's real place. Runs on a worker, since it asks the file system.
bool landsInside(const std::string& realRoot, const std::string& joined) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(joined, ec);
    if (ec || realRoot.empty()) return false;
    const std::filesystem::path root(realRoot);
    auto a = root.begin();
    auto b = real.begin();
    for (; a != root.end(); ++a, ++b) {
        if (a->empty()) continue;
        if (b == real.end() || *a != *b) return false;
    }
    return true;
}

SoundLoadReport probeFile(const std::string& address, const std::optional<std::string>& path,
                          const std::string& realRoot) {
    SoundLoadReport r;
    if (!path || !landsInside(realRoot, *path)) {
        r.errorText = SoundBackend::errorText(address, "not inside the application folder");
        return r;
    }
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        r.errorText = SoundBackend::errorText(address, "file not found");
        return r;
    }
    // Opening the file as music reads its header and first frame only, which is
    // enough to tell a playable file and its length without decoding it.
    std::unique_lock<std::mutex> lock(g_decoderMutex);
    double seconds = 0;
    {
        DecoderChatterFilter quiet;
        Mix_Music* music = Mix_LoadMUS(path->c_str());
        if (!music) {
            r.errorText =
                SoundBackend::errorText(address, std::string("cannot be decoded: ") + Mix_GetError());
            return r;
        }
        seconds = Mix_MusicDuration(music);
        Mix_FreeMusic(music);
    }
    lock.unlock();
    r.ok = true;
    r.lengthMs = seconds > 0 ? seconds * 1000.0 : 0.0;
    return r;
}

}  // namespace

struct SdlSoundBackend::Impl {
    struct Sound {
        std::string address;
        std::optional<std::string> path;
        bool probed = false;
        bool failed = false;
        double lengthMs = 0;
        ChunkPtr chunk;
        std::uint64_t lastUse = 0;
        int playing = 0;
    };
    struct Voice {
        SoundHandle sound = 0;
        int channel = -1;
        ChunkPtr partial;  // the tail of the sound when started past 0
        double startMs = 0;
        double startedAtMs = 0;
        int loops = 0;
        double volume = 1;
        std::int64_t requestNs = 0;
        // On a manual clock the clock, not the device, says when a voice has
        // played out: the runtime time of its end, infinite for a voice that
        // loops until stopped. Negative: the mixer's own notice ends it.
        double endsAtMs = -1;
    };
    struct Job {
        SoundHandle handle;
        std::string address;
        std::optional<std::string> path;
        std::string realRoot;
        std::shared_ptr<Probe> probe;
        Runtime* postTo;  // null: the main loop collects the result itself
    };

    SdlSoundBackend* owner = nullptr;
    int frequency = 44100;
    int frameBytes = 4;
    std::map<SoundHandle, Sound> sounds;
    std::map<VoiceId, Voice> voices;
    std::array<VoiceId, MIXER_CHANNELS> channelVoice{};
    // Read by the audio thread when a channel finishes.
    std::array<std::atomic<VoiceId>, MIXER_CHANNELS> channelGeneration{};
    std::array<std::atomic<std::int64_t>, MIXER_CHANNELS> firstMixNs{};
    std::atomic<Runtime*> endRuntime{nullptr};
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    SoundHandle nextSound = 1;
    VoiceId nextVoice = 1;
    VoiceId lastVoice = 0;
    std::uint64_t useCounter = 0;
    double global = 1;
    std::size_t budget = DEFAULT_DECODED_BUDGET_BYTES;
    std::size_t decoded = 0;
    std::size_t pending = 0;
    bool firstMixProbe = false;
    // Held by the posted watch: expired once it has run, or when the runtime it
    // waited in went away with it.
    std::weak_ptr<int> clockWatch;
    std::string appRoot;
    std::string realAppRoot;

    std::mutex jobMutex;
    std::condition_variable jobReady;
    std::deque<Job> jobs;
    std::vector<std::thread> workers;
    bool stopping = false;

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(jobMutex);
            stopping = true;
        }
        jobReady.notify_all();
        for (auto& t : workers) t.join();
    }

    void startWorkers() {
        if (!workers.empty()) return;
        const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
        const unsigned n = std::clamp(hw / 2, 1u, 4u);
        for (unsigned i = 0; i < n; ++i) workers.emplace_back([this] { workerLoop(); });
    }

    void workerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(jobMutex);
                jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            SoundLoadReport report = probeFile(job.address, job.path, job.realRoot);
            {
                std::lock_guard<std::mutex> lock(job.probe->mutex);
                job.probe->report = std::move(report);
                job.probe->finished = true;
            }
            job.probe->done.notify_all();
            if (job.postTo) {
                std::weak_ptr<int> token = alive;
                const SoundHandle handle = job.handle;
                auto probe = job.probe;
                job.postTo->postFromAnyThread([this, token, handle, probe] {
                    if (token.lock()) deliver(handle, *probe);
                });
            }
        }
    }

    void deliver(SoundHandle handle, Probe& probe) {
        SoundLoadReport report;
        {
            std::unique_lock<std::mutex> lock(probe.mutex);
            probe.done.wait(lock, [&] { return probe.finished; });
            report = probe.report;
        }
        if (pending > 0) --pending;
        auto s = sounds.find(handle);
        if (s == sounds.end()) return;  // released meanwhile: nobody is waiting
        s->second.probed = true;
        s->second.failed = !report.ok;
        if (report.ok && s->second.lengthMs <= 0) s->second.lengthMs = report.lengthMs;
        // A failure travels in the report; the engine logs it, once.
        if (!report.ok) dropChunk(s->second);
        owner->reportLoad(handle, report);
    }

    void dropChunk(Sound& s) {
        if (!s.chunk) return;
        decoded -= std::min<std::size_t>(decoded, s.chunk->alen);
        s.chunk.reset();
    }

    bool decode(Sound& s) {
        if (s.chunk) return true;
        if (!s.path) return false;
        Mix_Chunk* c = nullptr;
        std::string error;
        {
            std::lock_guard<std::mutex> lock(g_decoderMutex);
            DecoderChatterFilter quiet;
            c = Mix_LoadWAV(s.path->c_str());
            if (!c) error = Mix_GetError();
        }
        if (!c) {
            // Before its probe has reported, a bad file is the probe's to report: the
            // engine logs that report. A file that probed well and still does not
            // decode is said once; it is not decoded again.
            if (s.probed) {
                platform::logWarning(LOG_CATEGORY, "cannot decode " + s.address + ": " + error);
                s.failed = true;
            }
            return false;
        }
        s.chunk.reset(c);
        decoded += c->alen;
        s.lengthMs = static_cast<double>(c->alen) / frameBytes * 1000.0 / frequency;
        return true;
    }

    // Drops decoded samples of sounds that are not playing, least recently used first.
    void trim(const Sound* keep) {
        while (decoded > budget) {
            Sound* oldest = nullptr;
            for (auto& [h, s] : sounds) {
                if (&s == keep || !s.chunk || s.playing > 0) continue;
                if (!oldest || s.lastUse < oldest->lastUse) oldest = &s;
            }
            if (!oldest) return;
            dropChunk(*oldest);
        }
    }

    void finishVoice(std::map<VoiceId, Voice>::iterator v) {
        const int c = v->second.channel;
        channelGeneration[c].store(0);
        channelVoice[c] = 0;
        v->second.partial.reset();  // its channel no longer plays it
        if (auto s = sounds.find(v->second.sound); s != sounds.end() && s->second.playing > 0)
            --s->second.playing;
        voices.erase(v);
    }

    void channelEnded(int channel, VoiceId voice) {
        auto v = voices.find(voice);
        if (v == voices.end() || v->second.channel != channel) return;  // stopped or replaced meanwhile
        finishVoice(v);
        owner->reportEnd(voice);
    }

    void applyVolume(const Voice& v) const { Mix_Volume(v.channel, mixerVolume(v.volume * global)); }

    // Once a frame while a clock-timed voice can still end: voices whose time is up
    // end in the order they were due, the device's channel silenced, and their
    // notices go out.
    void watchClockEnds(Runtime& rt) {
        if (!clockWatch.expired()) return;
        auto ticket = std::make_shared<int>(0);
        clockWatch = ticket;
        std::weak_ptr<int> token = alive;
        rt.post([this, token, &rt, ticket] {
            if (token.lock()) pollClockEnds(rt);
        });
    }

    void pollClockEnds(Runtime& rt) {
        clockWatch.reset();
        const double now = rt.nowMs();
        std::vector<std::pair<double, VoiceId>> due;
        bool waiting = false;
        for (const auto& [id, v] : voices) {
            if (v.endsAtMs < 0 || std::isinf(v.endsAtMs)) continue;
            if (now >= v.endsAtMs)
                due.emplace_back(v.endsAtMs, id);
            else
                waiting = true;
        }
        std::sort(due.begin(), due.end());
        for (const auto& [at, id] : due) {
            auto v = voices.find(id);
            if (v == voices.end()) continue;  // an earlier notice's handler stopped it
            const int c = v->second.channel;
            channelGeneration[c].store(0);
            Mix_HaltChannel(c);
            finishVoice(v);
            owner->reportEnd(id);
        }
        // A handler may have started new voices; they posted their own watch.
        if (waiting) watchClockEnds(rt);
    }
};

namespace {

std::mutex g_targetMutex;
SdlSoundBackend::Impl* g_target = nullptr;

// Runs on the audio thread (or inside Mix_HaltChannel on the main thread).
void onChannelFinished(int channel) {
    std::lock_guard<std::mutex> lock(g_targetMutex);
    SdlSoundBackend::Impl* impl = g_target;
    if (!impl || channel < 0 || channel >= SdlSoundBackend::MIXER_CHANNELS) return;
    const VoiceId voice = impl->channelGeneration[channel].load();
    Runtime* rt = impl->endRuntime.load();
    if (voice == 0 || !rt) return;
    std::weak_ptr<int> token = impl->alive;
    rt->postFromAnyThread([impl, token, channel, voice] {
        if (token.lock()) impl->channelEnded(channel, voice);
    });
}

void onChannelMixed(int channel, void*, int, void* udata) {
    auto* impl = static_cast<SdlSoundBackend::Impl*>(udata);
    std::int64_t none = 0;
    impl->firstMixNs[channel].compare_exchange_strong(none, steadyNs());
}

}  // namespace

SdlSoundBackend::SdlSoundBackend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    m_impl->owner = this;
}

std::unique_ptr<SdlSoundBackend> SdlSoundBackend::open() {
    {
        std::lock_guard<std::mutex> lock(g_targetMutex);
        if (g_target) {
            logError(LOG_CATEGORY, "the mixer is already open");
            return nullptr;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(LOG_CATEGORY, std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(LOG_CATEGORY, std::string("cannot open the mixer: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    auto impl = std::make_unique<Impl>();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        impl->frequency = frequency;
        impl->frameBytes = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    }
    std::unique_ptr<SdlSoundBackend> backend(new SdlSoundBackend(std::move(impl)));
    {
        std::lock_guard<std::mutex> lock(g_targetMutex);
        g_target = backend->m_impl.get();
    }
    Mix_ChannelFinished(&onChannelFinished);
    return backend;
}

SdlSoundBackend::~SdlSoundBackend() {
    {
        std::lock_guard<std::mutex> lock(g_targetMutex);
        g_target = nullptr;
    }
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    m_impl->voices.clear();
    m_impl->sounds.clear();
    // Workers stop before the mixer closes: a probe may still be decoding a header.
    m_impl.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundHandle SdlSoundBackend::load(const std::string& address) {
    Impl& d = *m_impl;
    const SoundHandle handle = d.nextSound++;
    Impl::Sound& s = d.sounds[handle];
    s.address = address;
    const std::string& root = Files::appFolder();
    if (root != d.appRoot) {
        std::error_code ec;
        d.appRoot = root;
        d.realAppRoot = std::filesystem::weakly_canonical(root, ec).string();
        if (ec) d.realAppRoot.clear();
    }
    s.path = joinInside(root, soundFilePath(address));

    Runtime* rt = Runtime::currentOrNull();
    const bool repeatable = rt && dynamic_cast<ManualClock*>(&rt->clock()) != nullptr;
    auto probe = std::make_shared<Probe>();
    ++d.pending;
    d.startWorkers();
    {
        std::lock_guard<std::mutex> lock(d.jobMutex);
        d.jobs.push_back({handle, address, s.path, d.realAppRoot, probe, repeatable ? nullptr : rt});
    }
    d.jobReady.notify_one();
    if (repeatable) {
        // The next frame's posted work waits for the probe, so the report's frame
        // never depends on how fast the machine is.
        std::weak_ptr<int> token = d.alive;
        Impl* impl = m_impl.get();
        rt->post([impl, token, handle, probe] {
            if (token.lock()) impl->deliver(handle, *probe);
        });
    }
    return handle;
}

void SdlSoundBackend::release(SoundHandle sound) {
    Impl& d = *m_impl;
    for (auto v = d.voices.begin(); v != d.voices.end();) {
        auto next = std::next(v);
        if (v->second.sound == sound) stop(v->first);
        v = next;
    }
    if (auto s = d.sounds.find(sound); s != d.sounds.end()) {
        d.dropChunk(s->second);
        d.sounds.erase(s);
    }
}

double SdlSoundBackend::lengthMs(SoundHandle sound) const {
    auto s = m_impl->sounds.find(sound);
    return s == m_impl->sounds.end() || s->second.failed ? 0.0 : s->second.lengthMs;
}

VoiceId SdlSoundBackend::play(SoundHandle sound, double startMs, int loops, double volume) {
    Impl& d = *m_impl;
    auto it = d.sounds.find(sound);
    if (it == d.sounds.end() || it->second.failed) return 0;
    Impl::Sound& s = it->second;
    int channel = -1;
    for (int c = 0; c < MIXER_CHANNELS; ++c) {
        if (d.channelVoice[c] == 0 && !Mix_Playing(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0) return 0;
    const std::int64_t requestNs = steadyNs();
    if (!d.decode(s)) return 0;
    s.lastUse = ++d.useCounter;

    ChunkPtr partial;
    Mix_Chunk* chunk = s.chunk.get();
    if (startMs > 0) {
        const auto frames = static_cast<Uint32>(startMs * d.frequency / 1000.0);
        const Uint32 offset = frames * static_cast<Uint32>(d.frameBytes);
        if (offset >= chunk->alen) return 0;
        partial.reset(Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset));
        if (!partial) return 0;
        chunk = partial.get();
    }

    const VoiceId id = d.nextVoice++;
    Runtime* rt = Runtime::currentOrNull();
    // A headless run's frames take as long as the machine needs, while the dummy
    // device plays in wall-clock time; timing the end on the runtime's clock
    // keeps such a run the same on every machine.
    const bool clockTimed = rt && dynamic_cast<ManualClock*>(&rt->clock()) != nullptr;
    d.endRuntime.store(rt);
    d.channelGeneration[channel].store(clockTimed ? 0 : id);
    d.channelVoice[channel] = id;
    Mix_Volume(channel, mixerVolume(volume * d.global));
    if (d.firstMixProbe) {
        Mix_UnregisterAllEffects(channel);
        d.firstMixNs[channel].store(0);
        Mix_RegisterEffect(channel, &onChannelMixed, nullptr, &d);
    }
    const int mixLoops = loops < 0 ? -1 : loops;
    if (Mix_PlayChannel(channel, chunk, mixLoops) < 0) {
        d.channelGeneration[channel].store(0);
        d.channelVoice[channel] = 0;
        return 0;
    }
    Impl::Voice& v = d.voices[id];
    v.sound = sound;
    v.channel = channel;
    v.partial = std::move(partial);
    v.startMs = std::max(0.0, startMs);
    v.startedAtMs = rt ? rt->nowMs() : 0.0;
    v.loops = loops;
    v.volume = volume;
    v.requestNs = requestNs;
    if (clockTimed) {
        const double span = s.lengthMs - v.startMs;
        v.endsAtMs = loops < 0 ? std::numeric_limits<double>::infinity()
                               : v.startedAtMs + std::max(0.0, span) * (loops + 1);
        if (loops >= 0) d.watchClockEnds(*rt);
    }
    ++s.playing;
    d.trim(&s);
    d.lastVoice = id;
    return id;
}

void SdlSoundBackend::stop(VoiceId voice) {
    Impl& d = *m_impl;
    auto v = d.voices.find(voice);
    if (v == d.voices.end()) return;
    const int channel = v->second.channel;
    // Cleared first, so the notice that halting sends names no voice and is dropped.
    d.channelGeneration[channel].store(0);
    Mix_HaltChannel(channel);
    d.finishVoice(v);
}

bool SdlSoundBackend::isPlaying(VoiceId voice) const {
    return m_impl->voices.count(voice) != 0;
}

double SdlSoundBackend::position(VoiceId voice) const {
    auto v = m_impl->voices.find(voice);
    if (v == m_impl->voices.end()) return -1;
    Runtime* rt = Runtime::currentOrNull();
    const double played = std::max(0.0, (rt ? rt->nowMs() : 0.0) - v->second.startedAtMs);
    const double length = lengthMs(v->second.sound);
    const double span = length - v->second.startMs;
    if (span <= 0) return length;
    if (v->second.loops != 0) return v->second.startMs + std::fmod(played, span);
    return std::min(length, v->second.startMs + played);
}

double SdlSoundBackend::volume(VoiceId voice) const {
    auto v = m_impl->voices.find(voice);
    return v == m_impl->voices.end() ? 0.0 : v->second.volume;
}

void SdlSoundBackend::setVolume(VoiceId voice, double factor) {
    auto v = m_impl->voices.find(voice);
    if (v == m_impl->voices.end()) return;
    v->second.volume = factor;
    m_impl->applyVolume(v->second);
}

void SdlSoundBackend::setGlobalVolume(double factor) {
    m_impl->global = factor;
    for (const auto& [id, v] : m_impl->voices) m_impl->applyVolume(v);
}

double SdlSoundBackend::globalVolume() const {
    return m_impl->global;
}

void SdlSoundBackend::setDecodedBudgetBytes(std::size_t bytes) {
    m_impl->budget = bytes;
    m_impl->trim(nullptr);
}

std::size_t SdlSoundBackend::decodedBytes() const {
    return m_impl->decoded;
}

std::size_t SdlSoundBackend::pendingLoads() const {
    return m_impl->pending;
}

void SdlSoundBackend::setFirstMixProbe(bool on) {
    m_impl->firstMixProbe = on;
}

double SdlSoundBackend::firstMixDelayMs(VoiceId voice) const {
    auto v = m_impl->voices.find(voice);
    if (v == m_impl->voices.end()) return -1;
    const std::int64_t mixed = m_impl->firstMixNs[v->second.channel].load();
    if (mixed == 0) return -1;
    return static_cast<double>(mixed - v->second.requestNs) / 1e6;
}

VoiceId SdlSoundBackend::lastVoice() const {
    return m_impl->lastVoice;
}

std::unique_ptr<SoundBackend> createSoundBackend() {
    if (auto backend = SdlSoundBackend::open()) return backend;
    // No device: the silent driver still decodes, times and ends sounds.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (auto backend = SdlSoundBackend::open()) {
        logWarning(LOG_CATEGORY, "no audio device; sounds play silently");
        return backend;
    }
    logWarning(LOG_CATEGORY, "no mixer; sounds are not played");
    auto fake = std::make_unique<FakeSoundBackend>();
    fake->setCheckFiles(true);
    fake->setEndsOnItsOwn(true);
    return fake;
}

}  // namespace platform
