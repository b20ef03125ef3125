/*
 * Checks the vector helpers against results worked out by hand, mostly for three components and in
 * places for two. The axis constants are pinned by cross products here and then serve as inputs
 * and expected values in other tests. Results that must come out exact, such as a clamped Lerp or
 * the answer for a zero vector, are compared with EXPECT_EQ, while rounded ones get a tolerance.
 * The SmoothDamp tests also pass a velocity by reference, which carries the motion from one call
 * to the next.
 */
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace engine {
namespace {

using namespace Vector;
using test::VecNear;

TEST(VectorTest, AxesAreLeftHandedWithOrdinaryCross) {
    EXPECT_EQ(Cross(Right, Up), Forward);
    EXPECT_EQ(Cross(Up, Forward), Right);
    EXPECT_EQ(Cross(Forward, Right), Up);
    EXPECT_EQ(Cross(Up, Right), Back);
    // Negating a zero component gives -0.0, which still compares equal to 0.0, so exact comparison
    // works.
    EXPECT_EQ(-Forward, Back);
    EXPECT_EQ(-Up, Down);
    EXPECT_EQ(-Right, Left);
}

TEST(VectorTest, NormalizedIsZeroSafe) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {{0.0f, -2.0f, 0.0f}, Down},
        {Zero, Zero},
        {{9e-6f, 0.0f, 0.0f}, Zero},   // shorter than 1e-5
        {{2e-5f, 0.0f, 0.0f}, Right},  // just long enough
    };
    for (const auto& c : cases) {
        // The rows share one assertion, so this trace is what tells which input failed.
        SCOPED_TRACE(test::Text(c.in));
        EXPECT_TRUE(VecNear(Normalized(c.in), c.expected));
    }
    EXPECT_EQ(Normalized(Vec2(0.0f)), Vec2(0.0f));
}

TEST(VectorTest, MagnitudeAndDistance) {
    EXPECT_FLOAT_EQ(Magnitude(Vec3(3.0f, 4.0f, 12.0f)), 13.0f);
    EXPECT_FLOAT_EQ(SqrMagnitude(Vec3(3.0f, 4.0f, 12.0f)), 169.0f);
    EXPECT_FLOAT_EQ(Distance(Vec3(1.0f, 1.0f, 1.0f), Vec3(4.0f, 5.0f, 1.0f)), 5.0f);
    EXPECT_FLOAT_EQ(Magnitude(Vec2(6.0f, 8.0f)), 10.0f);
}

TEST(VectorTest, AngleIsUnsignedDegrees) {
    struct Case {
        Vec3 from, to;
        float expected;
    };
    // In the 1e-4 row the cosine is about 1 - 5e-9, which rounds to 1 in float, so an arccosine of
    // the dot product would give 0 and miss the tolerance.
    const Case cases[] = {
        {Forward, Right, 90.0f},
        {Forward, Back, 180.0f},
        {Forward, Forward * 5.0f, 0.0f},
        {Forward, {1.0f, 0.0f, 1.0f}, 45.0f},
        {Up, {0.0f, 1.0f, 1e-4f}, 0.0057296f},  // small angles stay accurate
        {Zero, Forward, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Text(c.from) + " to " + test::Text(c.to));
        EXPECT_NEAR(Angle(c.from, c.to), c.expected, 1e-4f);
    }
    EXPECT_NEAR(Angle(Vec2(1.0f, 0.0f), Vec2(-1.0f, 1.0f)), 135.0f, 1e-4f);
}

TEST(VectorTest, SignedAngleFollowsPositiveRotationAboutTheAxis) {
    struct Case {
        Vec3 from, to, axis;
        float expected;
    };
    // Cross(Forward, Right) is Up, so that turn is +90 about Up and -90 about Down.
    const Case cases[] = {
        {Forward, Right, Up, 90.0f},    // positive yaw turns Forward toward Right
        {Forward, Left, Up, -90.0f},
        {Forward, Right, Down, -90.0f},
        {Forward, Down, Right, 90.0f},  // positive pitch turns Forward toward Down
        {Right, Up, Forward, 90.0f},    // positive roll turns Right toward Up
        {Forward, Forward, Up, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Text(c.from) + " to " + test::Text(c.to) + " about " +
                     test::Text(c.axis));
        EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
    }
    EXPECT_NEAR(SignedAngle(Vec2(1.0f, 0.0f), Vec2(0.0f, 1.0f)), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vec2(1.0f, 0.0f), Vec2(0.0f, -1.0f)), -90.0f, 1e-4f);
}

