/*
 * Checks the vehicle radio and the background music, which share one AudioSource in RadioTest.
 * RadioManager picks the station, clip and position; BackgroundMusic blocks it while the mission
 * clip plays and releases it afterwards, and the vehicle entry switches it on and off. MusicTest
 * looks at BackgroundMusic by itself: when it plays, how loud, and which player survives. The
 * tests write public fields and the physics clock directly, so the order of their setup steps
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Canvas.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/sound/BackgroundMusic.h"
#include "game/runtime/sound/RadioManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/VehicleSpecific.h"
#include "support/TestWorld.h"
#include "game/runtime/sound/SoundSettingsGuard.h"

using namespace engine;
using game::BackgroundMusic;
using game::RadioManager;

namespace {

AudioClipHandle MusicClip(const char* name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// Fixture with a music player, a panel that starts hidden and a radio with two stations. The radio
// plays through the source beside BackgroundMusic, so the tests read its clip, position and state
// from `source`. NextStation() followed by PrevStation() leads back to the station left.
class RadioTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& player = world->CreateObject("Music");
        source = player.AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        music = player.AddComponent<BackgroundMusic>();
        panel = &world->CreateObject("RadioPanel");
        panel->SetActive(false);
        radio = world->CreateObject("Radio").AddComponent<RadioManager>();
        radio->RadioPanel.Reset(panel);
        RadioManager::RadioStation rock;
        rock.Name = "Rock";
        rock.AudioClips = {first, second};
        RadioManager::RadioStation talk;
        talk.Name = "Talk";
        talk.AudioClips = {MusicClip("news", 100.f)};
        radio->Stations = {rock, talk};
    }
    void TearDown() override {
        game::BaseProfile::ClearValue("PerformanceDetected");
        WorldTest::TearDown();
    }
    // A car whose model data give it a radio or not; without model data it has none.
    game::DrivableVehicle& Car(bool modelData, bool hasRadio) {
        auto* car = world->CreateObject("Car").AddComponent<game::DrivableCar>();
        if (modelData) {
            auto* specific = world->CreateObject("CarSpecific").AddComponent<game::VehicleSpecific>();
            specific->HasRadio = hasRadio;
            car->VehicleSpecificPrefab.Reset(specific);
        }
        return *car;
    }
    // The entry manager with the hero seated in `vehicle`.
    void SeatedIn(game::DrivableVehicle& vehicle) {
        auto* entry = world->CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>();
        entry->LastDrivableVehicle.Reset(&vehicle);
        entry->inVehicle = true;
    }
    // The radio on the rock station, playing its first clip at `position`, at physics time `now`.
    void TunedToRock(float position, double now) {
        world->GetClock().fixedTime = now;
        // Switched on first, so that the fixed station, clip and position below overwrite whatever
        // it tunes to.
        radio->EnableRadio();
        radio->currentRadioIndex = 0;
        radio->Stations[0].StationEnabled = true;
        radio->Stations[0].CurrentClipIndex = 0;
        source->SetClip(first);
        source->SetTime(position);
        source->Play();
    }

    AudioClipHandle first = MusicClip("first", 200.f), second = MusicClip("second", 200.f);
    sound_test::SoundSettingsGuard settings;
    AudioSource* source = nullptr;
    BackgroundMusic* music = nullptr;
    SceneObject* panel = nullptr;
    RadioManager* radio = nullptr;
};

TEST_F(RadioTest, ComingBackSoonResumesTheClipWhereItWouldBeNow) {
    TunedToRock(20.f, 100.0);
    EXPECT_TRUE(panel->ActiveSelf());
    radio->NextStation();
    // Leaving a station notes when that was and how far its clip had played; the return position
    // is worked out from both.
    EXPECT_EQ(radio->Stations[0].LastTime, 100.f);
    EXPECT_EQ(radio->Stations[0].LastClipTime, 20.f);
    world->GetClock().fixedTime = 130.0;
    radio->PrevStation();
    EXPECT_EQ(source->Clip(), first);
    // 30 s have passed since the clip stood at 20 s, so it goes on at 20 + 30 = 50 s, as if it had
    // kept playing.
    EXPECT_FLOAT_EQ(source->Time(), 50.f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(RadioTest, ComingBackLaterTunesIntoAnotherClipAtARandomPoint) {
    TunedToRock(20.f, 100.0);
    radio->NextStation();
    // 200 s after leaving, the clip would stand at 20 + 200 = 220 s, past its length of 200 s, so
    // there is nothing left to resume. The clip heard last is left out of the new choice, and with
    // two clips only the second remains.
    world->GetClock().fixedTime = 300.0;
    radio->PrevStation();
    EXPECT_EQ(source->Clip(), second);
    EXPECT_EQ(radio->Stations[0].CurrentClipIndex, 1);
    EXPECT_GE(source->Time(), 0.f);
    EXPECT_LE(source->Time(), 200.f - RadioManager::ClipOffset);
}

TEST_F(RadioTest, RandomIndexAvoidsTheExclusionUnlessThereIsNoChoice) {
    // The only index is the excluded one and is returned all the same. The empty range in the next
    // line gives its lower bound.
    EXPECT_EQ(RadioManager::GetRandomIndex(0, 1, 0), 0);
    EXPECT_EQ(RadioManager::GetRandomIndex(0, 0, 3), 0);
    for (int i = 0; i < 50; ++i) {
        // The upper bound is exclusive, so only 0 and 2 can come out here.
        const int index = RadioManager::GetRandomIndex(0, 3, 1);
        EXPECT_NE(index, 1);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
    }
}

TEST_F(RadioTest, StartPositionStaysInsideTheClip) {
    radio->EnableRadio();
    radio->currentRadioIndex = 0;
    radio->Stations[0].AudioClips = {MusicClip("jingle", 1.f)};
    radio->Stations[0].CurrentClipIndex = 0;
    for (float offset : {0.f, 5.f, -2.f}) {
        radio->TurnClipFromPlace(offset, false);
        EXPECT_EQ(source->Time(), 0.f) << "a clip shorter than the offset starts at 0: " << offset;
    }
    radio->Stations[0].AudioClips = {first};
    // A start past the end is pulled back to 1.5 s before it: 200 - 1.5 = 198.5.
    radio->TurnClipFromPlace(500.f, false);
    EXPECT_FLOAT_EQ(source->Time(), 198.5f);
    // With true as the second argument the source is left not playing.
    radio->TurnClipFromPlace(0.f, true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RadioTest, RadioControlStepsOnceWhenReleased) {
    auto axis = InputSystem::Of(*world).Virtual().CreateAxis("Radio");
    radio->EnableRadio();
    radio->currentRadioIndex = 0;
    // Sets one axis value and runs one frame, in which the radio reads it.
    auto feed = [&](float value) {
        axis->Update(value);
        Frames(1);
    };
    // Holding the control does nothing, however many frames it lasts. The step comes on the first
    // frame back at 0, in the direction of the value held before, and a second 0 must not step
    // again.
    feed(1.f);
    feed(1.f);
    EXPECT_EQ(radio->currentRadioIndex, 0);
    feed(0.f);
    EXPECT_EQ(radio->currentRadioIndex, 1);
    feed(0.f);
    EXPECT_EQ(radio->currentRadioIndex, 1);
    feed(-1.f);
    feed(0.f);
    EXPECT_EQ(radio->currentRadioIndex, 0);
}

TEST_F(RadioTest, BlockedRadioStaysOffAndTheMissionMusicLoops) {
    auto quest = MusicClip("chase", 60.f);
    music->TimeQuestClip = quest;
    // The radio is on before the mission music starts, so the checks below show that
    // PlayTimeQuestClip() turns it off and hides its panel besides taking over the source.
    radio->EnableRadio();
    music->PlayTimeQuestClip();
    EXPECT_TRUE(radio->BlockRadio);
    EXPECT_FALSE(radio->isPlay);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(source->Clip(), quest);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());
    // While BlockRadio is set, EnableRadio() has no effect, so entering a vehicle cannot cut off
    // the mission music.
    radio->EnableRadio();
    EXPECT_FALSE(radio->isPlay);

    // Seated before the stop, because StopTimeQuestClip() goes by the hero's vehicle when it
    // decides whether the radio comes back.
    SeatedIn(Car(true, true));
    music->StopTimeQuestClip();
    EXPECT_FALSE(radio->BlockRadio);
    EXPECT_FALSE(source->Loop());
    EXPECT_TRUE(radio->isPlay) << "back on in the vehicle";
}

TEST_F(RadioTest, MissionMusicEndingInAVehicleWithoutARadioLeavesItOff) {
    music->TimeQuestClip = MusicClip("chase", 60.f);
    music->PlayTimeQuestClip();
    // The same steps as above but for HasRadio: the block is still lifted, and only the switching
    // on is left out.
    SeatedIn(Car(true, false));
    music->StopTimeQuestClip();
    EXPECT_FALSE(radio->BlockRadio);
    EXPECT_FALSE(radio->isPlay);
}

TEST_F(RadioTest, EntryAndExitSwitchTheRadioOnlyForVehiclesWithOne) {
    game::DrivableVehicle& withRadio = Car(true, true);
    game::DrivableVehicle& silent = Car(true, false);
    game::DrivableVehicle& bare = Car(false, false);
    // Sitting in a vehicle does not switch the radio by itself: the entry does.
    SeatedIn(withRadio);
    Frames(1);
    EXPECT_FALSE(radio->isPlay);

    // Missing model data counts as no radio, just like HasRadio set to false.
    game::PlayerInteractionsManager::SwitchRadio(&bare, true);
    game::PlayerInteractionsManager::SwitchRadio(&silent, true);
    EXPECT_FALSE(radio->isPlay);
    game::PlayerInteractionsManager::SwitchRadio(&withRadio, true);
    EXPECT_TRUE(radio->isPlay);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(panel->ActiveSelf());
    game::PlayerInteractionsManager::SwitchRadio(&silent, false);
    EXPECT_TRUE(radio->isPlay) << "leaving a vehicle without a radio leaves it alone";
    game::PlayerInteractionsManager::SwitchRadio(&withRadio, false);
    EXPECT_FALSE(radio->isPlay);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(panel->ActiveSelf());
}

class MusicTest : public testing_support::WorldTest {
protected:
    void TearDown() override {
        // Some tests store this flag; it is cleared so that the next one starts without it.
        game::BaseProfile::ClearValue("PerformanceDetected");
        WorldTest::TearDown();
    }
    BackgroundMusic& Music(const char* scene) {
        // The scene must be active before the player starts, since playClips is decided then, from
        // the scene and the stored benchmark flag.
        world->SetActiveScene(world->CreateScene(scene));
        SceneObject& o = world->CreateObject("Music");
        o.SetActive(false);
        source = o.AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        auto* m = o.AddComponent<BackgroundMusic>();
        m->Clips = {MusicClip("a", 90.f), MusicClip("b", 90.f)};
        m->MusicVolumeFactor = 0.5f;
        o.SetActive(true);
        return *m;
    }
    sound_test::SoundSettingsGuard settings;
    AudioSource* source = nullptr;
};

TEST_F(MusicTest, MenuPlaysOnlyOnceTheBenchmarkHasRun) {
    game::BaseProfile::StoreValue(true, "PerformanceDetected");
    BackgroundMusic& music = Music("Menu");
    EXPECT_TRUE(music.playClips);
    Frames(2, 0.02f);
    ASSERT_TRUE(source->IsPlaying());
    const AudioClipHandle playing = source->Clip();
    // Stopping the source stands in for the clip reaching its end; the next frame then picks a new
    // one. With two clips in the list it has to be the other one.
    source->Stop();
    Frames(1, 0.02f);
    EXPECT_NE(source->Clip(), playing) << "never the same clip twice in a row";
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(MusicTest, NoMenuMusicBeforeTheBenchmarkOrInTheGame) {
    EXPECT_FALSE(Music("Menu").playClips);
    // A second player in the same world would give way to the first, so the world is rebuilt.
    // TearDown() also clears the flag, which is why it is stored only after SetUp(); that leaves
    // the scene as the one reason for silence.
    TearDown();
    SetUp();
    game::BaseProfile::StoreValue(true, "PerformanceDetected");
    EXPECT_FALSE(Music("Game").playClips);
    Frames(3, 0.02f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MusicTest, VolumeFollowsTheMusicValueFromTheStart) {
    // Set before the player exists: 0.8 × 0.5 = 0.4 shows that it reads the value at its start and
    // does not wait for an event. The later change reaches it by the event, giving 0.6 × 0.5 =
    // 0.3.
    game::SoundManager::instance().SetMusicValue(0.8f);
    Music("Game");
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    game::SoundManager::instance().SetMusicValue(0.6f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
}

TEST_F(MusicTest, OnlyTheFirstPlayerLivesOn) {
    BackgroundMusic& first = Music("Menu");
    SceneObject& second = world->CreateObject("Music 2");
    second.AddComponent<AudioSource>();
    second.AddComponent<BackgroundMusic>();
    // The surplus player is removed with its whole object, which is gone by the end of this frame.
    Frames(1);
    EXPECT_EQ(BackgroundMusic::instance(), &first);
    EXPECT_EQ(world->Find("Music 2"), nullptr);
    EXPECT_EQ(first.Owner().GetScene(), &world->PersistentScene());
}

}  // namespace
