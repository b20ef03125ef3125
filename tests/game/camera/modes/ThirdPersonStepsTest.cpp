/*
 * Checks the single-step math of the third-person camera by calling each function with literal
 * numbers, so neither a world nor a camera object is needed. Pitch clamping, swing speed, pitch
 * return and the dead zone are tested as independent calls whose result follows from the arguments
 * alone. The reset countdown and the aim assist carry state from one frame to the next, so those
 * tests keep that state in local variables and call the step repeatedly in frame order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "game/camera/Math.h"
#include "game/camera/modes/ThirdPersonSteps.h"

using namespace engine;
using namespace game;
using namespace game::ThirdPersonSteps;

namespace {

// The steps work on rotY, in radians and with the opposite sign of the pitch in degrees: pitch 80
// is rotY -80 x Deg2Rad. The maximum pitch is therefore the lowest rotY.
float Pitch(float rotY) { return -rotY * Scalar::Rad2Deg; }
float RotY(float pitch) { return -pitch * Scalar::Deg2Rad; }

// All four values are pitches in degrees; the limits go to ClampPitch unconverted, while the angle
// itself is converted to rotY first.
struct PitchCase {
    const char* name;
    float pitch, min, max, expected;
};

TEST(ThirdPersonSteps, PitchStaysExactlyAtItsLimits) {
    const PitchCase cases[] = {
        {"above the maximum", 95.f, -80.f, 80.f, 80.f},
        {"below the minimum", -130.f, -80.f, 80.f, -80.f},
        {"inside", 35.f, -80.f, 80.f, 35.f},
        {"at the maximum itself", 80.f, -80.f, 80.f, 80.f},
        {"near-wall flight limits", 60.f, -50.f, 50.f, 50.f},
        // A minimum above the maximum: the maximum is tested first and wins.
        {"crossed limits", 15.f, 20.f, 10.f, 10.f},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float rotY = ClampPitch(RotY(c.pitch), c.min, c.max);
        EXPECT_FLOAT_EQ(Pitch(rotY), c.expected);
    }
    // Compared bit for bit: a clamped angle must equal the converted limit itself, with no
    // rounding drift. The signs flip, so pitch 95 ends at rotY -80 degrees and pitch -95 at +80.
    EXPECT_EQ(ClampPitch(RotY(95.f), -80.f, 80.f), -80.f * Scalar::Deg2Rad);
    EXPECT_EQ(ClampPitch(RotY(-95.f), -80.f, 80.f), 80.f * Scalar::Deg2Rad);
}

TEST(ThirdPersonSteps, SwingSpeedCountsAtMostFiveUnitsPerFrame) {
    const float dt = 0.02f;
    struct Case {
        const char* name;
        Vec3 from, to;
        float expected;
    };
    // Only x and z count. {6, 0, 8} is 10 long, is cut to 5 and gives 5 / 0.02 = 250; {1, 0, 1} to
    // {4, 2, 5} is 3 by 4, exactly 5, with the 2 of height ignored.
    const Case cases[] = {
        {"0.1 sideways", {0, 0, 0}, {0.1f, 0, 0}, 0.1f / dt},
        {"10 counted as 5", {0, 0, 0}, {6, 0, 8}, 5.f / dt},
        {"height does not count", {0, 0, 0}, {0, 3, 0}, 0.f},
        {"exactly 5", {1, 0, 1}, {4, 2, 5}, 5.f / dt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(FollowVelocity(c.to, c.from, dt), c.expected, 1e-3f);
    }
    // A frame time of zero or just Epsilon yields speed 0 instead of a division by almost nothing.
    EXPECT_EQ(FollowVelocity({3, 0, 0}, {0, 0, 0}, 0.f), 0.f);
    EXPECT_EQ(FollowVelocity({3, 0, 0}, {0, 0, 0}, Scalar::Epsilon), 0.f);
}

TEST(ThirdPersonSteps, OnlyTheSidewaysShareOfTheStickSwings) {
    struct Case {
        const char* name;
        Vec2 stick;
        float share;
    };
    // The share is the stick's x divided by its length, sign kept, so how far the stick is pushed
    // doesn't matter: half left gives -1, and {0.3, 0.3} gives 0.3 / 0.424 = 0.707. Very short
    // sticks give 0.
    const Case cases[] = {
        {"straight up", {0, 1}, 0.f},
        {"straight down", {0, -1}, 0.f},
        {"right", {1, 0}, 1.f},
        {"left, half pushed", {-0.5f, 0}, -1.f},
        {"diagonal", {0.3f, 0.3f}, std::sqrt(0.5f)},
        {"released", {0, 0}, 0.f},
        {"below the dead length", {0.000005f, 0}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(SidewaysShare(c.stick), c.share, 1e-6f);
    }
}

TEST(ThirdPersonSteps, SwingFadesInOverTheSecondAfterLookInput) {
    const float speed = 5.f, coef = 1.f, dt = 0.02f;
    // Here 5 x 1 x 1 x 0.02 x 0.2 = 0.02 per frame. The time since look input scales it and is
    // capped at 1, so 0.5 s gives 0.01 and 7 s still gives 0.02.
    const float full = speed * coef * 1.f * dt * 0.2f;
    EXPECT_EQ(SwingYaw(0.f, speed, coef, 1.f, dt), 0.f);  // just after look input
    EXPECT_FLOAT_EQ(SwingYaw(0.5f, speed, coef, 1.f, dt), 0.5f * full);
    EXPECT_FLOAT_EQ(SwingYaw(1.f, speed, coef, 1.f, dt), full);
    EXPECT_FLOAT_EQ(SwingYaw(7.f, speed, coef, 1.f, dt), full);
    EXPECT_FLOAT_EQ(SwingYaw(7.f, speed, coef, -1.f, dt), -full);
    EXPECT_EQ(SwingYaw(7.f, speed, coef, SidewaysShare({0, 1}), dt), 0.f);
}

TEST(ThirdPersonSteps, PitchReturnsToItsDefaultOnlyWhileMovingWithoutLookInput) {
    const float start = RotY(40.f);
    // Look input, standing still, or barely moving: the pitch stays.
    EXPECT_EQ(ReturnPitch(start, true, 2.f, 5.f, 10.f, 1.f, 0.02f), start);
    EXPECT_EQ(ReturnPitch(start, false, 2.f, 0.f, 10.f, 1.f, 0.02f), start);
    // Speed 0.1 must leave the pitch exactly unchanged; without a threshold, this call would
    // already move it by 0.002 of the way, 0.06 degrees.
    EXPECT_EQ(ReturnPitch(start, false, 2.f, 0.1f, 10.f, 1.f, 0.02f), start);
    // t = clamp(1) x clamp(5 x 1 x 0.02) = 0.1 of the way from 40 to 10.
    EXPECT_NEAR(Pitch(ReturnPitch(start, false, 2.f, 5.f, 10.f, 1.f, 0.02f)), 37.f, 1e-4f);
    // Half a second after the look input only half of that.
    EXPECT_NEAR(Pitch(ReturnPitch(start, false, 0.5f, 5.f, 10.f, 1.f, 0.02f)), 38.5f, 1e-4f);
    // A big gain lands on the default at once.
    EXPECT_NEAR(Pitch(ReturnPitch(start, false, 2.f, 5.f, 10.f, 100.f, 0.02f)), 10.f, 1e-4f);
}

TEST(ThirdPersonSteps, DeadZoneIsAnEllipseAcrossAndAlongTheView) {
    const Vec2 zone{2.f, 1.f};
    const Vec3 at{10, 0, 10};
    struct Case {
        const char* name;
        float cameraYaw, cameraPitch;  // degrees
        Vec3 offset;
        bool pulls;
        float kept;  // the rim radius left between goal and hero when pulled
    };
    // The rim radius in a direction at angle a from the across axis is the length of (2 cos a, 1
    // sin a). On the diagonal that is sqrt(2.5) = 1.58, so an offset 1.5 long stays, while {1.2,
    // 0, 1.2}, 1.70 long, pulls the goal by 0.12. Tilting the camera changes nothing; turning it
    // by 90 degrees swaps the axes.
    const Case cases[] = {
        {"1.5 across stays", 0.f, 0.f, {1.5f, 0, 0}, false, 0.f},
        {"1.5 along pulls", 0.f, 0.f, {0, 0, 1.5f}, true, 1.f},
        {"1.5 behind pulls", 0.f, 0.f, {0, 0, -1.5f}, true, 1.f},
        {"2.5 across pulls", 0.f, 0.f, {-2.5f, 0, 0}, true, 2.f},
        {"camera looking down: 1.5 across stays", 0.f, 30.f, {1.5f, 0, 0}, false, 0.f},
        {"camera looking down: 1.5 along pulls", 0.f, 30.f, {0, 0, 1.5f}, true, 1.f},
        {"turned camera: world x is along", 90.f, 0.f, {1.5f, 0, 0}, true, 1.f},
        {"turned camera: world z is across", 90.f, 0.f, {0, 0, 1.5f}, false, 0.f},
        {"inside both half-widths", 0.f, 0.f, {0.6f, 0, 0.6f}, false, 0.f},
        {"diagonal inside the rim", 0.f, 0.f, {1.5f * std::sqrt(0.5f), 0, 1.5f * std::sqrt(0.5f)}, false, 0.f},
        {"diagonal beyond the rim", 0.f, 0.f, {1.2f, 0, 1.2f}, true, std::sqrt(2.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Quat camera = Quaternion::Euler(c.cameraPitch, c.cameraYaw, 0.f);
        const auto goal = DeadZoneGoal(at, at + c.offset, camera, zone);
        ASSERT_EQ(goal.has_value(), c.pulls);
        if (!goal) continue;
        const float length = Vector::Magnitude(c.offset);
        // The two distances add up to the whole offset, which proves that the goal lies on the
        // straight line to the hero, one rim radius short of it.
        EXPECT_NEAR(Vector::Distance(*goal, at), length - c.kept, 1e-4f);
        EXPECT_NEAR(Vector::Distance(*goal, at + c.offset), c.kept, 1e-4f);
    }
    EXPECT_FALSE(DeadZoneGoal(at, at, Quaternion::Identity, zone).has_value());
    EXPECT_FALSE(NonZero({0, 0}));
    EXPECT_TRUE(NonZero({0, 0.001f}));
}

TEST(ThirdPersonSteps, AutoResetCountdownStartsWhenLookInputStops) {
    const float dt = 0.1f;
    // The frame of the last look input holds the countdown at its start.
    float sinceLook = 0.f;
    // A countdown already at -3 is set back to its full 1 s, because the look input is 0 s old.
    float reset = CountDownReset(-3.f, sinceLook, 1.f, dt);
    EXPECT_EQ(reset, 1.f);
    float untilDue = 0.f;
    for (int frame = 0; frame < 100 && !(reset < 0.f); ++frame) {
        sinceLook += dt;
        reset = CountDownReset(reset, sinceLook, 1.f, dt);
        untilDue += dt;
    }
    // Counting starts once the look input is 0.1 s old and runs out after 1 s more.
    EXPECT_GT(untilDue, 1.f);
    // The slack of two frames covers rounding: repeated sums of 0.1 may reach the 0.1 s threshold,
    // or drop below zero, one frame later than exact arithmetic would.
    EXPECT_LE(untilDue, 1.f + 0.2f + 1e-4f);
    EXPECT_EQ(CountDownReset(-0.5f, 0.05f, 1.f, dt), 1.f);
}

TEST(ThirdPersonSteps, HomeIsWithinATenthOfARadianTheShortWayRound) {
    EXPECT_TRUE(IsHome(0.5f, -0.2f, 0.55f, -0.15f));
    EXPECT_FALSE(IsHome(0.5f, -0.2f, 0.65f, -0.2f));
    EXPECT_FALSE(IsHome(0.5f, -0.2f, 0.5f, -0.35f));
    // The yaws lie 0.06 apart across the seam at Pi, although their plain difference is about
    // 6.22. In the next case they are 0.2 apart and fail.
    EXPECT_TRUE(IsHome(Scalar::Pi - 0.03f, 0.f, -Scalar::Pi + 0.03f, 0.f));
    EXPECT_FALSE(IsHome(Scalar::Pi - 0.1f, 0.f, -Scalar::Pi + 0.1f, 0.f));
}

TEST(ThirdPersonSteps, TurnTowardHomeMovesThatShareOfTheWay) {
    Vec3 home, dir;
    Math::ToCartesian(0.f, 0.f, home);
    Math::ToCartesian(1.f, 0.f, dir);
    const auto yaw = [](const Vec3& d) {
        float x, y;
        Math::ToSpherical(d, x, y);
        return x;
    };
    EXPECT_NEAR(yaw(TurnToward(dir, home, 0.f)), 1.f, 1e-5f);
    EXPECT_NEAR(yaw(TurnToward(dir, home, 0.25f)), 0.75f, 1e-4f);
    EXPECT_NEAR(yaw(TurnToward(dir, home, 1.f)), 0.f, 1e-5f);
    EXPECT_NEAR(yaw(TurnToward(dir, home, 3.f)), 0.f, 1e-5f);  // never past home
}

TEST(ThirdPersonSteps, AimAssistServesEachPressOnce) {
    const float dt = 0.05f, duration = 0.2f;
    float held = 0.f;
    bool performed = false;
    // Each turning frame goes 1 x 0.05 of the way: x = 0 + 10 x 0.05 = 0.5 and z = 1 + 9 x 0.05 =
    // 1.45. The result is not normalized.
    const Vec3 forward{0, 0, 1}, toTarget{10, 0, 10};
    // Captures by reference, so held and performed persist between calls as they would between
    // frames; the order of the calls below matters.
    auto step = [&](bool aiming, bool hasTarget) {
        return AutoAimStep(held, performed, aiming, hasTarget, forward, toTarget, 1.f, duration, dt);
    };
    // Not aiming, or aiming at nothing: no turn.
    EXPECT_FALSE(step(false, true));
    EXPECT_FALSE(step(true, false));
    float turned = 0.f;
    for (int i = 0; i < 20; ++i)
        if (auto f = step(true, true)) {
            turned += dt;
            EXPECT_NEAR(f->x, 0.5f, 1e-5f);  // forward + (toTarget - forward) x 0.05
            EXPECT_NEAR(f->z, 1.45f, 1e-5f);
        }
    EXPECT_GE(turned, duration - 1e-4f);
    // The 20 frames hold the button for 1 s, far beyond the 0.2 s of assist. One extra frame is
    // allowed, since summed steps of 0.05 may fall just short of the duration.
    EXPECT_LE(turned, duration + dt + 1e-4f);
    EXPECT_TRUE(performed);
    // Released: the press is over; the next press is served again.
    EXPECT_FALSE(step(false, true));
    EXPECT_FALSE(performed);
    EXPECT_EQ(held, 0.f);
    EXPECT_TRUE(step(true, true));
    // A lost target ends the served press as a release does.
    for (int i = 0; i < 10; ++i) step(true, true);
    EXPECT_TRUE(performed);
    EXPECT_FALSE(step(true, false));
    EXPECT_FALSE(performed);
}

}  // namespace
