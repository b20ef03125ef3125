// Playback on the audio clock: lengths, pitch, loops, pauses, schedules, one-shots.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Makes a new clip on each call, so two calls with equal arguments still give different clips. The
// name matters just to tests that look at it.
AudioClipHandle ClipOf(float seconds, const char* name = "clip") {
    return std::make_shared<AudioClip>(AudioClip{name, seconds});
}

// Gives each test one listener and one source without a clip. The source belongs to its scene
// object, so the pointer is good while the world keeps that object.
class AudioPlaybackTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // Has to come first, because the lines below need the world that the base class sets up.
        WorldTest::SetUp();
        world->CreateObject("Ears").AddComponent<AudioListener>();
        source = world->CreateObject("Radio").AddComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioPlaybackTest, AClipPlaysForItsLengthAtItsPitch) {
    source->SetClip(ClipOf(1.f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Three frames of 0.25 s leave the 1 s clip at 0.75; the fourth reaches the end, which stops
    // the source and puts its time back to 0.
    Frames(3, 0.25f);
    EXPECT_NEAR(source->Time(), 0.75f, 1e-5f);
    Frames(1, 0.25f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.f);

    source->SetPitch(2.f);
    source->SetLoop(true);
    source->Play();
    Frames(3, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-5f) << "1.5 s of clip at pitch 2, wrapped";
    source->Play();  // restarts
    EXPECT_EQ(source->Time(), 0.f);
}

TEST_F(AudioPlaybackTest, TheGameClockDoesNotHoldSoundsTheListenerPauseDoes) {
    source->SetClip(ClipOf(10.f));
    source->Play();
    // Stays at 0 for the rest of the test, so every advance below also shows that audio does not
    // follow the game's time scale.
    world->GetClock().timeScale = 0.f;
    Frames(2, 0.25f);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-5f);

    // The pause belongs to the listener class, not to one object. It holds the radio at 0.5, while
    // the menu source opts out and plays 0.5 s of its own.
    AudioListener::SetPause(true);
    auto* menu = world->CreateObject("Menu").AddComponent<AudioSource>();
    menu->SetIgnoreListenerPause(true);
    menu->SetClip(ClipOf(10.f));
    menu->Play();
    Frames(2, 0.25f);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-5f);
    EXPECT_NEAR(menu->Time(), 0.5f, 1e-5f);
    // Has to be lifted before the next part, which checks a source's own Pause and would otherwise
    // be held by both.
    AudioListener::SetPause(false);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // This frame passes while the source is paused and must not count: 0.5 plus the one frame
    // after UnPause gives 0.75. Pause keeps the position, Stop goes back to 0.
    Frames(1, 0.25f);
    source->UnPause();
    Frames(1, 0.25f);
    EXPECT_NEAR(source->Time(), 0.75f, 1e-5f);
    source->Stop();
    EXPECT_EQ(source->Time(), 0.f);
}

TEST_F(AudioPlaybackTest, TimeSetBeforePlayIsWherePlaybackStarts) {
    source->SetClip(ClipOf(4.f));
    source->SetTime(2.5f);
    source->Play();
    Frames(1, 0.5f);
    EXPECT_NEAR(source->Time(), 3.f, 1e-5f);
    // A time beyond the end is held at the clip's length, here 4.
    source->SetTime(99.f);
    EXPECT_FLOAT_EQ(source->Time(), 4.f);
    // Changing the clip stops the source and rewinds it, so the old position cannot carry over
    // into a shorter clip.
    source->SetClip(ClipOf(2.f));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.f);
}

TEST_F(AudioPlaybackTest, ScheduledStartsWaitForTheAudioClock) {
    // Moves the audio clock to 0.5 first, so that the scheduled time is clearly an absolute clock
    // time: 0.5 + 0.6 = 1.1.
    Frames(2, 0.25f);
    EXPECT_DOUBLE_EQ(AudioSettings::DspTime(), 0.5);
    source->SetClip(ClipOf(1.f));
    source->PlayScheduled(AudioSettings::DspTime() + 0.6);
    EXPECT_TRUE(source->IsPlaying()) << "playing while it waits";
    EXPECT_TRUE(source->IsScheduled());
    // The clock is now at 1.0, just before the start, so nothing of the clip has been played.
    Frames(2, 0.25f);
    EXPECT_EQ(source->Time(), 0.f);
    Frames(1, 0.25f);  // the start at 1.1 falls inside the frame that ends at 1.25
    EXPECT_FALSE(source->IsScheduled());
    // 1.25 - 1.1 = 0.15: the clip counts from its exact start, not from the edge of the frame.
    EXPECT_NEAR(source->Time(), 0.15f, 1e-5f);

    source->Stop();
    source->PlayDelayed(0.25f);
    // The delay runs from 1.25 to 1.5, exactly the end of this frame, so the time is still 0 and
    // the next frame counts in full.
    Frames(1, 0.25f);
    EXPECT_EQ(source->Time(), 0.f);
    Frames(1, 0.25f);
    EXPECT_NEAR(source->Time(), 0.25f, 1e-5f);
}

