// The riding rules of the motorcycle and the bicycle, case by case.

#include <gtest/gtest.h>

#include "game/vehicles/rides/TwoWheelDriving.h"

namespace {

using namespace game;

TEST(TwoWheelDriving, AnImpactThrowsTheRiderOffFromItsLimitOrAnyImpactInTheAir) {
    struct Case {
        float impact, limit;
        bool grounded, thrown;
    };
    const Case cases[] = {{14.9f, MotorcycleThrowOffImpact, true, false}, {15.f, MotorcycleThrowOffImpact, true, true},
                          {-15.f, MotorcycleThrowOffImpact, true, true},  {0.5f, MotorcycleThrowOffImpact, false, true},
                          {14.7f, BicycleThrowOffImpact, true, false},    {14.8f, BicycleThrowOffImpact, true, true},
                          {0.f, BicycleThrowOffImpact, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.impact << " limit " << c.limit << " grounded " << c.grounded);
        EXPECT_EQ(ImpactThrowsRiderOff(c.impact, c.limit, c.grounded), c.thrown);
    }
}

TEST(TwoWheelDriving, ABackwardThrottleBrakesWhileRollingOnAndReversesSlowlyFromAStop) {
    const float brake = 2500.f;
    // Near rest both wheels hold lightly; forward throttle and reversing leave the brakes off.
    TwoWheelBrakes b = ThrottleBrakes(0.05f, false, brake);
    EXPECT_FLOAT_EQ(b.front, 100.f);
    EXPECT_FLOAT_EQ(b.rear, 100.f);
    EXPECT_FALSE(b.braking);
    b = ThrottleBrakes(0.8f, false, brake);
    EXPECT_FLOAT_EQ(b.front + b.rear, 0.f);
    b = ThrottleBrakes(-0.8f, true, brake);
    EXPECT_FLOAT_EQ(b.front + b.rear, 0.f);
    EXPECT_FALSE(b.braking);
    // Rolling forward, half a backward throttle: a fifth of its share on the front.
    b = ThrottleBrakes(-0.5f, false, brake);
    EXPECT_TRUE(b.braking);
    EXPECT_FLOAT_EQ(b.front, 250.f);
    EXPECT_FLOAT_EQ(b.rear, 1250.f);

    struct Case {
        float speed;
        bool reversing;
        float throttle, driveShare, reverseShare, torque;
    };
    // A motorcycle's (its gear share, a quarter in reverse) and a bicycle's (a fifth) rear
    // wheel at an engine torque of 1,000 and a top speed of 120.
    const Case cases[] = {{50.f, false, 1.f, 1.5f, 0.25f, 1500.f}, {50.f, false, -1.f, 1.5f, 0.25f, 0.f},
                          {121.f, false, 1.f, 1.5f, 0.25f, 0.f},   {-5.f, true, -1.f, 1.f, 0.25f, -250.f},
                          {-10.f, true, -1.f, 1.f, 0.25f, 0.f},    {-3.f, true, -0.5f, 1.f, 0.2f, -100.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " km/h, throttle " << c.throttle);
        EXPECT_FLOAT_EQ(RearMotorTorque(c.speed, 120.f, c.reversing, c.throttle, 1000.f, c.driveShare, c.reverseShare), c.torque);
    }
}

TEST(TwoWheelDriving, TheLeanStickPitchesHarderInTheAirAndOnlyPastItsDeadZone) {
    EXPECT_FLOAT_EQ(LeanTorque(0.5f, 0.5f, true, 2000.f, 5000.f), 0.f);
    EXPECT_FLOAT_EQ(LeanTorque(0.6f, 0.5f, true, 2000.f, 5000.f), 1200.f);
    EXPECT_FLOAT_EQ(LeanTorque(-1.f, 0.5f, false, 2000.f, 5000.f), -5000.f);
    EXPECT_FLOAT_EQ(LeanTorque(0.31f, 0.3f, true, 5000.f, 5000.f), 1550.f);
}

TEST(TwoWheelDriving, TheRollEasesTheShorterWayRoundIntoTheTurn) {
    // Full steering above the first gear's speed leans all the way; below it by the speed.
    EXPECT_FLOAT_EQ(MotorcycleTargetRoll(35.f, 1.f, 40.f, 30.f, 120.f), -35.f);
    EXPECT_FLOAT_EQ(MotorcycleTargetRoll(35.f, 1.f, 24.f, 30.f, 120.f), -7.f);
    EXPECT_NEAR(EaseRoll(350.f, 10.f, 4.f, 0.125f), 360.f, 1e-4f);
    EXPECT_NEAR(EaseRoll(10.f, -20.f, 4.f, 0.125f), -5.f, 1e-4f);
    EXPECT_NEAR(EaseRoll(5.f, 0.f, 4.f, 1.f), 0.f, 1e-4f);
}

// A top speed of nothing divides nothing: the bars turn in full, the roll stays up.
TEST(TwoWheelDriving, ATopSpeedOfNothingNeverDivides) {
    EXPECT_FLOAT_EQ(ShareOfTopSpeed(30.f, 0.f), 0.f);
    EXPECT_FLOAT_EQ(MotorcycleFrontSteer(40.f, 1.f, 30.f, 0.f), 40.f);
    EXPECT_FLOAT_EQ(MotorcycleSteerFraction(0.02f, 30.f, 0.f, false), 0.08f);
    EXPECT_FLOAT_EQ(MotorcycleTargetRoll(35.f, 1.f, 0.f, 0.f, 0.f), 0.f);
    // The steering eases slower at the top speed and five times faster back to the centre.
    EXPECT_FLOAT_EQ(MotorcycleSteerFraction(0.02f, 120.f, 120.f, false), 0.06f);
    EXPECT_FLOAT_EQ(MotorcycleSteerFraction(0.02f, 0.f, 120.f, true), 0.4f);
    EXPECT_FLOAT_EQ(MotorcycleSteerFraction(0.5f, 0.f, 120.f, true), 1.f);
}

TEST(TwoWheelDriving, LowStaminaStopsOnlyForwardPedalling) {
    EXPECT_FLOAT_EQ(PedallingOnStamina(1.f, 10.f), 0.f);
    EXPECT_FLOAT_EQ(PedallingOnStamina(1.f, 10.5f), 1.f);
    EXPECT_FLOAT_EQ(PedallingOnStamina(-1.f, 0.f), -1.f);
    EXPECT_FLOAT_EQ(PedallingOnStamina(0.f, 0.f), 0.f);
}

}  // namespace
