/*
 * Checks how PointSoundManager turns a request for a sound into a pooled copy of a sound object
 * that plays a clip at a point. A request by kind, by name or by clip takes a copy of a template
 * from the PoolManager, gives its source the clip and volume, and the copy goes back once the
 * clip's length of game time has passed. Player() builds the manager, and the tests look at the
 * copies through Playing(). The fixture makes the pool first and sets the sound value to 1, so
 * that volumes come from the record, the call and the player alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/runtime/sound/SoundSettingsGuard.h"
#include "support/TestWorld.h"

using engine::AudioClipHandle;
using engine::AudioSource;
using engine::LogCapture;
using engine::SceneObject;
using game::PointSoundManager;
using game::SoundManager;
using game::TypeOfSound;
using Record = game::PointSoundManager::AudioClipConfig;

namespace {

AudioClipHandle Clip(const std::string& name, float length = 1.f) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{name, length});
}

// Without a `specific` object the record plays on the player's general template; with one, on a
// copy of that object.
Record Make(const std::string& name, AudioClipHandle clip, TypeOfSound type, float volume = 1.f,
            SceneObject* specific = nullptr) {
    Record r;
    r.name = name;
    r.clip = std::move(clip);
    r.type = type;
    r.volume = volume;
    r.specificPointSound.object.Reset(specific);
    return r;
}

// Fixture with a pool, one plain and one 3D template, and the shared sound value at 1. The raw
// pointers refer to objects in the world, so they are good only until TearDown().
class PointSoundTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        guard = std::make_unique<sound_test::SoundSettingsGuard>();
        SoundManager::instance().SetSoundValue(1.f);
        pool = world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
        pointSound = &SoundTemplate("PointSound");
        sound3D = &SoundTemplate("PointSound3D");
    }
    void TearDown() override {
        // The guard goes first, while the world is still there, in the reverse order of SetUp().
        guard.reset();
        WorldTest::TearDown();
    }
    SceneObject& SoundTemplate(const std::string& name) {
        SceneObject& t = engine::TemplateLibrary::Of(*world).Create(name);
        // Play on awake is off, so a copy found playing was started by the player and not by its
        // own activation.
        t.AddComponent<AudioSource>()->SetPlayOnAwake(false);
        return t;
    }
    // The scene's player, made once its fields are set.
    PointSoundManager& Player(std::vector<Record> records, float volume = 1.f) {
        SceneObject& o = world->CreateObject("Sounds");
        o.SetActive(false);
        auto* player = o.AddComponent<PointSoundManager>();
        player->pointSound.object.Reset(pointSound);
        player->SamplePointSound3D.object.Reset(sound3D);
        player->Volume = volume;
        player->AudioClips = std::move(records);
        o.SetActive(true);
        return *player;
    }
    // The sound objects out of the pool now.
    std::vector<AudioSource*> Playing() {
        std::vector<AudioSource*> out;
        // The templates carry an AudioSource too, but their names lack the "(Clone)" of a pooled
        // copy. Copies that went back to the pool are inactive and are not listed.
        for (AudioSource* s : world->FindObjectsOfType<AudioSource>())
            if (s->Owner().Name().find("(Clone)") != std::string::npos) out.push_back(s);
        return out;
    }

    game::PoolManager* pool = nullptr;
    SceneObject* pointSound = nullptr;
    SceneObject* sound3D = nullptr;
    std::unique_ptr<sound_test::SoundSettingsGuard> guard;
};

TEST_F(PointSoundTest, InstanceIsTheFirstPlayerAndComplainsWithoutOne) {
    {
        LogCapture log;
        EXPECT_EQ(PointSoundManager::Instance(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PointSoundManager is no initialized"));
    }
    PointSoundManager& first = Player({});
    Player({});
    // A new capture, opened after both players exist, so that it holds only what the lookup itself
    // logs.
    LogCapture log;
    EXPECT_EQ(PointSoundManager::Instance(), &first);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PointSoundTest, AKindPicksAmongItsOwnRecordsOnly) {
    PointSoundManager& player = Player({Make("horn a", Clip("HornA"), TypeOfSound::Klaxon),
                                        Make("boom", Clip("Boom"), TypeOfSound::Explosion),
                                        Make("horn b", Clip("HornB"), TypeOfSound::Klaxon, 0.5f)});
    // A fixed seed makes the picks repeatable, and over 60 plays both horns must turn up. No frame
    // runs, so no copy goes back and all 60 are still out, below the 100 the pool gives of one
    // template.
    engine::Random::SetSeed(3);
    for (int i = 0; i < 60; ++i) player.PlaySoundAtPoint({0.f, 0.f, float(i)}, TypeOfSound::Klaxon);
    std::set<std::string> clips;
    for (AudioSource* s : Playing()) {
        clips.insert(s->Clip()->name);
        EXPECT_EQ(s->Volume(), s->Clip()->name == "HornB" ? 0.5f : 1.f) << "the record's own volume";
        EXPECT_TRUE(s->IsPlaying());
    }
    EXPECT_EQ(Playing().size(), 60u);
    EXPECT_EQ(clips, (std::set<std::string>{"HornA", "HornB"}));
}

TEST_F(PointSoundTest, AKindWithoutRecordsPlaysNothing) {
    PointSoundManager& player = Player({Make("horn", Clip("Horn"), TypeOfSound::Klaxon)});
    LogCapture log;
    player.PlaySoundAtPoint({0.f, 0.f, 0.f}, TypeOfSound::Mech);
    EXPECT_TRUE(log.Contains("Wrong type"));
    EXPECT_TRUE(Playing().empty());
}

TEST_F(PointSoundTest, ANamePlaysTheLastRecordOfThatName) {
    SceneObject& special = SoundTemplate("CrashSound");
    // The later "Hit" replaces the earlier one whole: clip, volume and sound object. "Silent"
    // shows the same for a record without a clip: it hides the usable "Old" before it, so the name
    // is refused like an unknown one.
    PointSoundManager& player = Player({Make("Hit", Clip("HitOld"), TypeOfSound::None),
                                        Make("QwestFailed", Clip("Fail"), TypeOfSound::None),
                                        Make("Hit", Clip("HitNew"), TypeOfSound::None, 0.25f, &special),
                                        Make("Quiet", nullptr, TypeOfSound::None),
                                        Make("Silent", Clip("Old"), TypeOfSound::None),
                                        Make("Silent", nullptr, TypeOfSound::None)});
    player.PlaySoundAtPoint({5.f, 0.f, 0.f}, "Hit");
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->Clip()->name, "HitNew");
    EXPECT_EQ(playing[0]->Owner().Name(), "CrashSound(Clone)");
    EXPECT_EQ(playing[0]->Volume(), 0.25f);
    EXPECT_EQ(playing[0]->GetTransform().Position(), glm::vec3(5.f, 0.f, 0.f));

    for (const char* name : {"Nothing", "Quiet", "Silent"}) {
        LogCapture log;
        player.PlaySoundAtPoint({0.f, 0.f, 0.f}, name);
        EXPECT_TRUE(log.Contains("Wrong sound name")) << name;
        // The one copy still out is the "Hit" from above; the refused names added none.
        EXPECT_EQ(Playing().size(), 1u) << name;
    }
}

TEST_F(PointSoundTest, EachFormPlaysOnItsSoundObjectAtItsVolume) {
    SceneObject& special = SoundTemplate("Special");
    PointSoundManager& player = Player({}, 0.5f);
    struct Case {
        const char* form;
        void (*play)(PointSoundManager&, const AudioClipHandle&, SceneObject*);
        const char* object;
        float volume;
    };
    // The player's Volume is 0.5 and the sound value 1. Only the first form takes a volume of its
    // own, which gives 0.5 × 0.5 = 0.25; the others play at 0.5.
    const Case cases[] = {
        {"clip and volume", [](PointSoundManager& p, const AudioClipHandle& c, SceneObject*) {
             p.PlaySoundAtPoint({1.f, 0.f, 0.f}, c, 0.5f); }, "PointSound(Clone)", 0.25f},
        {"custom, none given", [](PointSoundManager& p, const AudioClipHandle& c, SceneObject*) {
             p.PlayCustomClipAtPoint({1.f, 0.f, 0.f}, c); }, "PointSound(Clone)", 0.5f},
        {"custom, given", [](PointSoundManager& p, const AudioClipHandle& c, SceneObject* s) {
             p.PlayCustomClipAtPoint({1.f, 0.f, 0.f}, c, s); }, "Special(Clone)", 0.5f},
        {"3D", [](PointSoundManager& p, const AudioClipHandle& c, SceneObject*) {
             p.Play3DSoundOnPoint({1.f, 0.f, 0.f}, c); }, "PointSound3D(Clone)", 0.5f},
    };
    for (const Case& c : cases) {
        c.play(player, Clip("Thud"), &special);
        auto playing = Playing();
        ASSERT_EQ(playing.size(), 1u) << c.form;
        EXPECT_EQ(playing[0]->Owner().Name(), c.object) << c.form;
        EXPECT_EQ(playing[0]->Volume(), c.volume) << c.form;
        // Returned at once, so that Playing() holds exactly one copy in the next round.
        pool->ReturnToPool(&playing[0]->Owner());
    }
}

TEST_F(PointSoundTest, TheVolumeFollowsTheGameSoundWithoutCompounding) {
    SoundManager& settings = SoundManager::instance();
    settings.SetSoundValue(0.8f);
    PointSoundManager& player = Player({}, 0.5f);
    EXPECT_FLOAT_EQ(player.CurrentVolume(), 0.4f);
    settings.SetSoundValue(0.6f);
    settings.SetSoundValue(0.2f);
    // Each event must scale Volume, not the current volume: 0.2 × 0.5 = 0.1. Scaling the current
    // one would give 0.4 × 0.6 × 0.2 = 0.048, and after a mute it could never rise above 0 again.
    EXPECT_FLOAT_EQ(player.CurrentVolume(), 0.1f) << "the last value × Volume";
    settings.SetGameSoundMuted(true);
    EXPECT_EQ(player.CurrentVolume(), 0.f);
    settings.SetGameSoundMuted(false);
    EXPECT_FLOAT_EQ(player.CurrentVolume(), 0.1f);
    settings.SetSoundMuted(true);
    EXPECT_FLOAT_EQ(player.CurrentVolume(), 0.1f) << "it hears the game-sound event only";
    settings.SetSoundMuted(false);
}

TEST_F(PointSoundTest, TheCopyGoesBackAfterTheClipsLengthOfGameTime) {
    PointSoundManager& player = Player({});
    player.PlaySoundAtPoint({0.f, 0.f, 0.f}, Clip("Siren", 2.f), 1.f);
    ASSERT_EQ(Playing().size(), 1u);
    // Kept by pointer, because Playing() stops listing the copy once it is back in the pool.
    SceneObject* copy = &Playing()[0]->Owner();
    Frames(50, 0.02f);  // 1 s
    engine::Time::SetTimeScale(0.f);
    Frames(200, 0.02f);  // 4 s of real time, none of game time
    // Without this the following frames would add no game time. 1 s has counted so far; 45 frames
    // make it 1.9 s of the clip's 2 s, and 10 more make it 2.1 s.
    engine::Time::SetTimeScale(1.f);
    EXPECT_TRUE(copy->ActiveSelf()) << "paused time does not count";
    Frames(45, 0.02f);  // 1.9 s of game time
    EXPECT_TRUE(copy->ActiveSelf());
    Frames(10, 0.02f);
    EXPECT_FALSE(copy->ActiveSelf()) << "back in the pool";
    EXPECT_TRUE(Playing().empty());
}

TEST_F(PointSoundTest, NothingToPlayOnIsLoggedAndPlaysNothing) {
    PointSoundManager& player = Player({});
    {
        LogCapture log;
        player.PlaySoundAtPoint({0.f, 0.f, 0.f}, nullptr, 1.f);
        EXPECT_TRUE(log.Lines().empty()) << "a missing clip is skipped silently";
    }
    {
        // The pool gives at most 100 copies of a template.
        for (int i = 0; i < 100; ++i) player.PlaySoundAtPoint({0.f, 0.f, 0.f}, Clip("Tick"), 1.f);
        // Opened after the hundred plays, so that the message can only come from the hundred and
        // first. The earlier copies are all still out because no frame has run.
        LogCapture log;
        player.PlaySoundAtPoint({0.f, 0.f, 0.f}, Clip("Tick"), 1.f);
        EXPECT_TRUE(log.Contains("the pool gave no sound object"));
        EXPECT_EQ(Playing().size(), 100u);
    }
    {
        LogCapture log;
        // The pool goes away after the player has already used it, so the player has to find that
        // out at the next play.
        world->DestroyImmediate(&pool->Owner());
        player.PlaySoundAtPoint({0.f, 0.f, 0.f}, Clip("Tick"), 1.f);
        EXPECT_TRUE(log.Contains("no pool"));
    }
}

TEST_F(PointSoundTest, ASoundObjectWithoutAnAudioSourceStaysSilentAndGoesBack) {
    SceneObject& mute = engine::TemplateLibrary::Of(*world).Create("Mute");
    PointSoundManager& player = Player({});
    LogCapture log;
    player.PlayCustomClipAtPoint({0.f, 0.f, 0.f}, Clip("Beep", 0.5f), &mute);
    // Found by name, since Playing() goes by AudioSource and would miss a copy that has none.
    SceneObject* copy = world->Find("Mute(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // 0.6 s, past the clip's 0.5 s: the return is timed by the clip's length and needs no source
    // that finishes.
    Frames(30, 0.02f);
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(PointSoundTest, AnimationStatesPlayTheirSoundsWhenTheyStart) {
    // The behaviours in the JSON below name no player, so one has to be in the scene before the
    // state starts.
    Player({Make("horn", Clip("Horn"), TypeOfSound::Klaxon, 0.5f)});
    // Two behaviours on one state: the first carries its own clip, the second asks for a kind and
    // gets the clip and the 0.5 volume of the matching record.
    testing_support::WriteFile(contentDir, "Animation/Waving.json", R"({
      "clips": { "Wave": { "length": 1, "loop": true } },
      "layers": [ { "states": [ { "name": "Wave", "clip": "Wave", "behaviours": [
        { "type": "PlaySoundOnAnimation", "fields": { "sound": { "name": "Swish", "length": 0.5 } } },
        { "type": "PlaySoundTypeOnAnimation", "fields": { "soundType": "Klaxon" } } ] } ] } ] })");
    SceneObject& waver = world->CreateObject("Waver");
    waver.GetTransform().SetPosition({3.f, 0.f, 4.f});
    ASSERT_TRUE(waver.AddComponent<engine::Animator>()->SetController("Waving"));
    // 0.06 s is enough for the state to start and shorter than both clips, so neither copy has
    // gone back yet.
    Frames(3, 0.02f);
    std::set<std::string> clips;
    for (AudioSource* s : Playing()) {
        clips.insert(s->Clip()->name);
        EXPECT_EQ(s->GetTransform().Position(), glm::vec3(3.f, 0.f, 4.f));
        EXPECT_EQ(s->Volume(), s->Clip()->name == "Horn" ? 0.5f : 1.f);
    }
    EXPECT_EQ(clips, (std::set<std::string>{"Swish", "Horn"}));
    EXPECT_EQ(Playing().size(), 2u) << "once, when the state starts";
}

}  // namespace
