/*
 * Works out a traffic driver's decisions from plain numbers and keeps no state: the speed from
 * CurrentCruiseVel, scaled by the driver, goes into ThrottleSign, whose sign IsBraking then
 * compares with the way the car rolls.
 */
#include "game/population/traffic/TrafficDriving.h"

#include <algorithm>
#include <cmath>

namespace game::traffic_driving {

float CruiseVel(float maxSpeed, int32_t percent) {
    // Written negated so that a NaN top speed also gives 0.
    if (!(maxSpeed > 0.f)) return 0.f;
    return std::min(maxSpeed * float(percent) / 100.f, CruiseCeiling);
}

float CurrentCruiseVel(float cruiseVel, bool roadBlocked, float distanceToPoint, float speedLimit) {
    if (roadBlocked) return 0.f;
    float v = cruiseVel;
    if (distanceToPoint < SpeedLimitRange) v = std::min(v, speedLimit);
    return v * KmhToMs;
}

int32_t ThrottleSign(float wanted, float speed) {
    const float d = wanted - speed;
    if (std::abs(d) <= 0.1f) return 0;
    return d >= 0.f ? 1 : -1;
}

bool IsBraking(int32_t throttle, float speed) {
    const int32_t rolling = speed >= 0.f ? 1 : -1;
    return throttle >= 0 ? rolling == -1 : rolling == 1;
}

float SensorDepth(float speed) { return std::max(std::abs(speed) * 1.2f, 2.f); }

float SteerGain(float speed, float maxSpeed) {
    // For a top speed of 120 km/h this is about 40 m/s, so at 10 m/s the gain is 0.75.
    const float top = maxSpeed * 1.2f * KmhToMs;
    if (!(top > 0.f)) return 1.f;
    return 1.f - std::abs(speed) / top;
}

bool MayLeave(bool inActiveSector, bool inView, float sinceStart, bool startInActiveSector) {
    return !inActiveSector && (sinceStart > SpawnGrace || !startInActiveSector) && !inView;
}

}  // namespace game::traffic_driving
