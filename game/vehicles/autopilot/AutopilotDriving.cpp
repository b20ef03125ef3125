/*
 * Turns a wanted direction, the sensor flags and the speed into throttle, steer, forces and wheel
 * angle. ProceedSensors gives up the throttle while the car is stuck, and Stuck::Proceed then sets
 * both controls itself, so it has to run on the results of ProceedSensors. Apart from Stuck,
 * nothing here keeps state between calls.
 */
#include "game/vehicles/autopilot/AutopilotDriving.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/population/traffic/TrafficDriving.h"

namespace game::autopilot_driving {

namespace {

float Sign(float speed) { return speed >= 0.f ? 1.f : -1.f; }

}  // namespace

float SensorsExpanders(Sensor kind) { return kind == Sensor::Front ? 2.f : 1.f; }

float SensorsShift(Sensor kind) { return kind == Sensor::RightBlocking || kind == Sensor::LeftBlocking ? 3.f : 0.f; }

// At 20 m/s the speed term is 12, so the front box is 24 long, a side box 12 and a blocking box
// 15.
float SensorLength(Sensor kind, float speed) {
    const float k = std::min(std::abs(speed), MaxSensorVelocity) * SensorSizeVelocityFactor;
    return k * SensorsExpanders(kind) + SensorsShift(kind);
}

float SteerTowards(const glm::vec3& localDirection) {
    const float length = glm::length(localDirection);
    float steer = length > 0.00001f ? localDirection.x / length : 0.f;
    // A goal exactly behind has x = 0 and gets full lock to the positive side.
    if (GoalBehind(localDirection)) steer = steer >= 0.f ? 1.f : -1.f;
    return steer;
}

void ProceedSensors(const SensorFlags& sensors, bool isStacked, float speed, float& resultThrottle, float& resultSteer,
                    float shouldBeSpeed) {
    resultThrottle = 0.f;
    if (isStacked) return;
    const float kmh = speed * MsToKmh;
    // Replaces the wanted speed: at 40 km/h it becomes 38, and (38 - 40) / 5 gives a throttle of
    // -0.4.
    if (sensors.front) shouldBeSpeed = kmh * 0.95f;
    if (sensors.rightBlock) resultSteer = std::clamp(resultSteer, -1.f, 0.f);
    if (sensors.leftBlock) resultSteer = std::clamp(resultSteer, 0.f, 1.f);
    if (sensors.left && !sensors.rightBlock) resultSteer += 0.5f;
    else if (sensors.right && !sensors.leftBlock) resultSteer -= 0.5f;
    resultThrottle = std::clamp((shouldBeSpeed - kmh) / SpeedAccuracy, -1.f, 1.f);
    resultSteer = std::clamp(resultSteer, -1.f, 1.f);
}

void Stuck::Tick(float bodySpeedKmh, float dt) {
    if (!(bodySpeedKmh < StackVelocity) || isStacked) return;
    stackTimer += dt;
    if (stackTimer > StackTimeToAction) isStacked = true;
}

void Stuck::Proceed(float& resultThrottle, float& resultSteer, float dt) {
    if (!isStacked) return;
    const float t = stackTimer;
    bool chooseSide = true;
    float u = t;
    if (t > 0.f) {
        stackTimer = t - dt;
        u = stackTimer;
        // The side is chosen on the first step and then held, so the steer cannot flip halfway
        // through.
        chooseSide = stackSteerSign == 0;
    } else {
        isStacked = false;
        stackSteerSign = 0;
    }
    resultThrottle = -1.f;
    if (chooseSide) stackSteerSign = resultSteer >= 0.f ? -1 : 1;
    resultSteer = float(stackSteerSign);
    // With 2.5 s left n is 1 and the difference 1.5, so the car reverses; with 0.8 s left n is 0
    // and it drives forward.
    const float n = float(int32_t(u / 2.f));
    if (u - n <= OneWayTime) {
        resultThrottle = 1.f;
        resultSteer = float(-stackSteerSign);
    }
}

bool IsBraking(float throttle, float speed) { return Sign(throttle) != Sign(speed); }

float ThrottleForce(float throttle, float speed, float dt) {
    return throttle * PullForce * dt * (IsBraking(throttle, speed) ? OnBrakeForceMultiplier : 1.f);
}

float SteerTorque(float steer, float speed, float dt) { return Sign(speed) * steer * RotateForce * dt; }

float SteerAngle(float steer, float speed, float maxSpeedKmh) {
    return SteerMaxAngle * steer * traffic_driving::SteerGain(speed, maxSpeedKmh);
}

}  // namespace game::autopilot_driving
