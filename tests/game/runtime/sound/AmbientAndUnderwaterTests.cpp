/*
 * Checks ambient sound zones that fade pooled audio sources up and down with the hero's distance,
 * and an effect that tints the view while the camera is under water. A zone sets itself up a short
 * while after it is switched on, placing one source per point under a shared holder, and then
 * looks for the hero at intervals. The tests therefore let time pass after each move before they
 * read the state. IsPlaing says whether the zone sounds at all, and muting which way its volume is
 * heading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/UnderwaterEffect.h"
#include "game/runtime/sound/AmbientSoundPoint.h"
#include "game/runtime/sound/SoundManager.h"
#include "game/runtime/sound/SoundSettingsGuard.h"
#include "support/TestWorld.h"

using namespace engine;
using game::AmbientSoundPoint;

namespace {

class AmbientTest : public testing_support::WorldTest {
protected:
    // The zones need all of this in the scene: a pool, a template with an audio source, a holder
    // under the city for the sources, and a hero tagged Player. The template does not play on
    // awake, so a sound that is heard was started by a zone.
    void SetUp() override {
        WorldTest::SetUp();
        world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
        soundObject = &TemplateLibrary::Of(*world).Create("AmbientSound");
        soundObject->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        city = &world->CreateObject("City");
        world->CreateObject("AudioSorses").GetTransform().SetParent(&city->GetTransform());
        hero = &world->CreateObject("Hero");
        hero->SetTag("Player");
    }
    AmbientSoundPoint& Zone(const char* name, Transform* parent, float distance, float minVolume) {
        SceneObject& o = world->CreateObject(name);
        // The zone stays off until its fields and points are filled in, because switching it on
        // starts the delayed set-up that reads them.
        o.SetActive(false);
        o.GetTransform().SetParent(parent);
        auto* zone = o.AddComponent<AmbientSoundPoint>();
        zone->SwitchingDistance = distance;
        zone->AmbiantPointPrefab.object.Reset(soundObject);
        for (int i = 0; i < 2; ++i) {
            AmbientSoundPoint::AmbientPoint point;
            auto clip = std::make_shared<AudioClip>();
            clip->name = "wind";
            clip->length = 10.f;
            point.AmbientSound = clip;
            point.MinVolume = minVolume;
            point.MaxVolume = 1.f;
            zone->AmbientPoints.push_back(point);
        }
        o.SetActive(true);
        return *zone;
    }
    // The added half rounds to the nearest frame. Without it a quotient that comes out just under
    // 30 for 0.6 s would be cut to 29 frames.
    void Seconds(float s) { Frames(int(s / 0.02f + 0.5f), 0.02f); }

    // The sound value belongs to the SoundManager singleton, not to the test's world, and some
    // tests here change it.
    sound_test::SoundSettingsGuard settings;
    SceneObject* soundObject = nullptr;
    SceneObject* city = nullptr;
    SceneObject* hero = nullptr;
};

TEST_F(AmbientTest, SetUpPutsANamedPooledSourceOutPerPoint) {
    AmbientSoundPoint& park = Zone("Park", &city->GetTransform(), 10.f, 0.2f);
    hero->GetTransform().SetPosition({100.f, 0.f, 0.f});  // far away: nothing plays or fades
    Seconds(0.6f);
    Transform* holder = city->GetTransform().FindChild("AudioSorses");
    ASSERT_EQ(holder->ChildCount(), 2);
    // The name joins the zone's name and the index of the point, so the second child belongs to
    // point 1.
    EXPECT_EQ(holder->Child(1)->Owner().Name(), "Park_1");
    AudioSource* source = park.AmbientPoints[0].AudioSource.Live();
    ASSERT_NE(source, nullptr);
    // A source starts at its point's least volume, and its range is the zone's switching distance.
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    EXPECT_EQ(source->MaxDistance(), 10.f);
    EXPECT_EQ(park.Owner().Layer(), Layers::NameToLayer("AmbiantSound"));
}

TEST_F(AmbientTest, SphereZonePlaysNearItsCentreAndFadesUp) {
    AmbientSoundPoint& park = Zone("Park", &city->GetTransform(), 10.f, 0.2f);
    hero->GetTransform().SetPosition({20.f, 0.f, 0.f});
    Seconds(1.2f);
    EXPECT_FALSE(park.IsPlaing);
    hero->GetTransform().SetPosition({2.f, 0.f, 0.f});
    Seconds(0.6f);
    // A fatal check, since the volume comparison further down means nothing for a zone that is
    // silent.
    ASSERT_TRUE(park.IsPlaing);
    EXPECT_FALSE(park.muting);
    AudioSource* source = park.AmbientPoints[0].AudioSource.Live();
    EXPECT_TRUE(source->IsPlaying());
    const float before = source->Volume();
    Seconds(1.f);
    EXPECT_GT(source->Volume(), before);
    hero->GetTransform().SetPosition({9.5f, 0.f, 0.f});  // past 0.9 × the distance: muting
    Seconds(0.6f);
    EXPECT_TRUE(park.muting);
    hero->GetTransform().SetPosition({30.f, 0.f, 0.f});
    Seconds(0.6f);
    EXPECT_FALSE(park.IsPlaing);
    EXPECT_FALSE(source->IsPlaying());
}

// The set-up is a delayed call and the detection a routine, both of which the zone going off
// ends: off, its sounds (which live elsewhere) stop; on again, it sets up if it had not yet
// and plays for a hero near it.
TEST_F(AmbientTest, AZoneSwitchedOffStopsItsSoundsAndWorksAgainWhenBackOn) {
    AmbientSoundPoint& early = Zone("Early", &city->GetTransform(), 10.f, 0.2f);
    AmbientSoundPoint& park = Zone("Park", &city->GetTransform(), 10.f, 0.2f);
    hero->GetTransform().SetPosition({2.f, 0.f, 0.f});
    Frames(2, 0.02f);
    // Two frames are too few for the delayed set-up, so this zone goes off with no sources yet and
    // has to catch up when it is switched on again.
    early.Owner().SetActive(false);  // before its set-up
    Seconds(1.2f);
    ASSERT_TRUE(park.IsPlaing);
    AudioSource* source = park.AmbientPoints[0].AudioSource.Live();
    ASSERT_TRUE(source->IsPlaying());
    park.Owner().SetActive(false);
    EXPECT_FALSE(park.IsPlaing);
    EXPECT_FALSE(source->IsPlaying());
    Seconds(1.f);
    park.Owner().SetActive(true);
    early.Owner().SetActive(true);
    Seconds(1.2f);
    // The same source pointer is used as before the switch-off, so the park plays on with the
    // source it already had.
    EXPECT_TRUE(park.IsPlaing);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(early.IsPlaing);
    EXPECT_NE(early.AmbientPoints[0].AudioSource.Live(), nullptr);
}

TEST_F(AmbientTest, NestedZonePlayingFadesItsOuterZone) {
    AmbientSoundPoint& district = Zone("District", &city->GetTransform(), 100.f, 0.1f);
    // The parent link is what makes the district the outer zone. The hero is one unit from both
    // centres, well inside 5 and 100, so distance alone would not mute the district.
    AmbientSoundPoint& fountain = Zone("Fountain", &district.GetTransform(), 5.f, 0.1f);
    hero->GetTransform().SetPosition({1.f, 0.f, 0.f});
    Seconds(1.2f);
    ASSERT_TRUE(district.IsPlaing);
    ASSERT_TRUE(fountain.IsPlaing);
    EXPECT_TRUE(district.muting);
    EXPECT_FALSE(fountain.muting);
    const float outer = district.AmbientPoints[0].CurrentVolume;
    const float inner = fountain.AmbientPoints[0].CurrentVolume;
    Seconds(2.f);
    EXPECT_LT(district.AmbientPoints[0].CurrentVolume, outer) << "the outer zone fades down";
    EXPECT_GT(fountain.AmbientPoints[0].CurrentVolume, inner) << "the inner one up";
}

TEST_F(AmbientTest, FadeStopsAtTheFirstPointThatHasArrived) {
    AmbientSoundPoint& park = Zone("Park", &city->GetTransform(), 10.f, 0.f);
    Seconds(0.6f);
    // The volume is set on the point and on its source alike, so the two agree that this point has
    // reached its maximum of 1.
    park.AmbientPoints[0].CurrentVolume = 1.f;  // already at full volume
    park.AmbientPoints[0].AudioSource.Live()->SetVolume(1.f);
    park.AmbientPoints[1].CurrentVolume = 0.f;
    // The argument false asks for a fade up. The result is true as soon as one point has arrived,
    // and the points after it are not moved in that call.
    EXPECT_TRUE(park.FadeStep(false));
    EXPECT_EQ(park.AmbientPoints[1].CurrentVolume, 0.f) << "the walk stopped at the first point";
}

// The hero leaving the zone's trigger fades it to its least volume and stops it, whatever the
// sound setting scales the sources by.
TEST_F(AmbientTest, ASoftStopEndsAtAnySoundSetting) {
    for (float setting : {1.f, 0.5f}) {
        SCOPED_TRACE(setting);
        game::SoundManager::instance().SetSoundValue(setting);
        AmbientSoundPoint& park = Zone("Park", &city->GetTransform(), 10.f, 0.2f);
        hero->GetTransform().SetPosition({2.f, 0.f, 0.f});
        // The hero outlives the zone of each pass, so the collider made in the first pass is used
        // again in the second.
        if (!hero->GetTransform().FindChild("Body")) {
            engine::SceneObject& part = world->CreateObject("Body");
            part.GetTransform().SetParent(&hero->GetTransform(), false);
            part.AddComponent<engine::SphereCollider>();
        }
        auto* body = hero->GetTransform().FindChild("Body")->Owner().GetComponent<engine::SphereCollider>();
        Seconds(1.2f);
        ASSERT_TRUE(park.IsPlaing);
        // Called directly in place of a physics contact. The hero itself stays two units from the
        // centre, which is why the zone can start again afterwards.
        park.OnTriggerEnd(*body);
        // The fade goes down to the least volume; once the soft stop has ended, the zone, its
        // listener still near, plays and fades up again.
        float lowest = 1.f;
        // 2000 frames of 0.02 s are 40 s, time for the fade down to 0.2 and the climb back up. The
        // lowest value is noted on the way, as it is gone by the end.
        for (int i = 0; i < 2000; ++i) {
            Frames(1, 0.02f);
            lowest = std::min(lowest, park.AmbientPoints[0].CurrentVolume);
        }
        EXPECT_LT(lowest, 0.21f);
        // CurrentVolume is not scaled by the sound setting: it has to pass 0.9 in the pass with
        // 0.5 as well.
        EXPECT_GT(park.AmbientPoints[0].CurrentVolume, 0.9f) << "the soft stop never ended";
        world->DestroyImmediate(&park.Owner());
    }
}

TEST_F(AmbientTest, ChangedSoundValueIsTakenOnce) {
    AmbientSoundPoint& park = Zone("Park", &city->GetTransform(), 10.f, 0.2f);
    Frames(1);
    game::SoundManager::instance().SetSoundValue(0.5f);
    EXPECT_FLOAT_EQ(park.currentVolume, 0.5f);
    // The same value set twice must not be multiplied in twice, which would give 0.5 × 0.5.
    game::SoundManager::instance().SetSoundValue(0.5f);
    EXPECT_FLOAT_EQ(park.currentVolume, 0.5f) << "not 0.25";
}

class UnderwaterTest : public testing_support::WorldTest {};

TEST_F(UnderwaterTest, TintsTheViewWhileTheCameraIsBelowTheSurface) {
    RenderSettings& render = RenderSettings::Of(*world);
    // Set before the effect exists, so that there is a known colour for it to put back later.
    render.fogColor = Color{0.7f, 0.7f, 0.8f, 1.f};
    SceneObject& camObject = world->CreateObject("Camera");
    camObject.GetTransform().SetPosition({0.f, 2.f, 0.f});
    auto* camera = camObject.AddComponent<Camera>();
    auto* effect = world->CreateObject("Underwater").AddComponent<game::UnderwaterEffect>();
    effect->gameCamera.Reset(camera);
    effect->FogStartDistance = 40.f;
    EXPECT_EQ(game::UnderwaterEffect::Instance(), effect);

    // The depth is the height of the surface. At 0.05 above the camera the effect stays off, and
    // at 0.1 it comes on.
    effect->SetDepth(2.05f);  // not enough above the camera
    Frames(1);
    EXPECT_FALSE(effect->effectEnabled);
    EXPECT_EQ(effect->depth, game::UnderwaterEffect::kNoWater);

    // The frame before has put the depth back to kNoWater, so it has to be given anew.
    effect->SetDepth(2.1f);
    Frames(1);
    EXPECT_TRUE(effect->effectEnabled);
    EXPECT_TRUE(render.fog);
    EXPECT_EQ(render.fogEndDistance, 40.f);
    EXPECT_EQ(render.fogStartDistance, 10.f);
    EXPECT_EQ(render.fogColor, effect->FogColor);
    EXPECT_EQ(camera->ClearFlags, CameraClear::SolidColor);
    EXPECT_EQ(camera->BackgroundColor, effect->FogColor);

    camObject.GetTransform().SetPosition({0.f, 5.f, 0.f});  // out of the water
    Frames(1);
    EXPECT_FALSE(effect->effectEnabled);
    EXPECT_FALSE(render.fog);
    // Leaving the water brings back the colour from before the tint and clears the depth, so the
    // camera going down again needs a new SetDepth.
    EXPECT_EQ(render.fogColor, (Color{0.7f, 0.7f, 0.8f, 1.f}));
    EXPECT_EQ(camera->ClearFlags, CameraClear::Skybox);
    EXPECT_EQ(effect->depth, game::UnderwaterEffect::kNoWater);

    // A value the effect does not set itself. It survives the frame because the camera is written
    // to when the effect turns on or off, not on each frame between.
    camera->ClearFlags = CameraClear::Depth;  // acts only on a change
    Frames(1);
    EXPECT_EQ(camera->ClearFlags, CameraClear::Depth);
}

}  // namespace