TEST(VectorTest, ProjectionsSplitAVector) {
    const Vec3 v{2.0f, 3.0f, 4.0f};
    // Dot 30 over squared length 100 is 0.3, and 0.3 * 10 = 3, so the length of the second vector
    // cancels out.
    EXPECT_TRUE(VecNear(Project(v, Up * 10.0f), {0.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(VecNear(ProjectOnPlane(v, Up), {2.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(VecNear(Project(v, {1.0f, 1.0f, 0.0f}), {2.5f, 2.5f, 0.0f}));
    // With no direction to project on, the whole vector counts as the in-plane part, and the two
    // parts still add up to v.
    EXPECT_EQ(Project(v, Zero), Zero);
    EXPECT_EQ(ProjectOnPlane(v, Zero), v);
}

TEST(VectorTest, ReflectMirrorsAcrossTheNormal) {
    EXPECT_TRUE(VecNear(Reflect(Vec3(1.0f, -1.0f, 0.0f), Up), {1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(VecNear(Reflect(Forward, Back), Back));
    EXPECT_TRUE(VecNear(Reflect(Right, Up), Right));
}

TEST(VectorTest, MoveTowardsAndClampMagnitude) {
    EXPECT_TRUE(VecNear(MoveTowards(Zero, Vec3(10.0f, 0.0f, 0.0f), 3.0f), {3.0f, 0.0f, 0.0f}));
    // The target is 1.41 away, less than the step of 3, so the result is the target itself.
    EXPECT_EQ(MoveTowards(Zero, Vec3(1.0f, 1.0f, 0.0f), 3.0f), Vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(MoveTowards(One, One, 0.0f), One);

    EXPECT_TRUE(VecNear(ClampMagnitude(Vec3(0.0f, 6.0f, 8.0f), 5.0f), {0.0f, 3.0f, 4.0f}));
    EXPECT_EQ(ClampMagnitude(Vec3(0.0f, 0.6f, 0.8f), 5.0f), Vec3(0.0f, 0.6f, 0.8f));
    EXPECT_EQ(ClampMagnitude(One, -1.0f), Zero);
}

TEST(VectorTest, ComponentWiseHelpers) {
    const Vec3 a{1.0f, -2.0f, 3.0f};
    const Vec3 b{-1.0f, 4.0f, 2.0f};
    EXPECT_EQ(Scale(a, b), Vec3(-1.0f, -8.0f, 6.0f));
    EXPECT_EQ(Min(a, b), Vec3(-1.0f, -2.0f, 2.0f));
    EXPECT_EQ(Max(a, b), Vec3(1.0f, 4.0f, 3.0f));
    EXPECT_EQ(Lerp(a, b, 0.5f), Vec3(0.0f, 1.0f, 2.5f));
    EXPECT_EQ(Lerp(a, b, 3.0f), b);
    // a + (b - a) * 2 runs past b: x goes 1, -1, -3.
    EXPECT_EQ(LerpUnclamped(a, b, 2.0f), Vec3(-3.0f, 10.0f, 1.0f));
}

TEST(VectorTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        Vec3 current, target;
        float smoothTime, dt;
    };
    // The third row steps ten times its smooth time at once, and the fourth has a smooth time of
    // zero, which must not divide by zero.
    const Case cases[] = {
        {Zero, {10.0f, 0.0f, 0.0f}, 0.3f, 1.0f / 60.0f},
        {{5.0f, 5.0f, 5.0f}, {-5.0f, 2.0f, 0.0f}, 0.2f, 1.0f / 30.0f},
        {Zero, {0.0f, 0.0f, 3.0f}, 0.01f, 0.1f},
        {Zero, {1.0f, 2.0f, 3.0f}, 0.0f, 1.0f / 60.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Text(c.current) + " -> " + test::Text(c.target));
        const Vec3 direction = c.target - c.current;
        Vec3 value = c.current;
        Vec3 velocity = Zero;
        for (int step = 0; step < 2000; ++step) {
            value = SmoothDamp(value, c.target, velocity, c.smoothTime, c.dt);
            // A positive dot product means the value has crossed the plane through the target,
            // perpendicular to the starting direction. A NaN fails this comparison too.
            ASSERT_LE(Dot(value - c.target, direction), 0.0f) << "overshot at step " << step;
        }
        EXPECT_TRUE(VecNear(value, c.target, 1e-3f));
    }
}

TEST(VectorTest, SmoothDampStopsOnTheTargetWhenArrivingFast) {
    Vec3 velocity{0.0f, 0.0f, 200.0f};
    // At 200 per second a 0.1 step would cover about 20, twice the distance.
    EXPECT_EQ(SmoothDamp(Zero, Vec3(0.0f, 0.0f, 10.0f), velocity, 0.3f, 0.1f),
              Vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(velocity, Zero);
    // A sideways velocity that carries the result past the target's plane
    // also counts as passing it.
    velocity = Vec3(0.0f, 50.0f, 200.0f);
    EXPECT_EQ(SmoothDamp(Zero, Vec3(0.0f, 0.0f, 10.0f), velocity, 0.3f, 0.1f),
              Vec3(0.0f, 0.0f, 10.0f));
}

TEST(VectorTest, SmoothDampMaxSpeedLimitsThePullByLength) {
    Vec3 velocity = Zero;
    const Vec3 out = SmoothDamp(Zero, Vec3(0.0f, 0.0f, 100.0f), velocity, 0.5f, 2.0f, 0.1f);
    // As if the target were only maxSpeed * smoothTime = 1 away.
    Vec3 reference = Zero;
    EXPECT_TRUE(VecNear(out, SmoothDamp(Zero, Forward, reference, 0.5f, 0.1f)));
    EXPECT_TRUE(VecNear(velocity, reference));
}

TEST(VectorTest, SmoothDampFirstStepMatchesTheScalarLaw) {
    Vec3 velocity = Zero;
    // An exact critically damped spring would reach 10 - 12 * exp(-0.2) = 0.1752. The expected
    // 0.1726 therefore pins the approximation of the exponential as well.
    const Vec3 out = SmoothDamp(Zero, Vec3(10.0f, 0.0f, 0.0f), velocity, 1.0f, 0.1f);
    EXPECT_NEAR(out.x, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity.x, 3.2757886f, 1e-5f);
    EXPECT_EQ(out.y, 0.0f);
}

}  // namespace
}  // namespace engine
