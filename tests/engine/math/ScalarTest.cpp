/*
 * Checks the float helpers: angle wrapping, repeating ranges, rounding, interpolation, comparison
 * and the SmoothDamp spring. The simpler functions run through tables whose rows sit on the edges,
 * such as ties, empty ranges, half turns and NaN. SmoothDamp keeps its state in a velocity that
 * the caller owns and passes by reference, so its tests check the returned value and that velocity
 * together. The first of them fixes one step by hand, and the later ones cover long runs, fast
 * arrivals, speed limits and zero times.
 */
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using namespace Scalar;

struct BinaryCase {
    float a;
    float b;
    float expected;
};

TEST(ScalarTest, DeltaAngleTakesTheShortWayRound) {
    // The result lies above -180 and up to 180, so a half turn comes out as +180 whether it is
    // written as 180, -180 or 540. 1080 is three full turns and counts as 0, and 190 is shorter as
    // -170.
    const BinaryCase cases[] = {
        {1080.0f, 90.0f, 90.0f}, {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f}, {0.0f, 190.0f, -170.0f},
        {-720.0f, 45.0f, 45.0f}, {90.0f, 90.0f, 0.0f},    {0.0f, 540.0f, 180.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "DeltaAngle(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, 1e-4f);
    }
}

TEST(ScalarTest, RepeatWrapsIntoHalfOpenRange) {
    // A negative input wraps upwards, so -10 becomes 350, where std::fmod would keep the sign and
    // return -10.
    const BinaryCase cases[] = {
        {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f}, {360.0f, 360.0f, 0.0f},
        {0.0f, 360.0f, 0.0f},    {7.5f, 2.5f, 0.0f},        {-0.5f, 2.0f, 1.5f},
        // A tiny negative value would round up to exactly the length.
        {-1e-7f, 360.0f, 0.0f},
        // A non-positive length is bad input, not a crash or NaN.
        {5.0f, 0.0f, 0.0f},      {5.0f, -3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Repeat(" << c.a << ", " << c.b << ")");
        const float r = Repeat(c.a, c.b);
        EXPECT_NEAR(r, c.expected, 1e-5f);
        // The range check is skipped for lengths of zero or less, because no value can be at least
        // 0 and below such a length.
        if (c.b > 0.0f) {
            EXPECT_GE(r, 0.0f);
            EXPECT_LT(r, c.b);
        }
    }
}

TEST(ScalarTest, PingPongBouncesBetweenZeroAndLength) {
    // The pattern repeats after twice the length. With length 2, 5.5 wraps to 1.5 on the way up, 3
    // is on the way down and gives 4 - 3 = 1, and -3.5 wraps to 0.5.
    const BinaryCase cases[] = {
        {0.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f},  {2.0f, 2.0f, 2.0f},  {3.0f, 2.0f, 1.0f},
        {4.0f, 2.0f, 0.0f}, {5.5f, 2.0f, 1.5f},  {-1.0f, 2.0f, 1.0f}, {-3.5f, 2.0f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "PingPong(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(PingPong(c.a, c.b), c.expected, 1e-5f);
    }
}

TEST(ScalarTest, RoundingTiesGoToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Only exact halves follow the even rule: 2.5 goes to 2 and 3.5 to 4. Close neighbours such as
    // 0.49, 0.51 and -2.51 go to the nearest integer.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},    {3.5f, 4},   {-0.5f, 0},  {-1.5f, -2},
        {-2.5f, -2}, {0.49f, 0},  {0.51f, 1},   {2.4999f, 2}, {-2.51f, -3}, {7.0f, 7},
        {-0.0f, 0},  {1e9f, 1000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.value);
        EXPECT_EQ(RoundToInt(c.value), c.expected);
        // A negative zero result passes here, since -0.0f compares equal to 0.
        EXPECT_EQ(RoundHalfToEven(c.value), static_cast<float>(c.expected));
    }
}

TEST(ScalarTest, FloorAndCeil) {
    struct Case {
        float value;
        int floor;
        int ceil;
    };
    // Floor goes towards minus infinity, so -1.2 gives -2, where a plain cast to int would drop
    // the fraction and give -1.
    const Case cases[] = {
        {1.2f, 1, 2}, {-1.2f, -2, -1}, {3.0f, 3, 3}, {-0.0f, 0, 0}, {0.999f, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(FloorToInt(c.value), c.floor);
        EXPECT_EQ(CeilToInt(c.value), c.ceil);
    }
}

TEST(ScalarTest, IntConversionsSurviveBadValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Casting NaN or an out-of-range float to int is undefined in C++, so these cases need fixed
    // answers: NaN gives 0 and values too large either way stop at the limits of int.
    EXPECT_EQ(RoundToInt(nan), 0);
    EXPECT_EQ(FloorToInt(nan), 0);
    EXPECT_EQ(RoundToInt(Infinity), std::numeric_limits<int>::max());
    EXPECT_EQ(CeilToInt(-Infinity), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToInt(3e10f), std::numeric_limits<int>::max());
}

TEST(ScalarTest, InverseLerp) {
    struct Case {
        float a, b, value, expected;
    };
    // The range may run downwards: (2.5 - 10) / (0 - 10) = 0.75. Values outside the range are
    // clamped to 0 or 1.
    const Case cases[] = {
        {0.0f, 10.0f, 5.0f, 0.5f}, {10.0f, 0.0f, 2.5f, 0.75f}, {0.0f, 10.0f, -5.0f, 0.0f},
        {0.0f, 10.0f, 15.0f, 1.0f},
        // Empty range: 0 whatever the value, never a division by zero.
        {3.0f, 3.0f, 3.0f, 0.0f},  {3.0f, 3.0f, 100.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "InverseLerp(" << c.a << ", " << c.b << ", " << c.value
                                        << ")");
        EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.value), c.expected);
    }
}

TEST(ScalarTest, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
}

TEST(ScalarTest, AngleInterpolationUsesTheShortArc) {
    // The short way from 350 to 10 is +20, and half of it gives 360. The result is not wrapped
    // back to 0, so callers must accept angles outside 0 to 360.
    EXPECT_NEAR(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);

    EXPECT_NEAR(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // Within reach it lands on the target as given, not a wrapped copy.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(ScalarTest, MoveTowardsNeverPassesTarget) {
    // The step is given as a positive amount for either direction. With only 1 left to go, a step
    // of 3 lands on 10 and not on 12.
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(MoveTowards(10.0f, 10.0f, 3.0f), 10.0f);
}

TEST(ScalarTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero and therefore also counts as positive. There is no dead
    // zone either: -1e-30 is negative.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(2.0f), 1.0f);
    EXPECT_EQ(Sign(-1e-30f), -1.0f);
}

TEST(ScalarTest, ApproximatelyIsRelative) {
    // The allowed gap grows with the size of the values: 5e-7 passes at 1 and 0.5 passes at a
    // million, the same ratio. Next to zero there is hardly any slack, so 1e-30 is not accepted as
    // 0.
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
}

TEST(ScalarTest, Constants) {
    // This is the smallest positive float, not the gap between 1 and the next float.
    EXPECT_FLOAT_EQ(Epsilon, 1.401298e-45f);
    // EXPECT_FLOAT_EQ accepts neighbours up to four float steps away, which at this size includes
    // zero, so zero has to be ruled out separately.
    EXPECT_GT(Epsilon, 0.0f);
    EXPECT_TRUE(std::isinf(Infinity));
    EXPECT_FLOAT_EQ(180.0f * Deg2Rad, Pi);
    EXPECT_FLOAT_EQ(Pi * Rad2Deg, 180.0f);
}

TEST(ScalarTest, SmoothStepEasesBetweenEnds) {
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);  // 3t^2 - 2t^3 = 0.15625
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // A position past 1 is clamped, so the curve rests on its end value instead of following the
    // cubic back down.
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(ScalarTest, SmoothDampFirstStepMatchesTheSpringLaw) {
    // smoothTime 1, dt 0.1: omega 2, x 0.2, e = 1 / 1.22108 = 0.8189472;
    // change -10, temp -2, velocity 4e, output 10 - 12e.
    float velocity = 0.0f;
    // The five-argument form has no speed limit and ends with smooth time and time step.
    const float out = SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
    EXPECT_NEAR(out, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
}

TEST(ScalarTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float current, target, smoothTime, dt, maxSpeed;
    };
    // The rows cover both directions, a start below zero, a coarse step and a speed limit. The
    // limited row needs roughly 5 seconds for 100 units at 20 per second, well within 2000 steps
    // of 0.02.
    const Case cases[] = {
        {0.0f, 10.0f, 0.3f, 1.0f / 60.0f, Infinity},
        {10.0f, -5.0f, 0.3f, 1.0f / 60.0f, Infinity},
        {0.0f, 10.0f, 0.05f, 0.1f, Infinity},  // large step relative to smoothTime
        {0.0f, 100.0f, 0.5f, 0.02f, 20.0f},
        {-3.0f, 3.0f, 1.0f, 0.25f, Infinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " smooth "
                                        << c.smoothTime << " dt " << c.dt << " max " << c.maxSpeed);
        // Multiplying by the direction lets one comparison serve rising and falling runs: the
        // product is positive only once the value has passed the target.
        const float direction = Sign(c.target - c.current);
        float value = c.current;
        float velocity = 0.0f;
        for (int step = 0; step < 2000; ++step) {
            // In the six-argument form the speed limit comes before the time step, and swapping
            // the two would still compile. The velocity must carry over from step to step, so it
            // is declared outside this loop.
            value = SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.dt);
            ASSERT_LE((value - c.target) * direction, 0.0f) << "overshot at step " << step;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
        EXPECT_NEAR(velocity, 0.0f, 1e-2f);
    }
}

TEST(ScalarTest, SmoothDampStopsOnTheTargetWhenArrivingFast) {
    // Without the guard this step would land on 11.71 with velocity 57.
    float velocity = 200.0f;
    // The value stops exactly on the target and the velocity drops to 0, since a leftover velocity
    // would push the next step past it. The mirrored case below checks the same for a falling
    // value.
    EXPECT_EQ(SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = -200.0f;
    EXPECT_EQ(SmoothDamp(0.0f, -10.0f, velocity, 0.3f, 0.1f), -10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Slower arrivals are left to the spring: 100 units/s lands on 6.58.
    velocity = 100.0f;
    EXPECT_NEAR(SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 0.1f), 6.5805471f, 1e-4f);
    EXPECT_NEAR(velocity, 39.893617f, 1e-3f);
}

TEST(ScalarTest, SmoothDampWithZeroSmoothTimeArrivesInOneFrame) {
    // Floored at 0.0001 s: one 60 Hz frame lands within 2e-4 of the target
    // (5 - 1671.7 / 8757370 by the law) and never beyond it.
    float velocity = 0.0f;
    const float out = SmoothDamp(0.0f, 5.0f, velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_NEAR(out, 5.0f, 3e-4f);
    EXPECT_LE(out, 5.0f);
    // A smooth time of 0 used directly as a divisor would make the spring infinitely stiff and
    // could leave infinity or NaN in the velocity for later frames.
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(ScalarTest, SmoothDampMaxSpeedLimitsThePull) {
    float limited = 0.0f;
    float free = 0.0f;
    // The same step is taken with a speed limit of 1 and without one, each with its own velocity
    // so that neither call affects the other.
    const float a = SmoothDamp(0.0f, 100.0f, limited, 0.5f, 1.0f, 0.1f);
    const float b = SmoothDamp(0.0f, 100.0f, free, 0.5f, 0.1f);
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, b);
    // As if the target were only maxSpeed * smoothTime = 0.5 away.
    float reference = 0.0f;
    // The limit shortens the distance the spring pulls over, so a target 0.5 away must give the
    // same step as the limited call.
    EXPECT_FLOAT_EQ(a, SmoothDamp(0.0f, 0.5f, reference, 0.5f, 0.1f));
}

TEST(ScalarTest, SmoothDampWithZeroDeltaTimeStaysPut) {
    float velocity = 2.0f;
    // With no time passing, nothing may change. The velocity must survive as well, so that motion
    // resumes where it left off after a pause.
    EXPECT_FLOAT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 2.0f);
}

TEST(ScalarTest, SmoothDampAngleTurnsTheShortWay) {
    float velocity = 0.0f;
    // The target 10 is treated as 370, so the value climbs from 350 with a positive velocity. The
    // long way round would fall below 350.
    const float out = SmoothDampAngle(350.0f, 10.0f, velocity, 0.3f, 1.0f / 30.0f);
    EXPECT_GT(out, 350.0f);
    EXPECT_LT(out, 370.0f);
    EXPECT_GT(velocity, 0.0f);
}

}  // namespace
}  // namespace engine
