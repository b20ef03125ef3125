/*
 * Steps particle systems through fixed 0.1 s frames and checks how many particles live, where they
 * are and which of the playing, emitting and alive states hold. These states differ: a system can
 * play without emitting, and stopped particles live on until their time is up or they are cleared.
 * Expected counts follow from the rate of 10 per second and the lifetime of 0.95 s set in the
 * fixture. A last test checks which points a light reaches.
 */
#include <gtest/gtest.h>

#include "engine/math/MathExpect.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using engine::test::VecNear;

namespace {

class ParticleTest : public testing_support::WorldTest {
protected:
    ParticleSystem& Make(bool playOnAwake) {
        SceneObject& o = world->CreateObject("Smoke");
        // Kept inactive while it is set up, so that waking, which reads PlayOnAwake, happens with
        // the settings in place.
        o.SetActive(false);
        auto* p = o.AddComponent<ParticleSystem>();
        p->PlayOnAwake = playOnAwake;
        p->RateOverTime = 10.f;
        p->StartLifetime = 0.95f;  // away from a frame boundary
        p->StartSpeed = 2.f;
        o.SetActive(true);
        return *p;
    }
    static constexpr float kDt = 0.1f;
};

TEST_F(ParticleTest, PlaysOnAwakeAndEmitsAtItsRate) {
    ParticleSystem& p = Make(true);
    EXPECT_TRUE(p.IsPlaying());
    Frames(5, kDt);
    EXPECT_EQ(p.ParticleCount(), 5);
    Frames(10, kDt);
    EXPECT_EQ(p.ParticleCount(), 10);  // 0.95 s of life at 10 per second
}

TEST_F(ParticleTest, EmitStopClearAndEmissionSwitch) {
    ParticleSystem& p = Make(false);
    EXPECT_FALSE(p.IsPlaying());
    p.Emit(3);
    EXPECT_EQ(p.ParticleCount(), 3);
    Frames(3, kDt);
    EXPECT_EQ(p.ParticleCount(), 3);  // stopped: no rate emission, the emitted ones live on
    // Speed 2 for 0.3 s along +Z gives 0.6.
    EXPECT_TRUE(VecNear(p.Particles()[0].position, {0, 0, 0.6f}, 1e-4f));
    // 1.1 s in all, past the lifetime.
    Frames(8, kDt);
    EXPECT_EQ(p.ParticleCount(), 0);

    p.Play();
    Frames(3, kDt);
    EXPECT_TRUE(p.IsEmitting());
    p.EmissionEnabled = false;
    Frames(3, kDt);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(p.ParticleCount(), 3);
    p.EmissionEnabled = true;

    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsAlive());
    Frames(3, kDt);
    // At most 0.9 s old by now, so none has died yet.
    EXPECT_EQ(p.ParticleCount(), 3);
    p.Clear();
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsAlive());
    p.Play();
    p.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(ParticleTest, NonLoopingSystemStopsEmittingAfterItsDurationAndPlaysUntilTheLastDies) {
    ParticleSystem& p = Make(false);
    p.Looping = false;
    p.Duration = 0.5f;
    p.Play();
    Frames(6, kDt);
    EXPECT_FALSE(p.IsEmitting());
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_GE(p.ParticleCount(), 4);
    EXPECT_LE(p.ParticleCount(), 5);
    // The last particle can start at 0.5 s and dies by 1.45 s; this runs to 1.6 s.
    Frames(10, kDt);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(ParticleTest, MaxParticlesCapsEmissionAndChildrenFollowTheParent) {
    ParticleSystem& p = Make(false);
    p.MaxParticles = 4;
    p.Emit(10);
    EXPECT_EQ(p.ParticleCount(), 4);

    SceneObject& child = world->CreateObject("Sparks");
    child.GetTransform().SetParent(&p.GetTransform());
    auto* c = child.AddComponent<ParticleSystem>();  // plays on awake
    // Play and Stop include child systems unless told otherwise; false limits the call to this
    // one.
    c->Stop(false);
    EXPECT_FALSE(c->IsPlaying());
    p.Play();
    EXPECT_TRUE(c->IsPlaying());
    p.Stop(false);
    EXPECT_TRUE(c->IsPlaying());
    p.Stop();
    EXPECT_FALSE(c->IsPlaying());
}

TEST_F(ParticleTest, PausedSystemHoldsStill) {
    ParticleSystem& p = Make(true);
    Frames(3, kDt);
    p.Pause();
    // A copy, since the particle itself may change.
    const Vec3 at = p.Particles()[0].position;
    Frames(5, kDt);
    EXPECT_EQ(p.ParticleCount(), 3);
    EXPECT_TRUE(VecNear(p.Particles()[0].position, at));
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
}

TEST(LightReach, RangeAndSpotCone) {
    World w;
    SceneObject& o = w.CreateObject("Lamp");
    auto* l = o.AddComponent<Light>();
    l->Range = 10.f;
    EXPECT_TRUE(l->Reaches({0, 9, 0}));
    EXPECT_FALSE(l->Reaches({0, 11, 0}));
    l->Type = LightType::Spot;
    l->SpotAngle = 60.f;  // 30 degrees each side of +Z
    EXPECT_TRUE(l->Reaches({2, 0, 5}));
    // At 45 degrees but only about 7 units away, so the cone excludes it and not the range. The
    // point before it is about 22 degrees off the axis.
    EXPECT_FALSE(l->Reaches({5, 0, 5}));
    l->Type = LightType::Directional;
    EXPECT_TRUE(l->Reaches({1000, 0, 0}));
}

}  // namespace
