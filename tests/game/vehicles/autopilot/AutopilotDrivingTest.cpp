// The autopilot's arithmetic: the steer towards a wanted direction, what the sensors make of
// the throttle and steer, the stuck timer and the way out, the push and the braking, the
// wheels' angle and the sensor boxes' lengths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/vehicles/autopilot/AutopilotDriving.h"

namespace {

namespace ad = game::autopilot_driving;

TEST(AutopilotDriving, SteerIsTheNormalisedSideOfTheWayAndFullLockForAGoalBehind) {
    struct Case {
        glm::vec3 local;
        float steer;
    } cases[] = {
        {{0.f, 0.f, 1.f}, 0.f},          // straight on
        {{1.f, 0.f, 1.f}, 0.7071068f},   // half right
        {{-3.f, 0.f, 4.f}, -0.6f},       // not unit: normalised first
        {{0.5f, 0.f, 0.f}, 1.f},         // square to the right, not behind
        {{1.f, 0.f, -1.f}, 1.f},         // behind on the right
        {{-0.2f, 0.f, -1.f}, -1.f},      // behind on the left
        {{0.f, 0.f, -1.f}, 1.f},         // dead behind: to the right
        {{0.f, 0.f, 0.f}, 0.f},          // no way to go
        {{1e-6f, 0.f, 0.f}, 0.f},        // too short to tell
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ad::SteerTowards(c.local), c.steer, 1e-5f) << c.local.x << "," << c.local.z;
}

TEST(AutopilotDriving, SensorsSlowTheCarKeepItOffBlockedSidesAndPushItFromTouchedOnes) {
    struct Case {
        const char* what;
        ad::SensorFlags sensors;
        bool stuck;
        float kmh, steerIn, wanted;
        float throttle, steer;
    } cases[] = {
        {"free, standing", {}, false, 0.f, 0.3f, 20.f, 1.f, 0.3f},
        {"free, near the speed", {}, false, 20.f, 0.f, 22.f, 0.4f, 0.f},
        {"free, too fast", {}, false, 40.f, 0.f, 20.f, -1.f, 0.f},
        {"front hit at 40", {.front = true}, false, 40.f, 0.f, 60.f, -0.4f, 0.f},
        {"stuck: the recovery decides", {.front = true, .left = true}, true, 0.f, 0.7f, 20.f, 0.f, 0.7f},
        {"right blocked", {.rightBlock = true}, false, 20.f, 0.8f, 20.f, 0.f, 0.f},
        {"left blocked", {.leftBlock = true}, false, 20.f, -0.6f, 20.f, 0.f, 0.f},
        {"left touched", {.left = true}, false, 20.f, 0.2f, 20.f, 0.f, 0.7f},
        {"left touched, over full lock", {.left = true}, false, 20.f, 0.8f, 20.f, 0.f, 1.f},
        {"left touched but right blocked", {.left = true, .rightBlock = true}, false, 20.f, 0.2f, 20.f, 0.f, 0.f},
        {"right touched", {.right = true}, false, 20.f, 0.f, 20.f, 0.f, -0.5f},
        {"right touched but left blocked", {.right = true, .leftBlock = true}, false, 20.f, -0.3f, 20.f, 0.f, 0.f},
        {"both touched: the left wins", {.right = true, .left = true}, false, 20.f, 0.f, 20.f, 0.f, 0.5f},
    };
    for (const Case& c : cases) {
        float throttle = 0.5f, steer = c.steerIn;
        ad::ProceedSensors(c.sensors, c.stuck, c.kmh / 3.6f, throttle, steer, c.wanted);
        EXPECT_NEAR(throttle, c.throttle, 1e-4f) << c.what;
        EXPECT_NEAR(steer, c.steer, 1e-5f) << c.what;
    }
}

// The phases of one recovery with 0.02 s steps: how many steps reverse and how many go forward,
// and the steer of each.
struct Phases {
    int reverse = 0, forward = 0;
    float reverseSteer = 0.f, forwardSteer = 0.f;
};
Phases Recover(ad::Stuck& stuck, float wantedSteer) {
    Phases p;
    for (int i = 0; i < 1000 && stuck.isStacked; ++i) {
        float throttle = 0.f, steer = wantedSteer;
        stuck.Proceed(throttle, steer, 0.02f);
        if (!stuck.isStacked) break;
        if (throttle < 0.f) {
            ++p.reverse;
            p.reverseSteer = steer;
        } else {
            ++p.forward;
            p.forwardSteer = steer;
        }
    }
    return p;
}

TEST(AutopilotDriving, AStuckCarReversesAboutTwoSecondsAwayFromItsWishThenDrivesOffForOne) {
    ad::Stuck stuck;
    // Held below 3 km/h for more than 3 s in all, not in one stretch.
    for (int i = 0; i < 100; ++i) stuck.Tick(1.f, 0.02f);
    for (int i = 0; i < 50; ++i) stuck.Tick(10.f, 0.02f);
    EXPECT_FALSE(stuck.isStacked);
    EXPECT_NEAR(stuck.stackTimer, 2.f, 1e-3f) << "moving does not reset the timer";
    for (int i = 0; i < 51 && !stuck.isStacked; ++i) stuck.Tick(0.f, 0.02f);
    ASSERT_TRUE(stuck.isStacked);
    EXPECT_GT(stuck.stackTimer, 3.f);

    const Phases first = Recover(stuck, 0.4f);
    EXPECT_NEAR(first.reverse, 100, 2) << "about 2 s backwards";
    EXPECT_NEAR(first.forward, 50, 2) << "the last second forwards";
    EXPECT_EQ(first.reverseSteer, -1.f) << "away from the side it wanted";
    EXPECT_EQ(first.forwardSteer, 1.f) << "swapped for the way forward";
    EXPECT_FALSE(stuck.isStacked);
    EXPECT_EQ(stuck.stackSteerSign, -1) << "the side chosen at the end is kept";

    // The next time the kept side holds, whatever the car wants then.
    for (int i = 0; i < 200 && !stuck.isStacked; ++i) stuck.Tick(0.f, 0.02f);
    ASSERT_TRUE(stuck.isStacked);
    const Phases second = Recover(stuck, -0.9f);
    EXPECT_EQ(second.reverseSteer, -1.f);
    EXPECT_EQ(second.forwardSteer, 1.f);
}

TEST(AutopilotDriving, PushBrakesThreefoldAgainstTheRollAndSteeringTurnsOverWhenReversing) {
    struct Case {
        float throttle, speed, force;
        bool braking;
    } cases[] = {
        {1.f, 0.f, 6000.f, false},
        {1.f, -1.f, 18000.f, true},
        {-0.4f, 40.f / 3.6f, -7200.f, true},
        {-1.f, -1.f, -6000.f, false},
        {0.f, -1.f, 0.f, true},  // no push counts as forward
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ad::ThrottleForce(c.throttle, c.speed, 0.02f), c.force) << c.throttle << " at " << c.speed;
        EXPECT_EQ(ad::IsBraking(c.throttle, c.speed), c.braking) << c.throttle << " at " << c.speed;
    }
    EXPECT_FLOAT_EQ(ad::SteerTorque(1.f, 2.f, 0.02f), 200.f);
    EXPECT_FLOAT_EQ(ad::SteerTorque(1.f, -2.f, 0.02f), -200.f);
}

