// How loud sources are at the listener: distance laws, 3D blend, mixer groups, listener.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Rolloff.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(DistanceAttenuation, FollowsEachLaw) {
    // Runs from 1 at the source to 0 at the maximum distance. Its axis is distance / maximum, so 5
    // of 10 reads the curve at 0.5, and the flat tangents at both ends make that exactly 0.5.
    const Curve custom({{0.f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    // Logarithmic is min / distance, full inside the minimum: 2 / 8 = 0.25. Linear falls from the
    // minimum to the maximum: (10 - 6) / (10 - 2) = 0.5. Custom takes no notice of the minimum.
    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    };
    // min 2, max 10
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.f, 1.f},   {AudioRolloffMode::Logarithmic, 2.f, 1.f},
        {AudioRolloffMode::Logarithmic, 4.f, 0.5f},  {AudioRolloffMode::Logarithmic, 8.f, 0.25f},
        {AudioRolloffMode::Logarithmic, 50.f, 0.2f},  // held at min / max beyond the maximum
        {AudioRolloffMode::Linear, 1.f, 1.f},        {AudioRolloffMode::Linear, 6.f, 0.5f},
        {AudioRolloffMode::Linear, 10.f, 0.f},       {AudioRolloffMode::Linear, 20.f, 0.f},
        {AudioRolloffMode::Custom, 0.f, 1.f},        {AudioRolloffMode::Custom, 5.f, 0.5f},
        {AudioRolloffMode::Custom, 30.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.mode)) + " at " + std::to_string(c.distance));
        EXPECT_NEAR(DistanceAttenuation(c.mode, 2.f, 10.f, c.distance, custom), c.expected, 1e-4f);
    }
    // A custom law with an empty curve leaves the volume as it is.
    EXPECT_FLOAT_EQ(DistanceAttenuation(AudioRolloffMode::Custom, 2.f, 10.f, 5.f, Curve()), 1.f);
    // With all distances 0 the formula would be 0 / 0; the answer must be full volume.
    EXPECT_FLOAT_EQ(DistanceAttenuation(AudioRolloffMode::Logarithmic, 0.f, 0.f, 0.f, Curve()), 1.f);
}

// Creates no listener in advance, because having none, one or two is part of what the tests check.
class AudioVolumeTest : public testing_support::WorldTest {
protected:
    AudioSource& Source(const glm::vec3& at) {
        SceneObject& o = world->CreateObject("Source");
        o.GetTransform().SetPosition(at);
        return *o.AddComponent<AudioSource>();
    }
    void Listener(const glm::vec3& at) {
        SceneObject& o = world->CreateObject("Ears");
        o.GetTransform().SetPosition(at);
        o.AddComponent<AudioListener>();
    }
};

TEST_F(AudioVolumeTest, DistanceCountsByTheSpatialBlend) {
    Listener({0, 0, 0});
    AudioSource& s = Source({0, 0, 8});
    s.SetVolume(0.8f);
    s.SetMinDistance(2.f);
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.8f) << "2D by default";
    s.SetSpatialBlend(1.f);
    // Distance 8 with minimum 2 gives 2 / 8 = 0.25.
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.8f * 0.25f);
    s.SetSpatialBlend(0.5f);
    // Half the blend lies halfway between the 2D factor 1 and the 3D factor 0.25, which is 0.625.
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.8f * 0.625f);
    s.SetSpatialBlend(1.f);
    s.SetRolloffMode(AudioRolloffMode::Linear);
    s.SetMaxDistance(14.f);
    // (14 - 8) / (14 - 2) = 0.5. The volume is worked out when asked for, so no frame is needed
    // after a change.
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.8f * 0.5f);
    s.GetTransform().SetPosition({0, 0, 1});
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.8f);
    EXPECT_FLOAT_EQ(s.VolumeAtListener(0.5f), 0.4f) << "a one-shot's own scale";
}

TEST_F(AudioVolumeTest, MixerGroupsListenerVolumeAndMute) {
    // Written before the first mixer call, so that the groups can take their volumes from it.
    testing_support::WriteFile(contentDir, "Audio/Mixer.json", R"({ "groups": { "Master": 0.5, "Master/SFX": 0.8 } })");
    Listener({0, 0, 0});
    AudioSource& s = Source({0, 0, 0});
    s.SetOutputMixerGroup(AudioMixer::Group("Master/SFX"));
    // A group's volume is multiplied by those of its parents: 0.5 x 0.8 = 0.4. The source is 2D,
    // so distance plays no part.
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.4f);
    AudioMixerGroup* master = AudioMixer::FindGroup("Master");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(s.OutputMixerGroup()->Parent(), master);
    EXPECT_EQ(s.OutputMixerGroup()->Name(), "SFX");
    // 10 ^ (-6.0206 / 20) is 0.5, the same volume as in the file, so the result must not change.
    master->SetVolumeDecibels(-6.0206f);
    EXPECT_NEAR(s.VolumeAtListener(), 0.4f, 1e-4f);
    master->SetVolume(1.f);
    // Group makes a group that does not exist yet, while FindGroup just looks and returns null.
    AudioMixer::Group("Master/SFX/Steps");  // groups below do not change those above
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.8f);
    EXPECT_EQ(AudioMixer::FindGroup("Master/Music"), nullptr);

    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.4f);
    s.SetIgnoreListenerVolume(true);
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.8f);
    s.SetMute(true);
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.f);
}

TEST_F(AudioVolumeTest, OnlyOneListenerIsHeardAndNoneMeansSilence) {
    AudioSource& s = Source({0, 0, 4});
    s.SetSpatialBlend(1.f);
    // Asked before a listener exists, so even a source with full volume gives 0.
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.f);
    LogCapture log;
    Listener({0, 0, 0});
    Listener({0, 0, 3});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There are 2 audio listeners enabled"));
    // The source is 4 from the first listener and 1 from the second, so 1 / 4 tells which one is
    // used.
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 0.25f) << "the first one enabled is heard";
    // The remaining listener takes over at once; at distance 1, the default minimum, the source is
    // at full volume.
    AudioListener::Active()->SetEnabled(false);
    EXPECT_FLOAT_EQ(s.VolumeAtListener(), 1.f);
}

}  // namespace
