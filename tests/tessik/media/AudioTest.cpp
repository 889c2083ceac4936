/*
 * Drives the static Audio functions against a fake backend and checks slots, sound ids, volumes,
 * fades and end notices. Three kinds of number are in play: a sound id names a loaded file, a
 * channel id names the slot it plays on, and a voice id names the playback inside the backend.
 * Finishing a voice on the fake only queues the news, and Audio learns of it when runFrame is
 * called. Stopping through Audio takes effect at once, so the tests choose between the two to
 * control the order of events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/Facts.hpp"
#include "platform/sound/FakeSoundBackend.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/media/Audio.hpp"
#include "tessik/support/LogCapture.hpp"

namespace tessik {
namespace {

using platform::FakeSoundBackend;

// A fresh engine on the fake backend, with three sounds loaded and their load
// reports delivered.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = std::make_unique<FakeSoundBackend>();
        // Taken before the move, since the unique pointer is empty afterwards. Audio owns the
        // backend, so this pointer is only good while Audio keeps it.
        fake = backend.get();
        Audio::setBackend(std::move(backend));
        Audio::init();
        for (int i = 0; i < 3; ++i) sounds.push_back(Audio::loadSound("data/s" + std::to_string(i) + ".mp3"));
        // Delivers the three load reports now, so they cannot mix with the events a test waits
        // for.
        runtime.runFrame();
    }
    void TearDown() override {
        Audio::reset();
        // Undoes a changed platform even when a test stops early, so the next test does not
        // inherit it.
        platform::resetFacts();
    }
    std::vector<int> endedIds;
    // Records for each notice which sound ended and how many were still playing at that moment.
    // The number in the listener key keeps it apart from the listeners that tests add for the same
    // event.
    void listenForEnds() {
        Audio::dispatcher().addEventListener(
            AudioCompleteEvent::COMPLETE, platform::ListenerKey::tagged(this, 1),
            [this](AudioCompleteEvent& e) {
                // The slot is already free when the notice goes out.
                freeWhenNotified.push_back(Audio::getAllPlayingSoundIds().size());
                endedIds.push_back(e.completedSoundId);
            });
    }
    std::vector<std::size_t> freeWhenNotified;

    platform::Runtime runtime;
    FakeSoundBackend* fake = nullptr;
    std::vector<int> sounds;
};

TEST_F(AudioTest, FreedSlotsAreTakenAgainLastFreedFirst) {
    EXPECT_EQ(Audio::playSound(sounds[0]), 0);
    // Voice ids must be fetched right after their play, because the next play changes what
    // lastVoice returns.
    const platform::VoiceId v0 = fake->lastVoice();
    EXPECT_EQ(Audio::playSound(sounds[1]), 1);
    EXPECT_EQ(Audio::playSound(sounds[2]), 2);
    const platform::VoiceId v2 = fake->lastVoice();
    fake->finish(v0);
    // A frame between the two finishes settles the order of freeing: slot 0 first, then slot 2.
    runtime.runFrame();
    fake->finish(v2);
    runtime.runFrame();
    EXPECT_FALSE(Audio::isPlaying(0));
    EXPECT_FALSE(Audio::isPlaying(2));
    // Slot 2 was freed last and is taken first, then slot 0. With no freed slot left, the third
    // play opens the new slot 3.
    EXPECT_EQ(Audio::playSound(sounds[0]), 2);
    EXPECT_EQ(Audio::playSound(sounds[0]), 0);
    EXPECT_EQ(Audio::playSound(sounds[0]), 3);
}

TEST_F(AudioTest, AChannelIdKeptAfterItsSoundEndedStopsTheNextSound) {
    const int first = Audio::playSound(sounds[0]);
    fake->finish(fake->lastVoice());
    runtime.runFrame();
    const int second = Audio::playSound(sounds[1]);
    ASSERT_EQ(second, first);
    const platform::VoiceId secondVoice = fake->lastVoice();
    // A channel id is just the slot number and carries no trace of which play it came from, so the
    // old id stops whatever holds the slot now.
    Audio::stop(static_cast<unsigned>(first));
    EXPECT_FALSE(fake->isPlaying(secondVoice));
    EXPECT_FALSE(Audio::isSoundPlaying(sounds[1]));
}

TEST_F(AudioTest, TwentyFourBusySlotsRefuseAndStopAllStartsAgainAtZero) {
    for (unsigned i = 0; i < Audio::MAX_SOUNDS; ++i)
        ASSERT_EQ(Audio::playSound(sounds[i % 3]), static_cast<int>(i));
    // The count of voices shows that a refused play does not reach the backend as a sound that
    // nobody could stop.
    const auto before = fake->liveVoices().size();
    EXPECT_EQ(Audio::playSound(sounds[0]), Audio::INVALID_CHANNEL_ID);
    EXPECT_EQ(Audio::play("data/s0.mp3"), Audio::INVALID_CHANNEL_ID);
    EXPECT_EQ(fake->liveVoices().size(), before);

    listenForEnds();
    Audio::stopAllSounds();
    // Stopping everything sends one notice for each slot that was busy.
    EXPECT_EQ(endedIds.size(), Audio::MAX_SOUNDS);
    EXPECT_TRUE(fake->liveVoices().empty());
    EXPECT_EQ(Audio::playSound(sounds[0]), 0);
    EXPECT_EQ(Audio::playSound(sounds[0]), 1);
}

TEST_F(AudioTest, EndNoticesComeAfterTheSlotIsFreeWithTheSoundsId) {
    listenForEnds();
    Audio::playSound(sounds[1]);
    Audio::playSound(sounds[2]);
    fake->finish(fake->lastVoice());
    runtime.runFrame();
    // Stopping sends its notice inside the call, so no frame is needed before the checks.
    Audio::stop(0);
    EXPECT_EQ(endedIds, (std::vector<int>{sounds[2], sounds[1]}));
    // When the first notice went out slot 0 was still playing, hence 1. At the second nothing was
    // left, hence 0.
    EXPECT_EQ(freeWhenNotified, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(Audio::lastEndedSoundID(), sounds[1]);

    // A listener that plays in answer gets the slot that has just ended.
    Audio::playSound(sounds[0]);
    // Both slots are busy again now, so slot 1 can only be given to the listener if it is free by
    // the time the notice goes out.
    Audio::playSound(sounds[0]);
    // The value -2 means not answered yet. It limits the listener to the first notice, so later
    // ends do not start further sounds.
    int answered = -2;
    Audio::dispatcher().addEventListener(AudioCompleteEvent::COMPLETE, platform::ListenerKey::tagged(this, 2),
                                         [&](AudioCompleteEvent&) {
                                             if (answered == -2) answered = Audio::playSound(sounds[2]);
                                         });
    Audio::stop(1);
    EXPECT_EQ(answered, 1);
}

TEST_F(AudioTest, StopAllSoundsLeavesNothingSoundingThatAListenerStarted) {
    Audio::playSound(sounds[0], Audio::MAX_LOOPS);
    // Each end starts another looping sound, so the notices sent by stopAllSounds itself try to
    // fill slots while they are being emptied.
    Audio::dispatcher().addEventListener(
        AudioCompleteEvent::COMPLETE, platform::ListenerKey::tagged(this, 3),
        [&](AudioCompleteEvent&) { Audio::playSound(sounds[1], Audio::MAX_LOOPS); });
    Audio::stopAllSounds();
    EXPECT_TRUE(fake->liveVoices().empty());
    EXPECT_TRUE(Audio::getAllPlayingSoundIds().empty());
}

TEST_F(AudioTest, InvalidIdsAreHarmless) {
    Audio::playSound(sounds[0]);
    // As an unsigned number -1 becomes the largest value there is, so it must be caught by a range
    // check, while 5 is a slot on which nothing plays.
    for (unsigned id : {static_cast<unsigned>(-1), 24u, 5u}) {
        Audio::stop(id);
        Audio::muteSound(id);
        EXPECT_FALSE(Audio::isPlaying(id));
        EXPECT_EQ(Audio::pause(id), -1);
        EXPECT_EQ(Audio::fractionOfSongComplete(id), -1);
        EXPECT_EQ(Audio::amountOfSongRemaining(id), -1);
    }
    EXPECT_TRUE(Audio::isPlaying(0));
    EXPECT_EQ(Audio::playSound(-1), Audio::INVALID_CHANNEL_ID);
    EXPECT_EQ(Audio::playSound(99), Audio::INVALID_CHANNEL_ID);
    Audio::unloadSound(sounds[2]);
    // An id stays known to the caller after unloading but can no longer be played.
    EXPECT_EQ(Audio::playSound(sounds[2]), Audio::INVALID_CHANNEL_ID);
    fake->refuseNextPlays(1);
    EXPECT_EQ(Audio::playSound(sounds[1]), Audio::INVALID_CHANNEL_ID);
    EXPECT_EQ(Audio::playSound(sounds[1]), 1);  // the refusal changed no slot
}

TEST_F(AudioTest, SoundIdsComeInOrderAndReleasedOnesFirst) {
    EXPECT_EQ(sounds, (std::vector<int>{0, 1, 2}));
    Audio::unloadSound(1);
    Audio::unloadSound(1);  // never filed as free twice
    EXPECT_EQ(Audio::loadSound("data/a.mp3"), 1);
    // Had the second unload filed id 1 again, this load would get 1 a second time instead of the
    // new id 3.
    EXPECT_EQ(Audio::loadSound("data/b.mp3"), 3);
}

TEST_F(AudioTest, TheMacAsksForFileAddresses) {
    platform::Facts mac;
    // The version text is what selects the address form.
    mac.version = "MAC 1,0,0,0";
    platform::setFacts(mac);
    Audio::loadSound("data/m1a/sounds/sfx/MP3/bats.mp3");
    EXPECT_EQ(fake->requestedAddresses().back(), "file:///data/m1a/sounds/sfx/MP3/bats.mp3");
    platform::resetFacts();
    // The same path now goes out without the prefix, although Audio was not started again, so the
    // platform is looked up at each load.
    Audio::loadSound("data/m1a/sounds/sfx/MP3/bats.mp3");
    EXPECT_EQ(fake->requestedAddresses().back(), "data/m1a/sounds/sfx/MP3/bats.mp3");
}

TEST_F(AudioTest, AFileThatFailsToLoadIsLoggedAndItsIdFreed) {
    test::LogCapture log;
    fake->failLoad("data/missing.mp3");
    const int id = Audio::loadSound("data/missing.mp3");
    const int channel = Audio::playSound(id);  // playable until the failure is known
    EXPECT_EQ(channel, 0);
    runtime.runFrame();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].message, "Warning: could not load sound: data/missing.mp3 (file not found)");
    EXPECT_EQ(log.lines()[0].category, "[Audio]");
    // The failure report also ends the play that had already begun on slot 0.
    EXPECT_FALSE(Audio::isPlaying(0));
    EXPECT_EQ(Audio::playSound(id), Audio::INVALID_CHANNEL_ID);
    EXPECT_FALSE(Audio::isSoundPlaying(id));
    // A failed file does not affect sounds that loaded properly.
    EXPECT_NE(Audio::playSound(sounds[0]), Audio::INVALID_CHANNEL_ID);
}

TEST_F(AudioTest, MuteAndUnmuteRestoreTheirVolumes) {
    // Volumes here run from 0 to 255 and reach the backend divided by 255, so 90 becomes about
    // 0.353.
    const int channel = Audio::playSound(sounds[0], 0, 90);
    const platform::VoiceId voice = fake->lastVoice();
    Audio::muteSound(channel);
    EXPECT_EQ(fake->volume(voice), 0);
    Audio::unmuteSound(channel);
    EXPECT_DOUBLE_EQ(fake->volume(voice), 90.0 / 255);
    // This call takes the backend's scale of 0 to 1. It does not replace the volume that unmuting
    // restores, so unmuting below returns to 90 / 255 and not to 0.5.
    Audio::setSoundVolume(channel, 0.5);
    EXPECT_DOUBLE_EQ(fake->volume(voice), 0.5);
    Audio::unmuteSound(channel);
    EXPECT_DOUBLE_EQ(fake->volume(voice), 90.0 / 255);

    EXPECT_DOUBLE_EQ(fake->globalVolume(), 128.0 / 255);
    Audio::mute();
    EXPECT_TRUE(Audio::isMuted());
    // Muting leaves the stored master volume alone, which is how unmuting can bring back 128.
    EXPECT_EQ(Audio::getMasterVolume(), 128u);
    Audio::unmute();
    EXPECT_DOUBLE_EQ(fake->globalVolume(), 128.0 / 255);
    Audio::mute();
    Audio::setMasterVolume(300);
    // 300 is cut to the maximum of 255, and setting an audible volume also lifts the mute. Setting
    // 0 counts as muted.
    EXPECT_EQ(Audio::getMasterVolume(), 255u);
    EXPECT_FALSE(Audio::isMuted());
    Audio::setMasterVolume(0);
    EXPECT_TRUE(Audio::isMuted());
}

TEST_F(AudioTest, AFadeToZeroStopsTheSlotAtItsLastTickThenCallsBack) {
    listenForEnds();
    const int channel = Audio::playSound(sounds[0], 0, 255);
    const platform::VoiceId voice = fake->lastVoice();
    bool stoppedBeforeCallback = false;
    int calls = 0;
    // The arguments are the step, the final volume, the interval in milliseconds and the callback.
    // From 255 the volume goes to 155, 55 and -45, and the fade then ends.
    Audio::fade(static_cast<unsigned>(channel), -100, 0, 100, [&] {
        stoppedBeforeCallback = !Audio::isPlaying(static_cast<unsigned>(channel));
        ++calls;
    });
    std::vector<double> volumes;
    // The limit of 40 frames keeps a fade that never ends from hanging the test.
    for (int frame = 0; frame < 40 && calls == 0; ++frame) {
        runtime.runFrame();
        if (fake->isPlaying(voice)) volumes.push_back(fake->volume(voice));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stoppedBeforeCallback);
    EXPECT_EQ(endedIds, std::vector<int>{sounds[0]});
    ASSERT_GE(volumes.size(), 3u);
    EXPECT_NEAR(volumes.front(), 1.0, 1e-9);
    EXPECT_LT(volumes.back(), 0.0);  // the last step overshoots before the fade ends
    // Further frames show that the finished fade has left no timer behind that would call back
    // again.
    for (int frame = 0; frame < 10; ++frame) runtime.runFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(AudioTest, ASecondFadeOfASlotReplacesTheFirst) {
    const int channel = Audio::playSound(sounds[0], Audio::MAX_LOOPS, 0);
    const platform::VoiceId voice = fake->lastVoice();
    int firstDone = 0;
    int secondDone = 0;
    // At one step per tick this fade would need 255 ticks, so it is still running when the second
    // one replaces it.
    Audio::fade(static_cast<unsigned>(channel), 1, 255, 100, [&] { ++firstDone; });
    runtime.runFrame();
    Audio::fade(static_cast<unsigned>(channel), 50, 100, 100, [&] { ++secondDone; });
    for (int frame = 0; frame < 60; ++frame) runtime.runFrame();
    // The replaced fade is dropped without its callback, so callers cannot count on every fade
    // reporting back.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    // From 0 in steps of 50 the volume reaches exactly 100. A final volume above zero leaves the
    // sound playing.
    EXPECT_DOUBLE_EQ(fake->volume(voice), 100.0 / 255);
    EXPECT_TRUE(Audio::isPlaying(static_cast<unsigned>(channel)));
}

TEST_F(AudioTest, AFadeWithoutAnIntervalIsRefused) {
    test::LogCapture log;
    const int channel = Audio::playSound(sounds[0]);
    Audio::fade(static_cast<unsigned>(channel), -10, 0, 0);
    for (int frame = 0; frame < 10; ++frame) runtime.runFrame();
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Property 'fadeSpeed' cannot equal 0."});
    EXPECT_TRUE(Audio::isPlaying(static_cast<unsigned>(channel)));
}

TEST_F(AudioTest, AFadeWithAStepOfZeroSetsItsFinalVolumeAtTheFirstTick) {
    const int channel = Audio::playSound(sounds[0], Audio::MAX_LOOPS, 255);
    const platform::VoiceId voice = fake->lastVoice();
    int done = 0;
    // A step of 0 would never move the volume from 255 to 100, so the fade jumps to its final
    // value and calls back once.
    Audio::fade(static_cast<unsigned>(channel), 0, 100, 100, [&] { ++done; });
    for (int frame = 0; frame < 10; ++frame) runtime.runFrame();
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(fake->volume(voice), 100.0 / 255);
    EXPECT_TRUE(Audio::isPlaying(static_cast<unsigned>(channel)));
}

TEST_F(AudioTest, ASoundOnTwoSlotsIsListedTwice) {
    Audio::playSound(sounds[1]);
    Audio::playSound(sounds[0]);
    Audio::playSound(sounds[1]);
    // The list follows slot order and is not reduced to distinct sounds.
    EXPECT_EQ(Audio::getAllPlayingSoundIds(), (std::vector<int>{sounds[1], sounds[0], sounds[1]}));
}

// The channel's end notice arrives after the slot was stopped and freed.
TEST_F(AudioTest, AnEndNoticeThatNoSlotHoldsIsLogged) {
    const int channel = Audio::playSound(sounds[0]);
    fake->finish(fake->lastVoice());
    Audio::stop(static_cast<unsigned>(channel));
    // Capturing starts only after the stop, so the one message can come only from the late notice.
    test::LogCapture log;
    runtime.runFrame();
    EXPECT_EQ(log.messages(), std::vector<std::string>{"WARNING: did not end sound!!!!!!!!!"});
}

TEST_F(AudioTest, PauseGivesThePositionAndUnpausePlaysFromIt) {
    fake->setLengthMs("data/song.mp3", 10000);
    const int channel = Audio::play("data/song.mp3", 0, 128);
    ASSERT_EQ(channel, 0);
    for (int frame = 0; frame < 30; ++frame) runtime.runFrame();
    // Thirty frames make 1000 milliseconds, one tenth of the 10000 set above.
    EXPECT_NEAR(Audio::fractionOfSongComplete(0), 0.1, 1e-9);
    EXPECT_NEAR(Audio::amountOfSongRemaining(0), 9000, 1e-6);
    const double position = Audio::pause(0);
    EXPECT_NEAR(position, 1000, 1e-6);
    EXPECT_FALSE(Audio::isPlaying(0));

    // Neither 0 nor -1, the value pause returns when nothing plays, starts the sound.
    Audio::unpause("data/song.mp3", 0);
    Audio::unpause("data/song.mp3", -1);
    EXPECT_FALSE(Audio::isPlaying(0));
    Audio::unpause("data/song.mp3", position);
    ASSERT_TRUE(Audio::isPlaying(0));
    EXPECT_NEAR(fake->voice(fake->lastVoice())->startMs, 1000, 1e-6);
}

TEST_F(AudioTest, AStreamedPlayReleasesItsSoundWhenItEnds) {
    test::LogCapture log;
    const int channel = Audio::play("data/once.mp3");
    const int id = Audio::getAllPlayingSoundIds().at(0);
    // Playing by path loads a sound of its own, which gets the next id after 0, 1 and 2.
    EXPECT_EQ(id, 3);
    fake->finish(fake->lastVoice());
    runtime.runFrame();
    EXPECT_FALSE(Audio::isPlaying(static_cast<unsigned>(channel)));
    EXPECT_EQ(Audio::playSound(id), Audio::INVALID_CHANNEL_ID);
    // The id is free again once the stream has ended, so a kept copy of it may later name another
    // file.
    EXPECT_EQ(Audio::loadSound("data/next.mp3"), id);
    EXPECT_EQ(log.messages(), std::vector<std::string>{"WE FINISHED A STREAMED SOUND!!!"});
}

// Does not use the fixture, because its SetUp calls init. A backend is set all the same, so the
// refusals come from the missing init and not from a missing backend.
TEST(AudioBeforeInit, PlaysNothing) {
    Audio::reset();
    Audio::setBackend(std::make_unique<FakeSoundBackend>());
    EXPECT_EQ(Audio::playSound(0), Audio::INVALID_CHANNEL_ID);
    EXPECT_EQ(Audio::loadSound("data/x.mp3"), Audio::INVALID_SOUND_ID);
    Audio::reset();
}

}  // namespace
}  // namespace tessik
