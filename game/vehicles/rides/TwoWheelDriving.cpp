/*
 * Pure arithmetic: nothing here keeps state or touches a body, so the calls may come in any order.
 * Directions are carried by signs, with a negative throttle pulling backward and a negative roll
 * leaning against positive steering.
 */
#include "game/vehicles/rides/TwoWheelDriving.h"

#include <algorithm>
#include <cmath>

namespace game {

float ShareOfTopSpeed(float speed, float maxSpeed) { return maxSpeed > 0.f ? std::abs(speed) / maxSpeed : 0.f; }

float MotorcycleSteerFraction(float dt, float speed, float maxSpeed, bool stickAtRest) {
    // At half the top speed with dt 0.02 this gives 4 × 0.02 × 0.875 = 0.07, or 0.35 with the
    // stick at rest.
    float k = 4.f * dt * (1.f - 0.25f * ShareOfTopSpeed(speed, maxSpeed));
    if (stickAtRest) k *= 5.f;
    return std::min(1.f, k);
}

float MotorcycleFrontSteer(float steerAngle, float steerInput, float speed, float maxSpeed) {
    return steerAngle * steerInput * (1.f - 0.25f * ShareOfTopSpeed(speed, maxSpeed));
}

float RearMotorTorque(float speed, float maxSpeed, bool reversing, float throttle, float engineTorque,
                      float driveShare, float reverseShare) {
    if (speed > maxSpeed) return 0.f;
    if (!reversing) return driveShare * std::clamp(throttle, 0.f, 1.f) * engineTorque;
    // The throttle is not clamped here, so a negative one gives the negative torque that drives
    // the bike backward.
    return std::abs(speed) < 10.f ? throttle * engineTorque * reverseShare : 0.f;
}

TwoWheelBrakes ThrottleBrakes(float throttle, bool reversing, float brake) {
    if (std::abs(throttle) <= 0.05f) return {brake / 25.f, brake / 25.f, false};
    if (throttle >= 0.f || reversing) return {};
    // A throttle of -0.5 with a brake of 2500 gives 250 in front and 1250 behind.
    return {std::abs(throttle) / 5.f * brake, std::abs(throttle) * brake, true};
}

float LeanTorque(float leanInput, float threshold, bool grounded, float groundTorque, float airTorque) {
    if (std::abs(leanInput) <= threshold) return 0.f;
    return (grounded ? groundTorque : airTorque) * leanInput;
}

float MotorcycleTargetRoll(float leanAngle, float steerInput, float speed, float speedToNextGear, float maxSpeed) {
    if (speed > speedToNextGear) return -leanAngle * steerInput;
    return maxSpeed > 0.f ? -leanAngle * steerInput * speed / maxSpeed : 0.f;
}

float EaseRoll(float current, float target, float rate, float dt) {
    // From 350 to 10 the gap is -340, which becomes 20, so the roll goes on upward through 360.
    // The result is not wrapped back.
    float d = std::fmod(target - current, 360.f);
    if (d < 0.f) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return current + std::min(1.f, rate * dt) * d;
}

bool ImpactThrowsRiderOff(float impact, float throwOffImpact, bool anyWheelGrounded) {
    return std::abs(impact) >= throwOffImpact || !anyWheelGrounded;
}

float PedallingOnStamina(float motorInput, float stamina) { return stamina <= 10.f && motorInput > 0.f ? 0.f : motorInput; }

}  // namespace game
