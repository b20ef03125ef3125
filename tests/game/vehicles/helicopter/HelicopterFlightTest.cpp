/*
 * Checks the flight arithmetic on bare numbers, without a world: the climb value, the tilt with
 * its side and forward push, and the mirroring of shots. The functions work one step of 0.02 s at
 * a time, with the result of one step fed into the next.
 */
#include <gtest/gtest.h>

#include "game/vehicles/helicopter/HelicopterFlight.h"

using namespace game::helicopter;

namespace {

// In one step a full stick adds 0.2 and half a stick 0.1. Braking takes off 12 percent and letting
// go 2 percent, so 5 becomes 4.4 or 4.9.
TEST(HelicopterFlightTest, TheClimbValueBuildsUpBrakesAgainstTheStickAndStaysUnderTheCeiling) {
    const ClimbSettings s;
    struct Case {
        const char* what;
        float force, stick, height, expected;
    } cases[] = {
        {"from rest the stick climbs", 0.f, 1.f, 10.f, 0.2f},
        {"a value that rounds to 0 climbs either way", 0.04f, -1.f, 10.f, -0.16f},
        {"with the climb", 5.f, 0.5f, 10.f, 5.1f},
        {"against the climb it brakes at rate 6", 5.f, -1.f, 10.f, 5.f - 5.f * 0.12f},
        {"let go it eases back", 5.f, 0.f, 10.f, 5.f - 5.f * 0.02f},
        {"held at 20", 20.f, 1.f, 10.f, 20.f},
        {"at the ceiling it sinks", 5.f, 1.f, 200.f, -20.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(VerticalControl(c.force, c.stick, 0.02f, c.height, s), c.expected, 1e-5f) << c.what;
    // Reversed, the climb brakes until it rounds to 0 and then sinks.
    float f = 3.f;
    // Each braking step keeps 0.88 of the value, so 3 goes to 2.64 and then to about 2.32. The
    // limit of 200 ends the loop if it never turns negative.
    int steps = 0;
    while (f > 0.f && steps < 200) f = VerticalControl(f, -1.f, 0.02f, 10.f, s), ++steps;
    EXPECT_GT(steps, 10);
    EXPECT_LT(steps, 40);
    EXPECT_LT(f, 0.f);
}

TEST(HelicopterFlightTest, TheCyclicTiltsAndPushesWithinItsLimitsAndLevelsWhenLetGo) {
    const TiltSettings s;
    Tilt t;
    for (int i = 0; i < 100; ++i) TiltControl(t, 1.f, -1.f, 0.02f, s);
    EXPECT_FLOAT_EQ(t.xTiltAngle, 30.f);
    EXPECT_FLOAT_EQ(t.zTiltAngle, -30.f);
    EXPECT_FLOAT_EQ(t.zForce, 25.f);
    EXPECT_FLOAT_EQ(t.xForce, 25.f) << "a negative roll stick pushes to the right";
    // Only the pitch stick is let go: its tilt drops from 30 to 29.4 and its push from 25 to 24.5,
    // while the roll stays at its limit.
    TiltControl(t, 0.f, -1.f, 0.02f, s);
    EXPECT_NEAR(t.xTiltAngle, 30.f * 0.98f, 1e-4f);
    EXPECT_NEAR(t.zForce, 25.f * 0.98f, 1e-4f);
    EXPECT_FLOAT_EQ(t.zTiltAngle, -30.f) << "the held stick keeps its tilt";
    for (int i = 0; i < 1000; ++i) TiltControl(t, 0.f, 0.f, 0.02f, s);
    EXPECT_NEAR(t.xTiltAngle, 0.f, 0.01f);
    EXPECT_NEAR(t.xForce, 0.f, 0.01f);
}

TEST(HelicopterFlightTest, AShotBehindIsMirroredToTheFront) {
    // The value is changed in place: -0.8 becomes 0.8, while 0 and 0.6 stay as they are.
    for (float forward : {-0.8f, 0.f, 0.6f}) {
        float z = forward;
        NeverBackwards(z);
        EXPECT_FLOAT_EQ(z, std::abs(forward));
    }
}

}  // namespace
