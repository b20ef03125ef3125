/*
 * Checks rotations as unit quaternions: conversion to and from Euler angles in degrees, look and
 * from-to rotations, interpolation, composition and inverses. The first tests fix the turning
 * direction and the order of the axes, and later ones use Euler as their yardstick. Rotations are
 * mostly compared through SameRotation, because q and -q turn a vector the same way although their
 * components differ. EXPECT_EQ is used where a fixed value such as the identity or the target
 * itself must come back.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace engine {
namespace {

using namespace Quaternion;
using test::SameRotation;
using test::VecNear;
namespace V = Vector;

TEST(QuaternionTest, EulerAxesTurnTheWayTheAxesSay) {
    struct Case {
        Vec3 euler;
        Vec3 in;
        Vec3 expected;
    };
    // Each row turns about a single axis, so a wrong sign or a swapped axis shows up alone.
    // Positive yaw takes Forward to Right, positive pitch tips Forward down, and positive roll
    // lifts Right to Up. Rolling Forward changes nothing, since it is the axis of the roll.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, V::Forward, V::Right},  // yaw
        {{0.0f, 90.0f, 0.0f}, V::Right, V::Back},
        {{90.0f, 0.0f, 0.0f}, V::Forward, V::Down},   // pitch
        {{90.0f, 0.0f, 0.0f}, V::Up, V::Forward},
        {{0.0f, 0.0f, 90.0f}, V::Right, V::Up},       // roll
        {{0.0f, 0.0f, 90.0f}, V::Forward, V::Forward},
        {{0.0f, -90.0f, 0.0f}, V::Forward, V::Left},
        {{0.0f, 180.0f, 0.0f}, V::Forward, V::Back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Euler" + test::Text(c.euler) + " on " + test::Text(c.in));
        EXPECT_TRUE(VecNear(Euler(c.euler) * c.in, c.expected));
    }
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
    const Quat q = Euler(30.0f, 45.0f, 60.0f);
    // In a product the rightmost factor acts first, so this reads as roll about Forward, then
    // pitch about Right, then yaw about Up.
    const Quat composed =
        AngleAxis(45.0f, V::Up) * AngleAxis(30.0f, V::Right) * AngleAxis(60.0f, V::Forward);
    EXPECT_TRUE(SameRotation(q, composed, 1e-3f));
    // Roll first, so it does not move Forward; pitch then yaw do.
    EXPECT_TRUE(VecNear(Euler(90.0f, 90.0f, 0.0f) * V::Forward, V::Down));
    // Roll lifts Right to Up, which yaw leaves alone. On the next line pitch carries that same Up
    // on to Forward. With roll applied last, both results would differ.
    EXPECT_TRUE(VecNear(Euler(0.0f, 90.0f, 90.0f) * V::Right, V::Up));
    EXPECT_TRUE(VecNear(Euler(90.0f, 0.0f, 90.0f) * V::Right, V::Forward));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    // Angles are read back in the range from 0 up to but not including 360, so -30 returns as 330
    // and 370 as 10. With pitch at 90, yaw 30 and roll 20 merge into 30 - 20 = 10, and at -90 into
    // 30 + 20 = 50.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, -45.0f, -60.0f}, {330.0f, 315.0f, 300.0f}},
        {{10.0f, 370.0f, 0.0f}, {10.0f, 10.0f, 0.0f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        {{89.0f, 20.0f, 5.0f}, {89.0f, 20.0f, 5.0f}},
        // Pitch past the vertical reads back as the equivalent pitch under 90.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
        // Straight down or up: roll folds into yaw (yaw - roll down, yaw + roll up).
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Euler" + test::Text(c.in));
        const Vec3 angles = EulerAngles(Euler(c.in));
        // The tolerance is wide because near a vertical pitch a tiny rounding error in the
        // quaternion becomes a much larger error in the angle.
        EXPECT_TRUE(VecNear(angles, c.expected, 0.05f));
        // Different triples can describe one rotation, so the rebuilt rotation is compared as well
        // as the numbers.
        EXPECT_TRUE(SameRotation(Euler(angles), Euler(c.in), 0.05f));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // The upper bound is strict: a tiny negative angle plus 360 can round to exactly 360
            // in float and must not be returned that way.
            EXPECT_LT(angles[i], 360.0f);
        }
    }
}

TEST(QuaternionTest, EulerAnglesRebuildArbitraryRotations) {
    // The steps of 37, 41 and 43 degrees give 10 * 9 * 9 = 810 uneven combinations, including
    // pitches beyond 90. ASSERT ends the test at the first failure instead of printing hundreds.
    for (float x = -180.0f; x <= 180.0f; x += 37.0f) {
        for (float y = -180.0f; y <= 180.0f; y += 41.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 43.0f) {
                const Quat q = Euler(x, y, z);
                ASSERT_TRUE(SameRotation(Euler(EulerAngles(q)), q, 0.05f))
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(QuaternionTest, LookRotation) {
    struct Case {
        Vec3 forward, up;
        Quat expected;
    };
    // The length of forward does not matter, as Back * 3 shows. Looking along (0, 1, 1) is a climb
    // of 45 degrees, which is a pitch of -45 because positive pitch looks down. With Right as up,
    // a roll of -90 carries Up onto Right. A zero forward gives no direction to look in and yields
    // the identity.
    const Case cases[] = {
        {V::Forward, V::Up, Identity},
        {V::Right, V::Up, Euler(0.0f, 90.0f, 0.0f)},
        {V::Back * 3.0f, V::Up, Euler(0.0f, 180.0f, 0.0f)},
        {{0.0f, 1.0f, 1.0f}, V::Up, Euler(-45.0f, 0.0f, 0.0f)},
        {V::Forward, V::Right, Euler(0.0f, 0.0f, -90.0f)},
        // An up that is not perpendicular only picks the roll.
        {V::Forward, {0.0f, 1.0f, 5.0f}, Identity},
        // Up parallel to forward: the shortest turn from Forward.
        {V::Down, V::Up, Euler(90.0f, 0.0f, 0.0f)},
        {V::Up, V::Up * 2.0f, Euler(-90.0f, 0.0f, 0.0f)},
        {V::Right, V::Left, Euler(0.0f, 90.0f, 0.0f)},
        {V::Zero, V::Up, Identity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("forward " + test::Text(c.forward) + " up " + test::Text(c.up));
        EXPECT_TRUE(SameRotation(LookRotation(c.forward, c.up), c.expected));
    }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpUpright) {
    const Vec3 dir = V::Normalized(Vec3(1.0f, -2.0f, 3.0f));
    const Quat q = LookRotation(dir);
    EXPECT_TRUE(VecNear(q * V::Forward, dir));
    EXPECT_NEAR((q * V::Right).y, 0.0f, 1e-6f);  // no roll
    // An upside-down result would also keep Right level, so the sign of Up has to be checked
    // separately.
    EXPECT_GT((q * V::Up).y, 0.0f);
}

TEST(QuaternionTest, FromToRotation) {
    struct Case {
        Vec3 from, to;
    };
    // For opposite vectors the cross product is zero and any perpendicular axis gives a valid half
    // turn. The checks therefore look at where the vector ends up, not at the axis.
    const Case cases[] = {
        {V::Forward, V::Right},
        {V::Up, {1.0f, 1.0f, 1.0f}},
        {V::Forward, V::Forward * 2.0f},
        {V::Forward, V::Back},  // opposite
        {V::Up, V::Down},
        {{1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, -3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Text(c.from) + " to " + test::Text(c.to));
        const Quat q = FromToRotation(c.from, c.to);
        EXPECT_TRUE(VecNear(q * V::Normalized(c.from), V::Normalized(c.to)));
        // The turn must be no larger than the angle between the vectors, which rules out an extra
        // twist about the target direction.
        EXPECT_NEAR(Angle(Identity, q), V::Angle(c.from, c.to), 1e-2f);
    }
    // A zero vector has no direction to turn from, so the result is no rotation.
    EXPECT_TRUE(SameRotation(FromToRotation(V::Zero, V::Up), Identity));
    EXPECT_TRUE(SameRotation(FromToRotation(V::Forward, V::Right), Euler(0.0f, 90.0f, 0.0f)));
}

TEST(QuaternionTest, AngleBetweenRotations) {
    struct Case {
        Quat a, b;
        float expected;
    };
    const Quat yaw90 = Euler(0.0f, 90.0f, 0.0f);
    // The angle lies between 0 and 180, so a yaw of 270 counts as 90 the other way, and rolls of
    // 10 and 350 are 20 apart. The negated row flips all four components and must still measure 0.
    const Case cases[] = {
        {Identity, yaw90, 90.0f},
        {Identity, Euler(0.0f, 270.0f, 0.0f), 90.0f},
        {Euler(0.0f, 0.0f, 10.0f), Euler(0.0f, 0.0f, 350.0f), 20.0f},
        {yaw90, Quat(-yaw90.w, -yaw90.x, -yaw90.y, -yaw90.z), 0.0f},  // same rotation
        {Identity, Euler(0.0f, 180.0f, 0.0f), 180.0f},
        {Identity, AngleAxis(0.001f, V::Up), 0.001f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Text(c.a) + " vs " + test::Text(c.b));
        EXPECT_NEAR(Angle(c.a, c.b), c.expected, 1e-3f);
    }
}

TEST(QuaternionTest, InterpolationTakesTheShortArc) {
    const Quat yaw90 = Euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Slerp(Identity, yaw90, 0.5f), Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Slerp(Identity, yaw90, 0.25f), Euler(0.0f, 22.5f, 0.0f)));
    // Slerp clamps t to 1 and stops at the target, whereas the unclamped form carries on at the
    // same rate: twice 90 degrees is 180.
    EXPECT_TRUE(SameRotation(Slerp(Identity, yaw90, 2.0f), yaw90));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(Identity, yaw90, 2.0f), Euler(0.0f, 180.0f, 0.0f)));
    // The short arc from 10 to 350 crosses 0 and is 20 degrees long, so halfway is the identity.
    // Going the long way would end at 180.
    EXPECT_TRUE(SameRotation(Slerp(Euler(0.0f, 10.0f, 0.0f), Euler(0.0f, 350.0f, 0.0f), 0.5f),
                             Identity));
    // The same rotation with opposite signs has a negative dot product with the identity. Without
    // flipping one side first, the blend would go the long way round.
    const Quat negated(-yaw90.w, -yaw90.x, -yaw90.y, -yaw90.z);
    EXPECT_TRUE(SameRotation(Slerp(Identity, negated, 0.5f), Euler(0.0f, 45.0f, 0.0f)));

    const Quat mid = Lerp(Identity, negated, 0.5f);
    EXPECT_TRUE(SameRotation(mid, Euler(0.0f, 45.0f, 0.0f)));
    // Blending components shortens the result: halfway between these two, the length is cos(22.5
    // degrees), about 0.92. The blend has to be normalised to remain a pure rotation.
    EXPECT_NEAR(Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(Lerp(Identity, yaw90, -1.0f), Identity));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quat target = Euler(0.0f, 90.0f, 0.0f);
    EXPECT_TRUE(SameRotation(RotateTowards(Identity, target, 30.0f), Euler(0.0f, 30.0f, 0.0f)));
    // A step larger than the remaining angle returns the target itself, so the comparison can be
    // exact. The same holds when there is no angle left to cover.
    EXPECT_EQ(RotateTowards(Identity, target, 100.0f), target);
    EXPECT_EQ(RotateTowards(target, target, 5.0f), target);
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst) {
    const Quat yaw = Euler(0.0f, 90.0f, 0.0f);
    const Quat pitch = Euler(90.0f, 0.0f, 0.0f);
    // Pitch takes Forward to Down, which lies on the yaw axis and stays put. In the other order
    // yaw takes Forward to Right, which lies on the pitch axis.
    EXPECT_TRUE(VecNear((yaw * pitch) * V::Forward, V::Down));   // pitch, then yaw
    EXPECT_TRUE(VecNear((pitch * yaw) * V::Forward, V::Right));  // yaw, then pitch
    EXPECT_TRUE(VecNear(Rotate(yaw, V::Forward), yaw * V::Forward));
}

TEST(QuaternionTest, InverseAndAngleAxis) {
    const Quat q = Euler(20.0f, 75.0f, -40.0f);
    EXPECT_TRUE(SameRotation(q * Inverse(q), Identity));
    EXPECT_TRUE(VecNear(Inverse(Euler(0.0f, 90.0f, 0.0f)) * V::Right, V::Forward));

    // The axis may have any length, and a zero axis defines no turn and gives the identity.
    EXPECT_TRUE(SameRotation(AngleAxis(90.0f, V::Up * 5.0f), Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_EQ(AngleAxis(45.0f, V::Zero), Identity);

    float degrees = 0.0f;
    Vec3 axis;
    ToAngleAxis(AngleAxis(60.0f, Vec3(1.0f, 1.0f, 0.0f)), degrees, axis);
    EXPECT_NEAR(degrees, 60.0f, 1e-3f);
    EXPECT_TRUE(VecNear(axis, V::Normalized(Vec3(1.0f, 1.0f, 0.0f))));
    // The identity has no axis of its own, so Right is reported with an angle of 0 and the caller
    // still gets a unit vector.
    ToAngleAxis(Identity, degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis, V::Right);
}

TEST(QuaternionTest, NormalizeSurvivesZero) {
    // A zero quaternion has no length to divide by. Both functions fall back to the identity,
    // where a plain division would spread NaN into whatever uses the result.
    EXPECT_EQ(Normalize(Quat(0.0f, 0.0f, 0.0f, 0.0f)), Identity);
    EXPECT_EQ(Inverse(Quat(0.0f, 0.0f, 0.0f, 0.0f)), Identity);
    const Quat n = Normalize(Quat(2.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(n, Identity);
}

}  // namespace
}  // namespace engine
