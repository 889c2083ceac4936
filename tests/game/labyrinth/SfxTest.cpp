/*
 * Checks that loading the sound catalogue registers its entries with Audio under the right ids and
 * paths, and that the listed files can be played. One fixture puts in a fake backend that records
 * the requested paths and can refuse one; the other opens the real SDL mixer on the demo data. A
 * test needs the backend set and Audio initialised before the catalogue is loaded, and a runtime
 * frame before load results arrive. Audio, Sfx and Files hold static state, so both fixtures reset
 * them after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "game/labyrinth/Sfx.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/host/Files.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/sound/SdlSoundBackend.hpp"
#include "tessik/media/Audio.hpp"
#include "tessik/support/LogCapture.hpp"

namespace game {
namespace {

using tessik::Audio;

class SfxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Audio takes over the backend, so the plain pointer is taken before the move. It must not
        // be used after Audio::reset.
        auto backend = std::make_unique<platform::FakeSoundBackend>();
        fake = backend.get();
        Audio::setBackend(std::move(backend));
        Audio::init();
    }
    void TearDown() override {
        Audio::reset();
        Sfx::reset();
        platform::Files::reset();
    }
    platform::Runtime runtime;
    platform::FakeSoundBackend* fake = nullptr;
};

TEST_F(SfxTest, EntriesGetTheirIdsInCatalogueOrder) {
    EXPECT_EQ(Sfx::SFX_BATS.soundId, 0);
    Sfx::loadPersistentSfx();
    EXPECT_EQ(Sfx::SFX_BATS.soundId, 0);
    // The ids are checked where the groups meet, 35 to 36 and 274 to 275. One extra effect ahead
    // of the UI button would make it 36 and push on all that follow.
    EXPECT_EQ(Sfx::SFX_UI_BUTTON.soundId, 35);
    EXPECT_EQ(Sfx::SFX_CUTSCENES_MODULE1_WAVE_IN01_ISABELLA_01.soundId, 36);
    EXPECT_EQ(Sfx::SFX_CUTSCENES_MODULE1_WAVE_OUT20_VGHAYSTACK_01.soundId, 274);
    EXPECT_EQ(Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_TUT01_HELP_01.soundId, 275);
    EXPECT_EQ(Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_S_TROPIC_MEANING.soundId, 368);
    // Sets drop duplicates, so a shared id or name would leave fewer than NUM_SOUNDS.
    std::set<int> ids;
    std::set<std::string> names;
    for (const Sfx::Entry& e : Sfx::entries()) {
        ids.insert(e.info->soundId);
        names.insert(std::string(e.name));
    }
    EXPECT_EQ(ids.size(), Sfx::NUM_SOUNDS);
    EXPECT_EQ(names.size(), Sfx::NUM_SOUNDS);
    EXPECT_EQ(fake->requestedAddresses().size(), Sfx::NUM_SOUNDS);
}

TEST_F(SfxTest, FilesAreNamedExactlyAsListed) {
    // The entry is held by reference because the table is built before the load; a copy would keep
    // the earlier id.
    const struct {
        const SoundInfo& entry;
        const char* path;
    } cases[] = {
        {Sfx::SFX_CREDITS, "data/m1a/sounds/Quarnel_Dovet_Credits.mp3"},
        {Sfx::SFX_CLAMPHAZARD, "data/m1a/sounds/sfx/MP3/ClampHazard.mp3"},
        {Sfx::SFX_PULSATING_HUM, "data/m1a/sounds/sfx/MP3/Pulsating_Hum.mp3"},
        {Sfx::SFX_UI_BUTTON, "data/m1a/sounds/sfx/MP3/UI_button.mp3"},
        {Sfx::SFX_REPLICATE, "data/m1a/sounds/sfx/MP3/sucking.mp3"},
        {Sfx::SFX_PHOTO_LAUNCH, "data/m1a/sounds/sfx/MP3/photo_energyLaunch.mp3"},
        {Sfx::SFX_PHOTO_EXPLOSION, "data/m1a/sounds/sfx/MP3/photo_explode.mp3"},
        {Sfx::SFX_CUTSCENES_MODULE1_WAVE_OUT20_BIOBOT_RING,
         "data/m1a/sounds/Cutscenes/Glimwick/MP3/OUT20_BIOBOT_RING.mp3"},
        {Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_TUT01_HELP_03,
         "data/m1a/sounds/Cutscenes/Glimwick/MP3/LIT_TUT01_HELP_03.mp3"},
        {Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_S_GRAPHY2, "data/m1a/sounds/PuzzleLock/MP3/LIT_S_GRAPHY2.mp3"},
    };
    Sfx::loadPersistentSfx();
    for (const auto& c : cases) {
        // A negative id would turn into a huge index in the cast below.
        ASSERT_GE(c.entry.soundId, 0);
        EXPECT_EQ(fake->requestedAddresses().at(static_cast<std::size_t>(c.entry.soundId)), c.path);
    }
    // The entry without the 2 comes directly after GRAPHY2, so the lookup has to match the whole
    // name.
    EXPECT_EQ(Sfx::find("SFX_PUZZLELOCK_MODULE1_WAVE_LIT_S_GRAPHY")->info->soundId,
              Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_LIT_S_GRAPHY2.soundId + 1);
}

TEST_F(SfxTest, AMissingFileSilencesOnlyItsOwnEntry) {
    tessik::test::LogCapture log;
    // The refusal has to be in place before the load asks for the file.
    fake->failLoad("data/m1a/sounds/sfx/MP3/gold.mp3");
    Sfx::loadPersistentSfx();
    runtime.runFrame();
    // Comparing the whole list also proves that no other entry gave a warning.
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Warning: could not load sound: "
                                                       "data/m1a/sounds/sfx/MP3/gold.mp3 (file not found)"});
    EXPECT_EQ(Audio::playSound(Sfx::SFX_GOLD.soundId), Audio::INVALID_CHANNEL_ID);
    EXPECT_FALSE(Audio::isSoundPlaying(Sfx::SFX_GOLD.soundId));
    // Stopping a sound that never loaded must simply pass.
    Audio::stopSound(Sfx::SFX_GOLD.soundId);
    for (const SoundInfo* other : {&Sfx::SFX_BATS, &Sfx::SFX_LIGHT_SWITCH, &Sfx::SFX_FROST_WALTZ})
        EXPECT_NE(Audio::playSound(other->soundId), Audio::INVALID_CHANNEL_ID);
    Sfx::unloadPersistentSfx();
    EXPECT_NE(Audio::playSound(Sfx::SFX_BATS.soundId), Audio::INVALID_CHANNEL_ID);
}

// The mixer posts to the runtime, so it must go first, whatever the test did.
class SfxDemoData : public ::testing::Test {
  protected:
    void TearDown() override {
        Audio::reset();
        Sfx::reset();
        platform::Files::reset();
    }
    platform::Runtime runtime;
};

// The demo data holds a playable file for every entry.
TEST_F(SfxDemoData, EveryCatalogueFileLoadsThroughTheMixer) {
    // The catalogue paths are relative, so the folder is set before anything is loaded.
    platform::Files::setAppFolder(QD_TEST_APP_DIR);
    auto backend = platform::SdlSoundBackend::open();
    ASSERT_TRUE(backend);
    platform::SdlSoundBackend* mixer = backend.get();
    Audio::setBackend(std::move(backend));
    Audio::init();
    tessik::test::LogCapture log;
    Sfx::loadPersistentSfx();
    // Every load stays pending until the runtime runs a frame, which delivers the results.
    EXPECT_EQ(mixer->pendingLoads(), Sfx::NUM_SOUNDS);
    runtime.runFrame();
    EXPECT_EQ(mixer->pendingLoads(), 0u);
    // The message is only evaluated on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
    EXPECT_GT(mixer->lengthMs(1), 0);

    // An effect played by its entry sounds through to its end notice.
    int ended = Audio::INVALID_SOUND_ID;
    Audio::dispatcher().addEventListener(tessik::AudioCompleteEvent::COMPLETE,
                                         platform::ListenerKey::tagged(&ended, 0),
                                         [&](tessik::AudioCompleteEvent& e) { ended = e.completedSoundId; });
    const int channel = Audio::playSound(Sfx::SFX_GOLD.soundId);
    ASSERT_EQ(channel, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The mixer plays in real time and its end notice arrives through the runtime, so frames must
    // keep running. The deadline stops a hang, and ended then keeps its invalid id and fails the
    // check.
    while (Audio::isPlaying(0) && std::chrono::steady_clock::now() < deadline) {
        runtime.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ended, Sfx::SFX_GOLD.soundId);
}

}  // namespace
}  // namespace game
