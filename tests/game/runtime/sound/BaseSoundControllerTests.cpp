/*
 * Checks that a BaseSoundController keeps the volume of the AudioSource beside it in step with the
 * shared SoundManager. The fixture starts sound and music at 0.5, and Controlled() builds one
 * speaker for a given pair of flags. The tests then change the singleton; no frame is run, so a
 * new volume must arrive during the setter call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "game/runtime/sound/BaseSoundController.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/runtime/sound/SoundSettingsGuard.h"
#include "support/TestWorld.h"

using engine::AudioSource;
using game::BaseSoundController;
using game::SoundManager;

namespace {

class SoundControllerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        guard = std::make_unique<sound_test::SoundSettingsGuard>();
        SoundManager::instance().SetSoundValue(0.5f);
        SoundManager::instance().SetMusicValue(0.5f);
    }
    void TearDown() override {
        guard.reset();
        WorldTest::TearDown();
    }
    AudioSource& Controlled(bool inGame, bool music) {
        engine::SceneObject& o = world->CreateObject("Speaker");
        // The object stays inactive until the three fields are set, so that the controller starts
        // with them and not with its defaults.
        o.SetActive(false);
        auto* source = o.AddComponent<AudioSource>();
        auto* controller = o.AddComponent<BaseSoundController>();
        controller->VolumeEffect = 0.8f;
        controller->IsInGameSound = inGame;
        controller->IsMusicPlayer = music;
        o.SetActive(true);
        return *source;
    }
    std::unique_ptr<sound_test::SoundSettingsGuard> guard;
};

TEST_F(SoundControllerTest, TheSourceFollowsItsEventScaledByItsEffectAndTheMusic) {
    struct Case {
        bool inGame, music;
        float atCreation, afterGameMute, afterSoundMute;
    };
    // At creation the volume is 0.8 × 0.5 = 0.4, and a music player multiplies in the music value
    // as well: 0.4 × 0.5 = 0.2. An in-game source is silenced by the game-sound mute alone, the
    // others by the sound mute alone.
    const Case cases[] = {
        {false, false, 0.4f, 0.4f, 0.f},
        {true, false, 0.4f, 0.f, 0.4f},
        {false, true, 0.2f, 0.2f, 0.f},
        {true, true, 0.2f, 0.f, 0.2f},
    };
    SoundManager& settings = SoundManager::instance();
    for (const Case& c : cases) {
        AudioSource& source = Controlled(c.inGame, c.music);
        EXPECT_FLOAT_EQ(source.Volume(), c.atCreation) << c.inGame << c.music;
        settings.SetGameSoundMuted(true);
        EXPECT_FLOAT_EQ(source.Volume(), c.afterGameMute) << c.inGame << c.music;
        settings.SetGameSoundMuted(false);
        settings.SetSoundMuted(true);
        EXPECT_FLOAT_EQ(source.Volume(), c.afterSoundMute) << c.inGame << c.music;
        settings.SetSoundMuted(false);
        settings.SetSoundValue(0.25f);
        EXPECT_FLOAT_EQ(source.Volume(), 0.8f * 0.25f * (c.music ? 0.5f : 1.f)) << c.inGame << c.music;
        // Back to the starting value, as the next speaker's atCreation figure counts on 0.5.
        settings.SetSoundValue(0.5f);
    }
}

TEST_F(SoundControllerTest, AControllerWithoutASourceOrDestroyedIsLeftAlone) {
    engine::SceneObject& o = world->CreateObject("Empty");
    o.AddComponent<BaseSoundController>();
    AudioSource& source = Controlled(false, false);
    world->DestroyImmediate(&source.Owner());
    world->DestroyImmediate(&o);
    SoundManager::instance().SetSoundValue(0.3f);  // no listener left to reach
}

}  // namespace
