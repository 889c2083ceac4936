// How long the sound catalogue takes to be requested and to arrive, how soon a
// play is heard, and what the catalogue costs in memory. Runs on SDL's silent
// driver against the demo data (build the qd_demo_data target first).

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "game/labyrinth/Sfx.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Log.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/SdlSoundBackend.hpp"
#include "tessik/media/Audio.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it never falls, so two readings
// show how far the peak rose between them, not what is held now.
long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Frames on the real clock until the mixer has mixed the play's first samples;
// the delay counts from the play call, so a first play includes its decoding.
double firstSampleMs(platform::Runtime& rt, platform::SdlSoundBackend& mixer, const game::SoundInfo& entry) {
    const int channel = tessik::Audio::playSound(entry.soundId);
    // A refused play gives -1, which main prints as -1.00 ms like any other figure.
    if (channel < 0) return -1;
    // Read straight after the play call, before another play can become the last voice.
    const platform::VoiceId voice = mixer.lastVoice();
    double delay = -1;
    // A negative delay means nothing is mixed yet. 5000 turns of at least 200 microseconds give a
    // sound one second or more before the result stays -1.
    for (int i = 0; i < 5000 && delay < 0; ++i) {
        rt.runFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        delay = mixer.firstMixDelayMs(voice);
    }
    // Stopped so that this sound is not still playing while the next one is timed.
    tessik::Audio::stop(static_cast<unsigned>(channel));
    return delay;
}

}  // namespace

int main() {
    // The final 0 keeps a driver already set in the environment; it has to be set before the
    // backend opens.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::setLogToStderr(true);
    platform::Files::setAppFolder(QD_BENCH_APP_DIR);
    platform::Runtime rt(std::make_unique<platform::RealClock>());
    auto backend = platform::SdlSoundBackend::open();
    if (!backend) {
        std::fprintf(stderr, "no mixer\n");
        return 1;
    }
    // Ownership moves to Audio below, so this plain pointer is taken first and is used only until
    // the reset at the end.
    platform::SdlSoundBackend* mixer = backend.get();
    mixer->setFirstMixProbe(true);
    tessik::Audio::setBackend(std::move(backend));
    tessik::Audio::init();
    // Taken once the runtime and mixer are up, so their memory counts in the baseline and not
    // towards the catalogue.
    const long rssBefore = peakRssKb();

    const auto requested = Clock::now();
    game::Sfx::loadPersistentSfx();
    const double requestMs = msSince(requested);
    int arrived = 0;
    for (const game::Sfx::Entry& e : game::Sfx::entries())
        tessik::Audio::setSongLoadedEvent(e.info->soundId, platform::ListenerKey::tagged(&arrived, 0),
                                          [&arrived] { ++arrived; });
    while (mixer->pendingLoads() > 0) {
        rt.runFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Counts from the same start as requestMs, so it includes that time, and it can run late by
    // about one turn of the loop above.
    const double arrivedMs = msSince(requested);
    const long rssLoaded = peakRssKb();

    // The order matters: the same effect is played twice in a row, so the second figure shows the
    // delay once the first play has done its decoding.
    const double firstEffect = firstSampleMs(rt, *mixer, game::Sfx::SFX_GOLD);
    const double againEffect = firstSampleMs(rt, *mixer, game::Sfx::SFX_GOLD);
    const double firstVoice = firstSampleMs(rt, *mixer, game::Sfx::SFX_CUTSCENES_MODULE1_WAVE_IN01_TJ_01);
    const double firstMusic = firstSampleMs(rt, *mixer, game::Sfx::SFX_FROST_WALTZ);

    std::printf("sounds requested:                    %zu\n", game::Sfx::NUM_SOUNDS);
    std::printf("sounds that loaded:                  %d\n", arrived);
    std::printf("loadPersistentSfx returned after:    %.2f ms\n", requestMs);
    std::printf("all load reports arrived after:      %.2f ms\n", arrivedMs);
    std::printf("first sample, effect (first play):   %.2f ms\n", firstEffect);
    std::printf("first sample, effect (again):        %.2f ms\n", againEffect);
    std::printf("first sample, voice line:            %.2f ms\n", firstVoice);
    std::printf("first sample, music track:           %.2f ms\n", firstMusic);
    std::printf("peak RSS before the catalogue:       %ld KB\n", rssBefore);
    std::printf("peak RSS after the catalogue loaded: %ld KB\n", rssLoaded);
    std::printf("decoded samples held:                %zu KB\n", mixer->decodedBytes() / 1024);
    // Comes last because the decodedBytes call above still needs the backend that Audio holds.
    tessik::Audio::reset();
    return 0;
}
