/*
 * Checks the SoundManager: which events a change of value or mute raises, what is stored and read
 * back, and how a one-off sound gets its volume. The settings tests build their own managers on
 * the save store fixture, so each starts from what is stored, and Heard records the events in
 * order. PlayAtPositionTest uses the shared instance and a world instead, because
 * PlaySoundAtPosition() is static and creates a source there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/runtime/SaveStoreFixture.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/runtime/sound/SoundSettingsGuard.h"

using game::SoundManager;
using SoundType = game::SoundManager::SoundType;

namespace {

// What each event heard, in order.
struct Heard {
    std::vector<std::string> lines;
    // The listeners capture `this`, so the Heard must stay in place for as long as the manager
    // announces anything.
    void Listen(SoundManager& settings) {
        settings.SoundChanged.Add([this](float v) { lines.push_back("sound " + std::to_string(v)); });
        settings.GameSoundChanged.Add([this](float v) { lines.push_back("game " + std::to_string(v)); });
        settings.MusicChanged.Add([this](float v) { lines.push_back("music " + std::to_string(v)); });
    }
};

// Formats a value just as Listen() does, so both sides of a comparison round alike and can be
// compared as text.
std::string Line(const char* event, float value) { return std::string(event) + " " + std::to_string(value); }

using SoundSettingsTest = game::testing::SaveStoreTest;

TEST_F(SoundSettingsTest, ASoundValueIsAnnouncedWithTheMutesAndStoredAfter) {
    SoundManager settings;
    // Muted before anyone listens, so the mute's own announcement is not among the recorded lines.
    settings.SetGameSoundMuted(true);
    Heard heard;
    heard.Listen(settings);
    std::vector<float> seenDuring;
    settings.SoundChanged.Add([&](float) { seenDuring.push_back(settings.GetSoundValue()); });

    settings.SetSoundValue(0.5f);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{Line("sound", 0.5f), Line("game", 0.f)}));
    // SetSoundValue() raises its events before it takes over the new value. A listener therefore
    // has to use its argument: the getter still gives the default of 1.
    EXPECT_EQ(seenDuring, std::vector<float>{1.f}) << "listeners still read the previous value";
    EXPECT_EQ(settings.GetSoundValue(), 0.5f);
    EXPECT_EQ(Stored("SoundVolume"), R"({"$content":0.5,"$type":"System.Double"})");
}

TEST_F(SoundSettingsTest, EachMuteReappliesItsValue) {
    struct Case {
        const char* what;
        void (SoundManager::*set)(bool);
        std::vector<std::string> muted;
        std::vector<std::string> unmuted;
    };
    // A sound value feeds two events, so either sound mute raises both again, with 0 for the muted
    // one and 0.25 for the other. Music has one event and leaves the sound events quiet.
    const Case cases[] = {
        {"sound", &SoundManager::SetSoundMuted, {Line("sound", 0.f), Line("game", 0.25f)},
         {Line("sound", 0.25f), Line("game", 0.25f)}},
        {"game sound", &SoundManager::SetGameSoundMuted, {Line("sound", 0.25f), Line("game", 0.f)},
         {Line("sound", 0.25f), Line("game", 0.25f)}},
        {"music", &SoundManager::SetMusicMuted, {Line("music", 0.f)}, {Line("music", 0.75f)}},
    };
    for (const Case& c : cases) {
        SoundManager settings;
        settings.SetSoundValue(0.25f);
        settings.SetMusicValue(0.75f);
        Heard heard;
        heard.Listen(settings);
        (settings.*c.set)(true);
        EXPECT_EQ(heard.lines, c.muted) << c.what;
        heard.lines.clear();
        (settings.*c.set)(false);
        EXPECT_EQ(heard.lines, c.unmuted) << c.what;
        // A mute changes only what is announced; the value itself stays and is what unmuting
        // announces again.
        EXPECT_EQ(settings.GetSoundValue(), 0.25f) << c.what;
        EXPECT_EQ(settings.GetMusicValue(), 0.75f) << c.what;
    }
}

TEST_F(SoundSettingsTest, ARestartReadsTheStoredValuesAndForgetsTheMutes) {
    {
        SoundManager settings;
        EXPECT_EQ(settings.GetSoundValue(), 1.f) << "defaults";
        EXPECT_EQ(settings.GetMusicValue(), 1.f);
        settings.SetSoundValue(0.3f);
        settings.SetMusicValue(0.6f);
        settings.SetSoundMuted(true);
        settings.SetGameSoundMuted(true);
        settings.SetMusicMuted(true);
    }
    // Music is stored as a Single, while the sound value above is stored as a Double; a reader of
    // the store has to expect both.
    EXPECT_EQ(Stored("MusicVolume"), R"({"$content":0.6,"$type":"System.Single"})");
    Reopen();
    // The first manager is gone by now, so these values were read back from the store. The mutes
    // were never part of it and start out false.
    SoundManager restarted;
    EXPECT_EQ(restarted.GetSoundValue(), 0.3f);
    EXPECT_EQ(restarted.GetMusicValue(), 0.6f);
    EXPECT_FALSE(restarted.SoundMuted());
    EXPECT_FALSE(restarted.GameSoundMuted());
    EXPECT_FALSE(restarted.MusicMuted());
}

TEST_F(SoundSettingsTest, ValuesByTypeGoToMusicOrToSound) {
    SoundManager settings;
    settings.SetValueByType(0.2f, SoundType::Music);
    // Sound and GameSound share one value, so 0.4 set for one shows up in the other, and 0.8 set
    // below replaces it for both.
    settings.SetValueByType(0.4f, SoundType::GameSound);
    EXPECT_EQ(settings.GetMusicValue(), 0.2f);
    EXPECT_EQ(settings.GetSoundValue(), 0.4f);
    settings.SetValueByType(0.8f, SoundType::Sound);
    EXPECT_EQ(settings.GetValueByType(SoundType::Sound), 0.8f);
    EXPECT_EQ(settings.GetValueByType(SoundType::GameSound), 0.8f);
    EXPECT_EQ(settings.GetValueByType(SoundType::Music), 0.2f);
}

TEST_F(SoundSettingsTest, AddValueChangeByTypeFollowsThatTypesEvent) {
    struct Case {
        SoundType type;
        std::vector<std::string> heard;  // after a sound value and a music value
    };
    const Case cases[] = {
        {SoundType::Sound, {"0.500000"}},
        {SoundType::GameSound, {"0.500000"}},
        {SoundType::Music, {"0.250000"}},
        {SoundType(7), {}},
    };
    for (const Case& c : cases) {
        SoundManager settings;
        std::vector<std::string> heard;
        SoundManager::ValueChanged& returned =
            settings.AddValueChangeByType(c.type, [&](float v) { heard.push_back(std::to_string(v)); });
        // The reference returned is SoundChanged for every type tried, Music and the unknown one
        // included, so it does not tell which event the listener joined.
        EXPECT_EQ(&returned, &settings.SoundChanged) << int(c.type);
        settings.SetSoundValue(0.5f);
        settings.SetMusicValue(0.25f);
        EXPECT_EQ(heard, c.heard) << int(c.type);
    }
}

// Fixture that adds a world to the save store fixture. The store is set up first because the
// values set here are written to it, and TearDown() undoes the steps in reverse order.
class PlayAtPositionTest : public game::testing::SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        world = std::make_unique<engine::World>();
        guard = std::make_unique<sound_test::SoundSettingsGuard>();
        SoundManager::instance().SetSoundValue(0.4f);
        SoundManager::instance().SetMusicValue(0.7f);
    }
    void TearDown() override {
        guard.reset();
        world.reset();
        SaveStoreTest::TearDown();
    }
    // No filter is needed: the world starts empty, so each source in it was made by
    // PlaySoundAtPosition().
    std::vector<engine::AudioSource*> Playing() { return world->FindObjectsOfType<engine::AudioSource>(); }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<sound_test::SoundSettingsGuard> guard;
};

TEST_F(PlayAtPositionTest, PlaysAtTheValueOfItsTypeUnlessThatTypeIsMuted) {
    const auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Door", 1.f});
    struct Case {
        SoundType type;
        void (SoundManager::*mute)(bool);
        float volume;
    };
    const Case cases[] = {
        {SoundType::Sound, &SoundManager::SetSoundMuted, 0.4f},
        {SoundType::GameSound, &SoundManager::SetGameSoundMuted, 0.4f},
        {SoundType::Music, &SoundManager::SetMusicMuted, 0.7f},
    };
    for (const Case& c : cases) {
        SoundManager::PlaySoundAtPosition(clip, {1.f, 2.f, 3.f}, c.type);
        auto playing = Playing();
        ASSERT_EQ(playing.size(), 1u) << int(c.type);
        EXPECT_EQ(playing[0]->Volume(), c.volume) << int(c.type);
        EXPECT_EQ(playing[0]->GetTransform().Position(), glm::vec3(1.f, 2.f, 3.f));
        // Removed at once, so that an empty list after the muted call really means that nothing
        // was made.
        world->DestroyImmediate(&playing[0]->Owner());

        (SoundManager::instance().*c.mute)(true);
        SoundManager::PlaySoundAtPosition(clip, {1.f, 2.f, 3.f}, c.type);
        EXPECT_TRUE(Playing().empty()) << "muted " << int(c.type);
        (SoundManager::instance().*c.mute)(false);
    }
    SoundManager::PlaySoundAtPosition(nullptr, {0.f, 0.f, 0.f}, SoundType::Sound);
    EXPECT_TRUE(Playing().empty());
}

}  // namespace