TEST_F(AudioPlaybackTest, OneShotsPlayOverTheClipAndDoNotCountAsPlaying) {
    // The source has no clip of its own, and one-shots do not need one. Each runs for its own
    // length: after 0.5 s the first is gone, after 1 s the second.
    source->PlayOneShot(ClipOf(0.5f), 0.5f);
    source->PlayOneShot(ClipOf(1.f));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 2);
    Frames(2, 0.25f);
    EXPECT_EQ(source->OneShotCount(), 1);
    Frames(2, 0.25f);
    EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioPlaybackTest, ASwitchedOffSourceIsSilent) {
    source->SetClip(ClipOf(5.f));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Play and PlayOneShot on a disabled source are refused with one warning each, hence the count
    // of 2.
    LogCapture log;
    source->Play();
    source->PlayOneShot(ClipOf(1.f));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    // Set while the source is still off, because it is the switching on that reads it.
    source->SetPlayOnAwake(true);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying()) << "plays on being switched on";
}

TEST_F(AudioPlaybackTest, AClipPlayedAtAPointFadesWithDistanceAndCleansUp) {
    AudioSource* s = AudioSource::PlayClipAtPoint(ClipOf(0.5f, "Boom"), {0, 0, 10}, 0.8f);
    ASSERT_NE(s, nullptr);
    // The object is destroyed when the clip ends, and s goes with it. The Ref turns false then, so
    // it can be tested afterwards where s may not be used.
    Ref<SceneObject> obj(&s->Owner());
    EXPECT_EQ(s->GetTransform().Position(), glm::vec3(0, 0, 10));
    // With the default minimum distance of 1, a source 10 away is heard at 1/10, so 0.8 becomes
    // 0.08.
    EXPECT_NEAR(s->VolumeAtListener(), 0.08f, 1e-5f);
    Frames(1, 0.25f);
    EXPECT_TRUE(obj);
    Frames(1, 0.25f);
    EXPECT_FALSE(obj);
    // Without a clip there is nothing to play, and the caller gets null back.
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0}), nullptr);
}

TEST_F(AudioPlaybackTest, SourcesAndClipsFromContent) {
    testing_support::WriteFile(contentDir, "Audio/Engine.json", R"({ "length": 3 })");
    testing_support::WriteFile(contentDir, "Audio/Broken.json", R"({ "length": -1 })");
    // A clip is given either by the name of a file under Audio or as an inline object with name
    // and length. Missing has no file and Broken has a negative length; both are logged, and the
    // scene still loads. Car leaves PlayOnAwake out and so tests its default.
    testing_support::WriteFile(contentDir, "Scenes/S.json", R"({ "objects": [
      { "name": "Car", "components": [ { "type": "AudioSource", "fields": {
          "Clip": "Engine", "Loop": true, "Volume": 0.5, "SpatialBlend": 1, "MaxDistance": 40,
          "Rolloff": "Linear", "MixerGroup": "Master/Cars" } } ] },
      { "name": "Horn", "components": [ { "type": "AudioSource", "fields": {
          "Clip": { "name": "Beep", "length": 0.4 }, "PlayOnAwake": false } } ] },
      { "name": "Bad", "components": [ { "type": "AudioSource", "fields": { "Clip": "Missing" } } ] },
      { "name": "Worse", "components": [ { "type": "AudioSource", "fields": { "Clip": "Broken" } } ] } ] })");
    LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("S"), nullptr);
    EXPECT_TRUE(log.Contains("no audio clip \"Missing\""));
    EXPECT_TRUE(log.Contains("length must be 0 or more"));
    auto* car = world->Find("Car")->GetComponent<AudioSource>();
    ASSERT_TRUE(car->Clip());
    EXPECT_EQ(car->Clip()->length, 3.f);
    EXPECT_TRUE(car->IsPlaying()) << "plays on awake";
    EXPECT_EQ(car->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(car->OutputMixerGroup(), AudioMixer::FindGroup("Master/Cars"));
    auto* horn = world->Find("Horn")->GetComponent<AudioSource>();
    EXPECT_EQ(horn->Clip()->name, "Beep");
    EXPECT_FLOAT_EQ(horn->Clip()->length, 0.4f);
    EXPECT_FALSE(horn->IsPlaying());
    EXPECT_FALSE(world->Find("Bad")->GetComponent<AudioSource>()->Clip());
}

}  // namespace
