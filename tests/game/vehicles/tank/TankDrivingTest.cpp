/*
 * Checks the tank's driving formulas as plain functions: numbers go in, a torque, steer, engine or
 * sound value comes out, and no scene is built. The larger tests run tables of cases through one
 * call, each row labelled so that a failure names its case. Many rows sit on either side of a
 * threshold, so they pin which side the boundary value itself belongs to.
 */
#include <gtest/gtest.h>

#include "game/vehicles/tank/TankDriving.h"

using namespace game::tank;

namespace {

TEST(TankDrivingTest, EachWheelsMotorTorqueByThrottleSteeringAndGear) {
    struct Case {
        const char* what;
        TrackInputs in;
        // 1 for a wheel of the left row and -1 for the right one, so the same steering drives the
        // rows against each other.
        float direction;
        bool grounded;
        float rpm, speed, expected;
    } cases[] = {
        {"full throttle", {1.f, 0.f, false}, 1.f, true, 100.f, 10.f, 250.f},
        {"turning right drives the left row forward", {0.f, 1.f, false}, 1.f, true, 0.f, 0.f, 250.f},
        {"and the right row back", {0.f, 1.f, false}, -1.f, true, 0.f, 0.f, -250.f},
        {"throttle and steering saturate", {1.f, 1.f, false}, 1.f, true, 0.f, 0.f, 250.f},
        {"the inner row stops turning", {1.f, 1.f, false}, -1.f, true, 0.f, 0.f, 0.f},
        {"a pulled-back throttle does not drive forward", {-1.f, 0.f, false}, 1.f, true, 0.f, 0.f, 0.f},
        {"a wheel in the air", {1.f, 0.f, false}, 1.f, false, 0.f, 0.f, 0.f},
        {"a wheel at 1000 rpm", {1.f, 0.f, false}, 1.f, true, -1000.f, 0.f, 0.f},
        {"reverse below 30", {-0.5f, 0.f, true}, 1.f, false, 0.f, 29.f, -125.f},
        {"reverse from 30 on", {-1.f, 0.f, true}, 1.f, true, 0.f, 30.f, 0.f},
    };
    // Peak torque is 250 here. Half throttle in reverse gives -0.5 × 250 = -125, even with the
    // wheel off the ground, while a forward wheel in the air gets nothing.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MotorTorque(c.in, c.direction, c.grounded, c.rpm, c.speed, 250.f, 1.f), c.expected) << c.what;
    EXPECT_FLOAT_EQ(MotorTorque({1.f, 0.f, false}, 1.f, true, 0.f, 0.f, 250.f, 0.5f), 125.f) << "the torque curve";
}

TEST(TankDrivingTest, BrakesHoldALetGoTankAndSlowOnePulledBackWhileRollingForward) {
    struct Case {
        const char* what;
        float motor, steer, speed, firstRpm, expected;
    } cases[] = {
        {"let go below 25 with the stick centred", 0.f, 0.f, 24.f, 0.f, 50.f},
        {"let go at 25 rolls freely", 0.f, 0.f, 25.f, 0.f, 0.f},
        {"let go while steering rolls freely", 0.f, 0.5f, 10.f, 0.f, 0.f},
        {"pulled back rolling forward faster than 50 rpm", -0.5f, 0.f, 40.f, 60.f, 125.f},
        {"pulled back at 50 rpm reverses instead", -0.5f, 0.f, 40.f, 50.f, 0.f},
        {"a touch back is no brake", -0.1f, 0.f, 40.f, 100.f, 0.f},
        {"throttle on", 0.5f, 0.f, 10.f, 100.f, 0.f},
    };
    // A tank let go is held by a fifth of the 250, which is 50. One pulled back brakes in
    // proportion to the stick: 0.5 × 250 = 125.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BrakeTorque(c.motor, c.steer, c.speed, c.firstRpm, 250.f), c.expected) << c.what;
    EXPECT_TRUE(Reversing(-0.2f, 49.f));
    EXPECT_FALSE(Reversing(-0.2f, 50.f));
    // Rolling backwards is not enough; the stick must be pulled back too.
    EXPECT_FALSE(Reversing(0.f, -100.f));
}

TEST(TankDrivingTest, RollingBackwardsWithoutTheReverseGearSteersTheOtherWayRound) {
    EXPECT_FLOAT_EQ(SteerWhileRolling(0.7f, -11.f, -11.f, false), -0.7f);
    EXPECT_FLOAT_EQ(SteerWhileRolling(0.7f, -11.f, -11.f, true), 0.7f) << "in reverse gear";
    // Both rows must turn backwards fast enough before the steering flips; -9 on one row already
    // prevents it.
    EXPECT_FLOAT_EQ(SteerWhileRolling(0.7f, -11.f, -9.f, false), 0.7f) << "one row still";
}

TEST(TankDrivingTest, TheEnginesSpeedPitchAndVolume) {
    EXPECT_FLOAT_EQ(EngineRpm(100.f, 100.f, 1000.f, 5000.f), 2000.f);
    // Rows turning against each other cancel out, which leaves the idle 1000.
    EXPECT_FLOAT_EQ(EngineRpm(-100.f, 100.f, 1000.f, 5000.f), 1000.f) << "turning on the spot";
    EXPECT_FLOAT_EQ(EngineRpm(1000.f, 1000.f, 1000.f, 5000.f), 5000.f);
    // At idle: (1000 - 1000 / 1.5) / 6000 + 0.35.
    EXPECT_NEAR(EnginePitchTarget(1000.f, 1000.f, 5000.f, 0.f, 0.f), (1000.f / 3.f / 6000.f + 0.35f) * 0.6f + 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(EnginePitchTarget(5000.f, 1000.f, 5000.f, 1.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(EngineVolumeShare(0.f, 0.f), 0.35f);
    EXPECT_FLOAT_EQ(EngineVolumeShare(1.f, 0.f), 0.85f);
}

}  // namespace
