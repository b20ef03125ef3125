/*
 * Checks the arithmetic of driving on plain numbers, without a world or a car: when a throttle
 * brakes, when the engine may push, when gears shift and how the engine's pitch moves. The
 * functions keep no state of their own here. The gear, surge and pause timer live in a small box
 * whose members ShiftGears updates, and the pitch and its reduce flag are handed from one
 * NextEnginePitch call to the next, along with a band from EnginePitchBand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicles/car/CarDriving.h"

using namespace game;

namespace {

TEST(CarDrivingTest, BrakingNeedsAThrottleAgainstAtLeastOneWholeKmH) {
    struct Case {
        float vertical, speed;
        bool braking;
    };
    // The limit of 1 km/h is inclusive. Below it, as at 0.6, an opposite throttle is no braking,
    // which lets a car at rest pull away backwards.
    const Case cases[] = {{-1.f, 50.f, true}, {1.f, -20.f, true}, {1.f, 50.f, false},
                          {-1.f, 0.6f, false}, {-1.f, 1.f, true},  {0.f, 50.f, false}};
    for (const Case& c : cases) EXPECT_EQ(IsBrakingThrottle(c.vertical, c.speed), c.braking) << c.vertical << " at " << c.speed;
}

TEST(CarDrivingTest, TheEnginePushesBelowTheTopSpeedOrAgainstTheMotion) {
    EXPECT_FLOAT_EQ(CalcMaxSpeed(100.f, false, 1.f), 100.f);
    EXPECT_FLOAT_EQ(CalcMaxSpeed(100.f, true, 1.f), 50.f);
    EXPECT_FLOAT_EQ(CalcMaxSpeed(100.f, false, 1.5f), 150.f);
    struct Case {
        float speed, throttle;
        bool pushes;
    };
    // The limits themselves are excluded: 99.9 still pushes and 100 does not. A throttle against
    // the motion pushes even at the limit, and no throttle never does.
    const Case cases[] = {
        {50.f, 1.f, true},    {99.9f, 1.f, true},   {100.f, 1.f, false},  {100.f, -1.f, true},
        {-49.9f, -1.f, true}, {-50.f, -1.f, false}, {-50.f, 1.f, true},   {-60.f, 0.f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DriveForcesApply(c.speed, c.throttle, 100.f, 50.f), c.pushes) << c.throttle << " at " << c.speed;
}

// A gearbox for a top speed of 100: S = 14, a shift pause of 100 / (14 x 6) = 1.19 s.
struct Box {
    int32_t gear = 0;
    float effect = 1.f, timer = 0.f;
    float span = 14.f, timeOut = 100.f / (14.f * 6.f);
    // The braces bind the box's own members, so each call changes gear, effect and timer in place
    // and the next call carries on from there.
    void Step(float throttle, float speed, float dt = 0.02f) { ShiftGears({gear, span, effect, timer, timeOut}, throttle, speed, dt); }
};

TEST(CarDrivingTest, GearsGoUpPastEachSpanAndPauseBetweenShifts) {
    Box box;
    EXPECT_NEAR(box.timeOut, 1.19f, 0.005f);
    box.Step(1.f, 14.f);
    EXPECT_EQ(box.gear, 0) << "an up-shift needs more than S";
    box.Step(1.f, 14.1f);
    EXPECT_EQ(box.gear, 1);
    // Worked through, (14.1 + 14) / 14 is about 2.007, half of it lies 0.0036 from 1, and times
    // 0.02 this is nearly nothing: the shift cuts the effect to just over 0.5.
    EXPECT_FLOAT_EQ(box.effect, 0.5f + 0.5f * std::min(1.f, std::abs(1.f - 0.5f * (0.f + (14.1f + 14.f) / 14.f)) * 0.02f));
    EXPECT_FLOAT_EQ(box.timer, box.timeOut);
    // The pause holds the gear and the surge.
    const float surge = box.effect;
    // 59 steps are 1.18 s, just short of the 1.19 s pause. The 60th ends it and shifts in the same
    // step.
    for (int i = 0; i < 59; ++i) box.Step(1.f, 40.f);
    EXPECT_EQ(box.gear, 1);
    EXPECT_FLOAT_EQ(box.effect, surge);
    box.Step(1.f, 40.f);
    EXPECT_EQ(box.gear, 2) << "1.19 s later";
    // From gear 1 the next also comes at S.
    Box second;
    second.gear = 1;
    second.Step(1.f, 14.1f);
    EXPECT_EQ(second.gear, 2);
    // Gear 6 is the top.
    Box top;
    top.gear = 6;
    top.Step(1.f, 500.f);
    EXPECT_EQ(top.gear, 6);
    // No shift without throttle or motion.
    Box idle;
    // A throttle of 0.1 still counts as none, and so does a speed of 0.05, however favourable the
    // other value is.
    idle.Step(0.1f, 40.f);
    idle.Step(1.f, 0.05f);
    EXPECT_EQ(idle.gear, 0);
}

TEST(CarDrivingTest, GearsComeDownHalfAGearBelowAndDropToZeroInReverse) {
    Box box;
    // Gear 4 begins at (4 - 1) x 14 = 42. It is left only when the speed plus half a span, 7,
    // falls below that: 34.9 + 7 = 41.9.
    box.gear = 4;  // spans 42..56
    box.Step(1.f, 35.f);
    EXPECT_EQ(box.gear, 4) << "35 + 7 is not below 42";
    box.Step(1.f, 34.9f);
    EXPECT_EQ(box.gear, 3);
    Box back;
    back.gear = 3;
    // Rolling backwards skips gears 2 and 1 and starts the usual pause.
    back.Step(-1.f, -2.f);
    EXPECT_EQ(back.gear, 0);
    EXPECT_FLOAT_EQ(back.timer, back.timeOut);
}

TEST(CarDrivingTest, ACarWithoutATopSpeedNeverShiftsAndItsPitchStaysANumber) {
    Box box;
    // Dividing by a zero span could give infinity or, for 0 / 0, a NaN, which would then spread
    // through every later pitch.
    box.span = 0.f;
    box.Step(1.f, 30.f);
    EXPECT_EQ(box.gear, 0);
    EXPECT_FALSE(std::isnan(box.effect));
    for (int gear : {0, 1, 3}) {
        const PitchBand band = EnginePitchBand(0.1f, gear, 30.f, 0.f);
        EXPECT_FALSE(std::isnan(band.target)) << gear;
        bool reduce = false;
        EXPECT_FALSE(std::isnan(NextEnginePitch(1.f, reduce, band, 1.f, false, true, 0.02f))) << gear;
    }
}

TEST(CarDrivingTest, ThePitchIdlesDownComesBackAndFollowsTheGear) {
    // 7 km/h is halfway through a span of 14, so the target lies at 0.4 + 0.2 = 0.6.
    const PitchBand low = EnginePitchBand(0.f, 1, 7.f, 14.f);
    EXPECT_FLOAT_EQ(low.min, 0.4f);
    EXPECT_FLOAT_EQ(low.target, 0.4f + 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(low.max, 1.5f);
    // In gear 3 the speed is measured against three spans: 56 / 42 is 1.33, plus 0.1 gives 1.43.
    const PitchBand high = EnginePitchBand(0.1f, 3, 56.f, 14.f);
    EXPECT_FLOAT_EQ(high.min, 0.55f);
    EXPECT_FLOAT_EQ(high.target, 0.1f + 56.f / 42.f);
    EXPECT_FLOAT_EQ(high.max, 2.1f);

    bool reduce = false;
    float pitch = NextEnginePitch(1.f, reduce, low, 0.f, false, true, 0.02f);
    EXPECT_TRUE(reduce) << "idle";
    // One idle step covers a tenth of the way down to the minimum: from 1 to 0.94.
    EXPECT_FLOAT_EQ(pitch, 1.f + (0.4f - 1.f) * 0.1f);
    pitch = NextEnginePitch(pitch, reduce, low, 1.f, true, true, 0.02f);
    EXPECT_TRUE(reduce) << "braking is idle";
    // The flag stays set until the pitch has climbed back to its target, so leaving idle is
    // gradual. The count only stops an endless loop.
    for (int i = 0; i < 200 && reduce; ++i) pitch = NextEnginePitch(pitch, reduce, low, 1.f, false, true, 0.02f);
    EXPECT_FALSE(reduce) << "back at the target";
    EXPECT_NEAR(pitch, low.target, 0.01f);
    // With the flag clear and the wheels on the ground the pitch takes the target at once. In the
    // air, below, it creeps towards 1.05, from 0.9 to about 0.906 in one step.
    EXPECT_FLOAT_EQ(NextEnginePitch(0.9f, reduce, high, 1.f, false, true, 0.02f), high.target);
    EXPECT_FLOAT_EQ(NextEnginePitch(0.9f, reduce, high, 1.f, false, false, 0.02f), 0.9f + (1.05f - 0.9f) * 2.1f * 0.02f)
        << "in the air towards half the top";
}

}  // namespace
