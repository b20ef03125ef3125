/*
 * Plays camera effects in a small test world and checks what they do to the camera's position and
 * rotation, then checks the noise behind the shakes. The fixture's tests share one camera and one
 * effect manager: an effect is obtained from Create or placed by hand, its fields are set, Play
 * starts it and Step advances it frame by frame. Fields go in before Play, because Play limits or
 * derives some of them, such as the fades and the landing depth. Tests that must see what an
 * effect leaves behind tell Step not to put the camera back. The noise tests need no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/camera/effects/CameraEffectKinds.h"
#include "game/camera/effects/EffectManager.h"
#include "game/camera/effects/Perlin.h"
#include "game/camera/effects/SmoothRandom.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace game;

namespace {

// Signed difference of two angles in degrees, within -180..180.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of its first operand and stays below 360 in size, so a single correction
    // by 360 is enough: from 0 to 353.75 gives 353.75, then -6.25.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A main camera at `base` looking along +z, and the effect manager on its own object. Each
// step stands for one frame: the camera mode puts the camera back at `base` (unless told
// otherwise), the frame runs, then the manager advances the effects.
class CameraEffectsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& cam = world->CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<Camera>();
        cameraTransform().SetPosition(base);
        managerObject = &world->CreateObject("Effects");
        manager = managerObject->AddComponent<EffectManager>();
        // One frame passes here so that the camera and the manager have started before a test
        // plays anything.
        Frames(1);
    }
    Transform& cameraTransform() { return camera->GetTransform(); }
    // With `replace` false the frame starts from whatever pose the test or the last effect left,
    // which shows whether an effect takes back its own changes.
    void Step(float dt = 0.05f, bool replace = true) {
        if (replace) cameraTransform().SetPositionAndRotation(base, Quaternion::Identity);
        Frames(1, dt);
        manager->PostUpdate();
    }
    // Goes through DeltaAngle because an Euler angle just below zero may be reported near 360.
    float Pitch() { return DeltaAngle(0.f, cameraTransform().EulerAngles().x); }
    // Positive below `base`; the stomp test negates it to measure a rise.
    float Dip() { return base.y - cameraTransform().Position().y; }

    const Vec3 base{0, 2, -5};
    Camera* camera = nullptr;
    SceneObject* managerObject = nullptr;
    EffectManager* manager = nullptr;
};

TEST_F(CameraEffectsTest, OverlappingFadesNeverReachFull) {
    auto* shake = manager->Create<SprintShake>();
    shake->Play();
    std::vector<CameraEffect::FadeState> seen;
    while (shake->Playing()) {
        // Steps of 0.04 s put no frame on the half-second boundary: the 12th ends at 0.48 s, still
        // fading in, and the 13th at 0.52 s, fading out. Rounding in the summed time therefore
        // cannot change the expected state.
        Step(0.04f);
        seen.push_back(shake->fadeState);
    }
    // 25 steps of 0.04 s add up to 1 s only approximately, so rounding decides whether a 26th
    // frame is needed.
    ASSERT_GE(seen.size(), 25u);  // the last just past 1 s
    ASSERT_LE(seen.size(), 26u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NE(seen[i], CameraEffect::FadeState::Full) << "frame " << i;
        // Up to half the length fading in, past it fading out.
        EXPECT_EQ(seen[i], (i + 1) * 0.04f < 0.5f ? CameraEffect::FadeState::FadeIn : CameraEffect::FadeState::FadeOut)
            << "frame " << i;
    }
}

TEST_F(CameraEffectsTest, PlayLimitsTheFadesToTheLengthAndKeepsThem) {
    struct Case {
        // A fade longer than the effect is cut to the length (3 becomes 1, 5 becomes 2) and a
        // negative one is raised to 0. A zero or negative length leaves no room for either fade.
        float length, fadeIn, fadeOut, wantIn, wantOut;
    } cases[] = {{1.f, 3.f, 0.5f, 1.f, 0.5f}, {2.f, -1.f, 5.f, 0.f, 2.f}, {0.f, 0.5f, 0.5f, 0.f, 0.f},
                 {-1.f, 0.5f, 0.5f, 0.f, 0.f}};
    auto* effect = manager->Create<Earthquake>();
    for (const Case& c : cases) {
        // Play writes the limited fades back into the fields, so each case has to set all three
        // values again.
        effect->Length = c.length;
        effect->FadeIn = c.fadeIn;
        effect->FadeOut = c.fadeOut;
        effect->Play();
        EXPECT_FLOAT_EQ(effect->FadeIn, c.wantIn) << c.length;
        EXPECT_FLOAT_EQ(effect->FadeOut, c.wantOut) << c.length;
    }
}

TEST_F(CameraEffectsTest, LoopingShakeRunsUntilStoppedAndAPlainOneUndoesItselfOnItsLastFrame) {
    auto* shake = manager->Create<SprintShake>();
    shake->Loop = true;
    shake->Size = 5.f;
    shake->Play();
    for (int i = 0; i < 100; ++i) Step();  // five lengths
    EXPECT_TRUE(shake->Playing());
    shake->Stop();
    EXPECT_FALSE(shake->Playing());

    shake->Loop = false;
    shake->Play();
    bool turned = false;
    while (shake->Playing()) {
        // No camera mode runs in this world and Step leaves the pose alone, so only the effect
        // itself can bring the rotation back to zero.
        Step(0.05f, false);  // the camera keeps what the effect did
        // Guards the checks after the loop: a shake that never turned the camera would pass them
        // as well.
        turned = turned || std::fabs(DeltaAngle(0.f, cameraTransform().EulerAngles().y)) > 0.01f;
    }
    EXPECT_TRUE(turned);
    // The update of the stopping frame ran, at zero weight: the camera is back where it was.
    EXPECT_NEAR(std::fabs(DeltaAngle(0.f, cameraTransform().EulerAngles().x)), 0.f, 1e-3f);
    EXPECT_NEAR(std::fabs(DeltaAngle(0.f, cameraTransform().EulerAngles().y)), 0.f, 1e-3f);
    EXPECT_NEAR(std::fabs(DeltaAngle(0.f, cameraTransform().EulerAngles().z)), 0.f, 1e-3f);
}

TEST_F(CameraEffectsTest, CreateByValueGivesOneComponentPerKindAndNoneOutsideTheKinds) {
    // Values outside the enumeration must give null and register nothing; the count at the end of
    // this test would show an extra entry.
    EXPECT_EQ(manager->Create(static_cast<CameraEffects::Type>(7)), nullptr);
    EXPECT_EQ(manager->Create(static_cast<CameraEffects::Type>(-1)), nullptr);
    CameraEffect* first = manager->Create(CameraEffects::Type::Stomp);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->Create(CameraEffects::Type::Stomp), first);
    EXPECT_EQ(managerObject->GetComponents<Stomp>().size(), 1u);
    EXPECT_NE(dynamic_cast<Stomp*>(first), nullptr);
    EXPECT_NE(dynamic_cast<ExplosionCFX*>(manager->Create(CameraEffects::Type::Explosion)), nullptr);
    EXPECT_NE(dynamic_cast<Earthquake*>(manager->Create(CameraEffects::Type::Earthquake)), nullptr);
    EXPECT_NE(dynamic_cast<Yes*>(manager->Create(CameraEffects::Type::Yes)), nullptr);
    EXPECT_NE(dynamic_cast<No*>(manager->Create(CameraEffects::Type::No)), nullptr);
    EXPECT_NE(dynamic_cast<FireKick*>(manager->Create(CameraEffects::Type::FireKick)), nullptr);
    EXPECT_NE(dynamic_cast<SprintShake*>(manager->Create(CameraEffects::Type::SprintShake)), nullptr);
    // Seven kinds were requested, so neither the repeated Stomp nor the two rejected values added
    // an entry.
    EXPECT_EQ(manager->effects.size(), 7u);
    EXPECT_EQ(manager->effects.front().Get(), first);  // registration order
}

TEST_F(CameraEffectsTest, AnAuthoredEffectIsReusedWithItsValuesAndJoinsOnlyOnce) {
    auto* authored = managerObject->AddComponent<Stomp>();
    authored->Mass = 2.f;
    // Create has to find the component already on the manager's object; adding a fresh one would
    // lose the authored mass of 2.
    EXPECT_EQ(manager->Create<Stomp>(), authored);  // asked for before its start
    Frames(2);                                      // its start finds it already joined
    EXPECT_EQ(manager->effects.size(), 1u);
    EXPECT_FLOAT_EQ(authored->Mass, 2.f);

    // This effect sits on another object and is never passed to Create, so its own start must join
    // it to the manager and give it the camera.
    SceneObject& elsewhere = world->CreateObject("Zone effect");
    auto* placed = elsewhere.AddComponent<Earthquake>();
    Frames(1);
    EXPECT_TRUE(manager->IsRegistered(placed));
    EXPECT_EQ(placed->camera.Get(), camera);
}

TEST_F(CameraEffectsTest, StopAllAndDestroyedEffects) {
    auto* shake = manager->Create<SprintShake>();
    auto* kick = manager->Create<FireKick>();
    shake->Loop = true;
    shake->Play();
    kick->Play();
    manager->StopAll();
    EXPECT_FALSE(shake->Playing());
    EXPECT_FALSE(kick->Playing());

    shake->Play();
    // Destroyed while still playing: the next step has to get past the dead entry and drop it,
    // leaving just the fire kick.
    world->DestroyImmediate(shake);
    Step();
    EXPECT_FALSE(manager->IsRegistered(shake));
    EXPECT_EQ(manager->effects.size(), 1u);
}

TEST_F(CameraEffectsTest, LandingDipIsLimitedByTheImpactSpeed) {
    struct Case {
        // The allowed dip depends on the impact speed but stops at 2 units, and a zero or negative
        // speed allows none. The free swing of 5 units exceeds each limit, so the deepest point
        // measures the limit and not the spring.
        float impact, maxDip;
    } cases[] = {{25.f, 2.f}, {5.f, 1.f}, {0.f, 0.f}, {-3.f, 0.f}};
    auto* fall = managerObject->AddComponent<Fall>();
    fall->Mass = 1.f;
    fall->Strength = 100.f;
    fall->Damping = 0.f;
    fall->Force = 50.f;  // an undamped swing of 5 units
    fall->ForceFrames = 1;
    // Without fades the effect has full weight from the first frame, so the dip is not scaled
    // down.
    fall->FadeIn = fall->FadeOut = 0.f;
    ASSERT_EQ(manager->Create<Fall>(), fall);
    for (const Case& c : cases) {
        // Play derives DistanceMax from the impact speed, so the speed must be set first.
        fall->ImpactVelocity = c.impact;
        fall->Play();
        float deepest = 0.f;
        // Mass 1 and strength 100 swing at sqrt(100 / 1) = 10 radians per second, about 0.63 s a
        // cycle, so 19 steps of 0.05 s cover a whole swing.
        for (int i = 0; i < 19; ++i) {
            Step();
            deepest = std::max(deepest, Dip());
        }
        EXPECT_NEAR(deepest, c.maxDip, 1e-4f) << c.impact;
        EXPECT_FLOAT_EQ(fall->DistanceMax, c.maxDip);
    }
}

TEST_F(CameraEffectsTest, FireKickPitchesUpAndSettles) {
    auto* kick = manager->Create<FireKick>();
    kick->KickTime = 0.1f;
    kick->KickAngle = 10.f;
    kick->Play();
    struct Case {
        // The peak comes at the kick time, 0.1 s. 0.55 s is halfway from there to the end at 1 s,
        // so half the angle is left; on the way up, half the kick time already gives 6.25 of the
        // 10 degrees.
        float t, angle;
    } cases[] = {{0.f, 0.f}, {0.05f, 6.25f}, {0.1f, 10.f}, {0.55f, 5.f}, {1.f, 0.f}};
    for (const Case& c : cases) EXPECT_NEAR(kick->AngleAt(c.t), c.angle, 1e-4f) << c.t;

    Step(0.05f);
    EXPECT_NEAR(Pitch(), -6.25f, 1e-3f);  // up is a negative pitch
    // The camera keeps the first frame's turn here. Adding the new angle on top of it would give
    // -16.25, so -10 shows that the earlier turn is not counted twice.
    Step(0.05f, false);
    EXPECT_NEAR(Pitch(), -10.f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(0.f, cameraTransform().EulerAngles().y), 0.f, 1e-4f);
}

TEST_F(CameraEffectsTest, DegenerateKicksNeverDivideByZero) {
    auto* kick = manager->Create<FireKick>();
    struct Case {
        // Each case removes a span the curve could divide by: no rise time, no time left after the
        // peak (1 - 1 = 0), a peak beyond the end, and no length at all.
        float kickTime, length;
    } cases[] = {{0.f, 1.f}, {1.f, 1.f}, {2.f, 1.f}, {0.1f, 0.f}};
    for (const Case& c : cases) {
        kick->KickTime = c.kickTime;
        kick->Length = c.length;
        kick->KickAngle = 10.f;
        kick->Play();
        for (float t : {0.f, 0.5f, 1.f, 2.f}) EXPECT_TRUE(std::isfinite(kick->AngleAt(t))) << c.kickTime << " " << t;
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_TRUE(std::isfinite(Pitch()));
    }
}

TEST_F(CameraEffectsTest, SpringKindsWithoutAuthoredValuesPlayWithWorkingDefaults) {
    // The capture has to exist before Play, which is what logs the missing mass and fills in a
    // usable one.
    LogCapture log;
    auto* stomp = manager->Create<Stomp>();
    stomp->Play();
    EXPECT_TRUE(log.Contains("has no spring mass"));
    EXPECT_GT(stomp->Mass, 0.f);
    float highest = 0.f;
    while (stomp->Playing()) {
        Step();
        ASSERT_TRUE(Finite(cameraTransform().Position()));
        highest = std::max(highest, -Dip());
    }
    EXPECT_GT(highest, 0.f);

    // An explosion at the camera itself pushes nowhere; the shake still plays.
    auto* explosion = manager->Create<ExplosionCFX>();
    // The direction from the blast to the camera has zero length here, and normalising it would
    // give NaN that spreads into the camera pose. The starting velocity must be exactly zero
    // instead.
    explosion->position = base;
    explosion->Play();
    EXPECT_EQ(explosion->v0, Vec3(0.f));
    for (int i = 0; i < 25; ++i) {
        Step();
        ASSERT_TRUE(Finite(cameraTransform().Position()));
        ASSERT_TRUE(Finite(cameraTransform().EulerAngles()));
    }

    auto* fall = manager->Create<Fall>();
    fall->ImpactVelocity = 25.f;
    fall->Play();
    float deepest = 0.f;
    while (fall->Playing()) {
        Step();
        deepest = std::max(deepest, Dip());
    }
    EXPECT_GT(deepest, 0.f);
    // The same limit of 2 units that the landing test expects for an impact speed of 25.
    EXPECT_LE(deepest, 2.f);
}

TEST_F(CameraEffectsTest, NodsHoldThePositionAndSwingOneAxis) {
    struct Case {
        bool yes;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        // The previous case leaves the camera at the end of its walk, so the pose is reset before
        // the next nod takes its starting point.
        cameraTransform().SetPositionAndRotation(base, Quaternion::Identity);
        // Yes* and No* have no common type for the conditional operator, so one arm is cast to the
        // shared base.
        NodEffect* nod = c.yes ? static_cast<NodEffect*>(manager->Create<Yes>()) : manager->Create<No>();
        nod->Angle = 5.f;
        nod->Speed = 10.f;
        nod->FadeIn = 0.f;
        nod->Length = 1.f;
        nod->FadeOut = 0.5f;
        nod->Play();
        // The mode walks the camera forward each frame; the nod keeps it at the start.
        Vec3 walked = base;
        for (int i = 0; i < 8; ++i) {
            walked += Vec3(0, 0, 1);
            cameraTransform().SetPosition(walked);
            Step(0.05f, false);
            EXPECT_NEAR(glm::length(cameraTransform().Position() - base), 0.f, 1e-4f) << c.yes << " " << i;
        }
        const Vec3 e = cameraTransform().EulerAngles();
        // Eight steps of 0.05 s make 0.4 s, before the fade-out begins at 0.5 s, so the weight is
        // still 1: 5 * sin(4) is about -3.78 degrees.
        const float swing = 5.f * std::sin(0.4f * 10.f);
        EXPECT_NEAR(DeltaAngle(0.f, c.yes ? e.x : e.y), swing, 1e-2f) << c.yes;
        EXPECT_NEAR(DeltaAngle(0.f, c.yes ? e.y : e.x), 0.f, 1e-3f) << c.yes;
        // During the fade-out the camera is let go toward where the mode puts it.
        while (nod->Playing()) {
            walked += Vec3(0, 0, 1);
            // Moved before the step so that the effect sees the mode's new position in the same
            // frame. At the end of the fade its weight is zero and the last walked position must
            // remain.
            cameraTransform().SetPosition(walked);
            Step(0.05f, false);
        }
        EXPECT_NEAR(glm::length(cameraTransform().Position() - walked), 0.f, 1e-3f) << c.yes;
    }
}

TEST(CameraNoise, OneSeedOneShake) {
    RandomGenerator a(42), b(42), c(43);
    const Perlin pa(a), pb(b), pc(c);
    bool differs = false;
    // The step of 0.37 keeps samples off the whole coordinates, where the noise is zero for any
    // seed. One differing sample is enough, since two seeds may still agree at single points.
    for (float x = -3.f; x < 3.f; x += 0.37f) {
        EXPECT_EQ(pa.Noise(x, 0.5f * x), pb.Noise(x, 0.5f * x));
        EXPECT_EQ(pa.Noise(x, 1.f, x), pb.Noise(x, 1.f, x));
        differs = differs || pa.Noise(x, 0.5f * x) != pc.Noise(x, 0.5f * x);
    }
    EXPECT_TRUE(differs);

    // The shared shake noise draws from the game's generator.
    Random::SetSeed(7);
    SmoothRandom::Reset();
    const float first = SmoothRandom::GetNoise().HybridMultifractal(0.3f, 15.73f, 0.f);
    Random::SetSeed(7);
    // Without this reset the second reading would come from the noise already built, and equality
    // would say nothing about the seed.
    SmoothRandom::Reset();
    EXPECT_EQ(SmoothRandom::GetNoise().HybridMultifractal(0.3f, 15.73f, 0.f), first);
    // Leaves no noise seeded with 7 behind for tests that run later.
    SmoothRandom::Reset();
}

TEST(CameraNoise, LatticePointsAreZeroAndBadCoordinatesAreSafe) {
    RandomGenerator r(1);
    const Perlin p(r);
    // Gradient noise vanishes at lattice points because the offset to the point is zero; negative
    // and large whole numbers must behave the same.
    for (float x : {0.f, 1.f, -2.f, 17.f, 300.f}) {
        EXPECT_FLOAT_EQ(p.Noise(x), 0.f);
        EXPECT_FLOAT_EQ(p.Noise(x, 3.f), 0.f);
        EXPECT_FLOAT_EQ(p.Noise(x, 3.f, -1.f), 0.f);
    }
    // Converting NaN, an infinity or a value beyond the integer range to an integer is undefined
    // in C++, so the noise has to deal with these before it picks a lattice cell.
    for (float x : {NAN, INFINITY, -INFINITY, 1e30f, -1e30f}) {
        EXPECT_TRUE(std::isfinite(p.Noise(x)));
        EXPECT_TRUE(std::isfinite(p.Noise(x, 0.5f)));
        EXPECT_TRUE(std::isfinite(p.Noise(0.5f, x, 0.5f)));
    }
}

TEST(CameraNoise, FractalOctavesShareOneExponent) {
    const FractalNoise n(1.27f, 2.04f, 8.36f);
    EXPECT_EQ(n.m_IntOctaves, 8);
    // One entry more than the eight whole octaves, as the count of 8.36 has a fractional part. The
    // entries all hold 2.04^-1.27, about 0.404, and do not shrink from octave to octave.
    ASSERT_EQ(n.m_Exponent.size(), 9u);
    for (float e : n.m_Exponent) EXPECT_FLOAT_EQ(e, std::pow(2.04f, -1.27f));
    EXPECT_TRUE(std::isfinite(n.HybridMultifractal(0.25f, 15.73f, 0.f)));
    EXPECT_TRUE(std::isfinite(n.RidgedMultifractal(0.25f, 15.73f, 1.f, 2.f)));
    EXPECT_TRUE(std::isfinite(n.BrownianMotion(0.25f, 15.73f)));
    // A NaN octave count has to end as zero octaves, and the sums must still return a finite
    // number.
    const FractalNoise silly(1.f, 2.f, NAN);
    EXPECT_EQ(silly.m_IntOctaves, 0);
    EXPECT_TRUE(std::isfinite(silly.BrownianMotion(0.25f, 1.f)));
    EXPECT_TRUE(std::isfinite(silly.HybridMultifractal(0.25f, 1.f, 0.f)));
}

}  // namespace
