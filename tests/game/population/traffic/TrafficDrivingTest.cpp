// The traffic driver's arithmetic: cruise speeds by top speed, the wanted speed near a limited
// point and while blocked, the push and brake table, the sensor's reach, the steering's
// weakening, the horn's timings and when a car may leave play.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/population/traffic/RoadPoint.h"
#include "game/population/traffic/TrafficDriving.h"

namespace {

namespace td = game::traffic_driving;

TEST(TrafficDriving, CruiseSpeedIsAFifthToTwoFifthsOfTheTopSpeedAndNeverAbove100) {
    struct Case {
        float maxSpeed, lowest, highest;
    } cases[] = {{200.f, 40.f, 78.f}, {400.f, 80.f, 100.f}, {500.f, 100.f, 100.f}, {0.f, 0.f, 0.f}, {-50.f, 0.f, 0.f}};
    for (const Case& c : cases) {
        float lowest = 1e9f, highest = -1e9f;
        for (int r = 20; r < 40; ++r) {
            const float v = td::CruiseVel(c.maxSpeed, r);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_FLOAT_EQ(lowest, c.lowest) << c.maxSpeed;
        EXPECT_FLOAT_EQ(highest, c.highest) << c.maxSpeed;
    }
    EXPECT_FLOAT_EQ(td::CruiseVel(400.f, 24), 96.f);
    EXPECT_FLOAT_EQ(td::CruiseVel(400.f, 25), 100.f);
}

TEST(TrafficDriving, WantedSpeedKeepsToALimitAheadAndIsNoneWhileBlocked) {
    struct Case {
        float cruise;
        bool blocked;
        float distance, limit, kmh;
    } cases[] = {
        {50.f, false, 29.9f, 30.f, 30.f},
        {50.f, false, 30.f, 30.f, 50.f},
        {20.f, false, 10.f, 30.f, 20.f},
        {50.f, false, 5.f, game::RoadPoint::NoSpeedLimit, 50.f},
        {50.f, true, 100.f, game::RoadPoint::NoSpeedLimit, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(td::CurrentCruiseVel(c.cruise, c.blocked, c.distance, c.limit), c.kmh * td::KmhToMs, 1e-4f)
            << c.cruise << " at " << c.distance;
}

TEST(TrafficDriving, PushAndBrakeTable) {
    struct Case {
        float wanted, speed;
        int32_t throttle;
        bool braking;
    } cases[] = {
        {10.f, 5.f, 1, false},     // speeding up
        {5.f, 10.f, -1, true},     // slowing down while rolling forward
        {0.f, 0.05f, 0, false},    // close enough: no push, which counts as forward
        {0.f, -0.05f, 0, true},    // ... and so brakes a car rolling back
        {5.f, -2.f, 1, true},      // rolling back, pushed forward
        {-1.f, -3.f, 1, true},     // rolling back faster than wanted
        {-3.f, -1.f, -1, false},   // reversing
        {5.1f, 5.f, 0, false},     // within 0.1
    };
    for (const Case& c : cases) {
        const int32_t t = td::ThrottleSign(c.wanted, c.speed);
        EXPECT_EQ(t, c.throttle) << c.wanted << " at " << c.speed;
        EXPECT_EQ(td::IsBraking(t, c.speed), c.braking) << c.wanted << " at " << c.speed;
    }
}

TEST(TrafficDriving, TheSensorReachesAheadWithTheSpeed) {
    EXPECT_FLOAT_EQ(td::SensorDepth(0.f), 2.f);
    EXPECT_FLOAT_EQ(td::SensorDepth(1.f), 2.f);
    EXPECT_FLOAT_EQ(td::SensorDepth(10.f), 12.f);
    EXPECT_FLOAT_EQ(td::SensorDepth(-10.f), 12.f);
}

TEST(TrafficDriving, SteeringWeakensWithSpeedAndACarWithoutTopSpeedStillSteers) {
    EXPECT_FLOAT_EQ(td::SteerGain(0.f, 100.f), 1.f);
    EXPECT_NEAR(td::SteerGain(100.f * 1.2f * td::KmhToMs, 100.f), 0.f, 1e-5f);
    EXPECT_NEAR(td::SteerGain(-60.f * td::KmhToMs, 100.f), 0.5f, 1e-5f);
    for (float top : {0.f, -10.f}) {
        const float g = td::SteerGain(5.f, top);
        EXPECT_TRUE(std::isfinite(g));
        EXPECT_FLOAT_EQ(g, 1.f);
    }
}

TEST(TrafficDriving, TheHornSoundsSixSecondsIntoABlockageThenEverySixToFifteen) {
    td::Klaxon horn;
    std::vector<float> waits = {9.f, 6.f};
    size_t next = 0;
    const auto wait = [&] { return waits[next++ % waits.size()]; };
    float t = 0.f;
    std::vector<float> honks;
    // Free for a second, blocked for 20 s, free again.
    for (int f = 0; f < 50; ++f, t += 0.02f) EXPECT_FALSE(horn.Tick(false, 0.02f, wait));
    const float blockedAt = t;
    for (int f = 0; f < 1000; ++f, t += 0.02f)
        if (horn.Tick(true, 0.02f, wait)) honks.push_back(t - blockedAt);
    ASSERT_EQ(honks.size(), 2u);
    EXPECT_NEAR(honks[0], 6.f, 0.03f);
    EXPECT_NEAR(honks[1], 15.f, 0.05f);
    EXPECT_FALSE(horn.Tick(false, 0.02f, wait));
    EXPECT_FLOAT_EQ(horn.timeout, td::FirstHonk) << "a new blockage waits 6 s again";
}

TEST(TrafficDriving, ACarLeavesOnlyOutOfViewOutsideTheSectorsAndNotJustPlacedThere) {
    struct Case {
        bool inSector, inView;
        float sinceStart;
        bool startInSector, leaves;
    } cases[] = {
        {false, true, 100.f, true, false},  // in view: kept however far
        {true, false, 100.f, true, false},  // in the active sectors
        {false, false, 1.5f, true, false},  // placed inside 1.5 s ago
        {false, false, 2.5f, true, true},
        {false, false, 0.5f, false, true},  // placed outside already
    };
    for (const Case& c : cases)
        EXPECT_EQ(td::MayLeave(c.inSector, c.inView, c.sinceStart, c.startInSector), c.leaves)
            << c.inSector << c.inView << c.sinceStart << c.startInSector;
}

}  // namespace
