/*
 * Pins down the camera's math helpers: angle conversion, roll removal, spring damping, range
 * helpers and plane intersection. The damping law gets the closest look. A table fixes single
 * steps to hand-computed numbers, a sweep over frame times and smooth times checks that the value
 * approaches its target without passing it, and the angle and vector forms are then held to the
 * same behaviour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Scalar.h"
#include "game/camera/Math.h"

using engine::Vec3;
using namespace game;

namespace {

// Passed as maxSpeed, it leaves the pull toward the target unlimited.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(CameraMath, SphericalRoundTripForNonVerticalDirections) {
    const Vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0.3f, 0.8f, -0.52f}, {-0.6f, -0.7f, 0.39f}};
    for (Vec3 d : dirs) {
        // The angles carry no length, so only a unit vector can come back unchanged.
        d = engine::Vector::Normalized(d);
        float yaw = 0, elevation = 0;
        Math::ToSpherical(d, yaw, elevation);
        Vec3 back;
        Math::ToCartesian(yaw, elevation, back);
        EXPECT_NEAR(back.x, d.x, 1e-5f);
        EXPECT_NEAR(back.y, d.y, 1e-5f);
        EXPECT_NEAR(back.z, d.z, 1e-5f);
    }
}

TEST(CameraMath, SphericalAnglesOfAxes) {
    float yaw = 0, elevation = 0;
    // Yaw is zero along +z and grows toward +x; elevation is the angle above the horizontal plane.
    // The input need not be unit length, as {0, 2, 2} shows.
    Math::ToSpherical({1, 0, 0}, yaw, elevation);
    EXPECT_NEAR(yaw, engine::Scalar::Pi / 2, 1e-6f);
    EXPECT_NEAR(elevation, 0, 1e-6f);
    Math::ToSpherical({0, 2, 2}, yaw, elevation);
    EXPECT_NEAR(yaw, 0, 1e-6f);
    EXPECT_NEAR(elevation, engine::Scalar::Pi / 4, 1e-6f);
}

TEST(CameraMath, VectorXZFlattensAndNormalises) {
    const Vec3 flat = Math::VectorXZ({3, 7, 4});
    EXPECT_NEAR(flat.x, 0.6f, 1e-6f);
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_NEAR(flat.z, 0.8f, 1e-6f);
    // Without a usable horizontal part the result is the zero vector. That covers tiny remainders
    // too: a horizontal length of about 0.000007 is not scaled up to a unit direction.
    EXPECT_EQ(Math::VectorXZ({0, 5, 0}), Vec3(0.0f));
    EXPECT_EQ(Math::VectorXZ({0.000005f, 1, 0.000005f}), Vec3(0.0f));
}

TEST(CameraMath, CorrectRotationUpRemovesRoll) {
    using namespace engine;
    Quat q = Quaternion::Euler(20, 35, 40);
    // Forward is taken before the correction, since the call changes q in place and must leave the
    // viewing direction as it was.
    const Vec3 forward = q * Vector::Forward;
    Math::CorrectRotationUp(q);
    const Vec3 f = q * Vector::Forward;
    EXPECT_NEAR(Vector::Distance(f, forward), 0.0f, 1e-5f);
    EXPECT_NEAR((q * Vector::Right).y, 0.0f, 1e-5f);  // no roll: right stays horizontal
    EXPECT_GT((q * Vector::Up).y, 0.0f);
}

// Hand-computed steps of the spring: omega = 2 / s, x = omega dt,
// e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
struct DampCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    float current, target, velocity, smoothTime, maxSpeed, dt;
    float out, velocityOut;
};

class SmoothDampLaw : public testing::TestWithParam<DampCase> {};

TEST_P(SmoothDampLaw, MatchesHandComputedStep) {
    const DampCase& c = GetParam();
    // SmoothDamp reads the old velocity from v and writes the new one back, so the constant case
    // needs a local copy.
    float v = c.velocity;
    const float out = Math::SmoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
    EXPECT_NEAR(out, c.out, 1e-4f);
    EXPECT_NEAR(v, c.velocityOut, 1e-4f);
}

// First step: omega = 2, x = 0.2, e = 0.818947, so out = 10 - (10 + 2) * e = 0.172634 and velocity
// = 2 * 2 * e = 3.275789. The second case starts from those results. A maxSpeed of 2 over 1 s cuts
// the distance of 10 to 2, hence a fifth of the first step. The zero smooth time numbers fit a
// value of 0.0001. The overshoot case would land near 18, so it snaps to 10 and drops its
// velocity.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothDampLaw,
    testing::Values(DampCase{"FirstStepFromRest", 0, 10, 0, 1, kInf, 0.1f, 0.172634f, 3.275789f},
                    DampCase{"SecondStepCarriesVelocity", 0.172634f, 10, 3.275789f, 1, kInf, 0.1f, 0.610558f,
                             5.365396f},
                    DampCase{"MaxSpeedLimitsThePull", 0, 10, 0, 1, 2, 0.1f, 0.034527f, 0.655158f},
                    DampCase{"Downwards", 10, 0, 0, 0.5f, kInf, 0.02f, 9.970529f, -2.954231f},
                    DampCase{"ZeroSmoothTimeActsAsTiny", 0, 10, 0, 0, kInf, 1 / 60.f, 9.999618f, 7.612634f},
                    DampCase{"OvershootSnapsToTargetAndStops", 9.9f, 10, 100, 1, kInf, 0.1f, 10, 0},
                    DampCase{"AtTargetStaysThere", 4, 4, 0, 0.3f, kInf, 0.02f, 4, 0}),
    [](const testing::TestParamInfo<DampCase>& i) { return std::string(i.param.name); });

TEST(CameraMath, SmoothDampNeverOvershootsAtAnyFrameRate) {
    for (float dt : {0.001f, 1 / 120.f, 1 / 30.f, 0.1f, 0.5f, 2.0f}) {
        for (float smoothTime : {0.0f, 0.05f, 0.3f, 1.0f}) {
            // Velocity starts at zero for every pair and is carried through all its steps;
            // resetting it inside the loop would test a different motion.
            float value = -3, v = 0, previous = value;
            const int steps = int(20.0f / dt);  // 20 s of frames
            for (int i = 0; i < steps; ++i) {
                value = Math::SmoothDamp(value, 5, v, smoothTime, kInf, dt);
                ASSERT_LE(value, 5.0f) << "dt " << dt << " smooth " << smoothTime;
                ASSERT_GE(value, previous);
                previous = value;
            }
            EXPECT_NEAR(value, 5.0f, 1e-3f) << "dt " << dt << " smooth " << smoothTime;
        }
    }
}

TEST(CameraMath, SmoothDampAngleTakesTheShortWayRound) {
    float va = 0, vf = 0;
    // The difference of -340 degrees is taken as +20, so the step equals a plain one toward 370.
    // The result is compared on that same scale, above 350.
    const float angle = Math::SmoothDampAngle(350, 10, va, 0.5f, kInf, 0.1f);
    const float plain = Math::SmoothDamp(350, 370, vf, 0.5f, kInf, 0.1f);
    EXPECT_FLOAT_EQ(angle, plain);
    EXPECT_GT(angle, 350.0f);
    EXPECT_FLOAT_EQ(va, vf);
}

TEST(CameraMath, VectorSmoothDampStopsOnTargetWhenItWouldPass) {
    // At this speed one step of 0.1 s would carry z well past 10. The whole velocity must be
    // cleared as well, or the next step would leave the target again.
    Vec3 v(0, 0, 100);
    const Vec3 out = Math::SmoothDamp(Vec3(0, 0, 9.9f), Vec3(0, 0, 10), v, 1, kInf, 0.1f);
    EXPECT_EQ(out, Vec3(0, 0, 10));
    EXPECT_EQ(v, Vec3(0.0f));
}

TEST(CameraMath, RangeHelpers) {
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(15, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(25, 10, 20), 1.0f);
    // An empty range yields 1, even for a value below it, instead of dividing by zero.
    EXPECT_FLOAT_EQ(Math::NormalizeValueInRange(3, 5, 5), 1.0f);
    EXPECT_FLOAT_EQ(Math::DeNormalizeValueInRange(1.5f, 10, 20), 20.0f);
    EXPECT_FLOAT_EQ(Math::DeNormalizeValueInRange(0.25f, 10, 20), 12.5f);
    EXPECT_TRUE(Math::IsInRange(10, 10, 20));
    EXPECT_FALSE(Math::IsInRange(20.001f, 10, 20));
    EXPECT_FLOAT_EQ(Math::ExpN(2, 3), 8.0f);
    // The target comes first and the current value second: 0.9 is within 0.5 of 1 and arrives,
    // while 0 moves only to -0.5 on its way to -1.
    EXPECT_FLOAT_EQ(Math::ConvergeToValue(1, 0.9f, 0.5f, 1), 1.0f);
    EXPECT_FLOAT_EQ(Math::ConvergeToValue(-1, 0, 0.5f, 1), -0.5f);
    float a = 4.0f;
    // Wraps in place by one full turn, so 4 becomes about -2.283.
    Math::ToPIRange(a);
    EXPECT_NEAR(a, 4.0f - 2 * engine::Scalar::Pi, 1e-6f);
    a = -4.0f;
    Math::ToPIRange(a);
    EXPECT_NEAR(a, -4.0f + 2 * engine::Scalar::Pi, 1e-6f);
}

TEST(CameraMath, ThreePlanesMeetInOnePoint) {
    // Each plane is given by a normal and a point on it, so each one fixes a single coordinate of
    // the meeting point.
    const engine::Plane x({1, 0, 0}, Vec3(2, 0, 0)), y({0, 1, 0}, Vec3(0, -3, 0)), z({0, 0, 1}, Vec3(0, 0, 5));
    const Vec3 p = Math::Intersection3Planes(x, y, z);
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.y, -3, 1e-5f);
    EXPECT_NEAR(p.z, 5, 1e-5f);
}

}  // namespace