TEST(AutopilotDriving, WheelAngleWeakensWithSpeedAndTurnsOverPastATopSpeedAndAFifth) {
    struct Case {
        float steer, kmh, maxSpeed, angle;
    } cases[] = {
        {1.f, 0.f, 100.f, 60.f},
        {-0.5f, 0.f, 100.f, -30.f},
        {1.f, 60.f, 100.f, 30.f},
        {1.f, -60.f, 100.f, 30.f},
        {1.f, 120.f, 100.f, 0.f},
        {1.f, 150.f, 100.f, -15.f},  // kept as the game always drove: past 1.2 x top speed the wheels turn over
        {1.f, 50.f, 0.f, 60.f},      // no top speed: never divides, full lock
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ad::SteerAngle(c.steer, c.kmh / 3.6f, c.maxSpeed), c.angle, 1e-3f) << c.kmh << " of " << c.maxSpeed;
}

TEST(AutopilotDriving, SensorBoxesGrowWithSpeedUpTo50MetresPerSecond) {
    struct Case {
        ad::Sensor kind;
        float speed, length;
    } cases[] = {
        {ad::Sensor::Front, 0.f, 0.f},         {ad::Sensor::Left, 0.f, 0.f},
        {ad::Sensor::RightBlocking, 0.f, 3.f}, {ad::Sensor::Front, 10.f, 12.f},
        {ad::Sensor::Left, -10.f, 6.f},        {ad::Sensor::LeftBlocking, 10.f, 9.f},
        {ad::Sensor::Front, 80.f, 60.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ad::SensorLength(c.kind, c.speed), c.length) << int(c.kind) << " at " << c.speed;
}

}  // namespace
