/*
 * Stateless arithmetic that turns the driver's input and the wheels' rpm into torques, a gear
 * choice and engine sound values. The flag Reversing returns is the kind that MotorTorque and
 * SteerWhileRolling take, so the gear has to be settled before either is called.
 */
#include "game/vehicles/tank/TankDriving.h"

#include <algorithm>
#include <cmath>

namespace game::tank {

float MotorTorque(const TrackInputs& in, float direction, bool grounded, float wheelRpm, float speed, float engineTorque,
                  float torqueCurveFactor, float maxWheelRpm) {
    // Neither steering, ground contact nor the rpm cap counts here. The pull is negative, so the
    // torque is too.
    if (in.reversing) return speed >= MaxReversingSpeed ? 0.f : in.motor * engineTorque;
    if (!grounded || std::abs(wheelRpm) >= maxWheelRpm) return 0.f;
    // Full throttle and full right steer give the left row 1 and the right row 0; steer alone
    // gives 1 and -1. A pull back counts as 0.
    const float push = std::clamp(in.motor, 0.f, 1.f) + std::clamp(in.steer * direction, -1.f, 1.f);
    return std::clamp(push, -1.f, 1.f) * engineTorque * torqueCurveFactor;
}

float BrakeTorque(float motorInput, float steerInput, float speed, float firstWheelRpm, float brakeTorque,
                  float smoothBrakeSpeed, float smoothBrakeReducer, float hardBrakeRpm) {
    if (motorInput == 0.f)
        return speed < smoothBrakeSpeed && std::abs(steerInput) < 0.1f ? brakeTorque / smoothBrakeReducer : 0.f;
    if (motorInput < -0.1f && firstWheelRpm > hardBrakeRpm) return brakeTorque * std::abs(motorInput);
    return 0.f;
}

bool Reversing(float motorInput, float firstWheelRpm, float reversingRpm) {
    return motorInput < 0.f && firstWheelRpm < reversingRpm;
}

float SteerWhileRolling(float steerInput, float firstLeftRpm, float firstRightRpm, bool reversing, float moveDownRpm) {
    return firstLeftRpm < moveDownRpm && firstRightRpm < moveDownRpm && !reversing ? -steerInput : steerInput;
}

float EngineRpm(float firstLeftRpm, float firstRightRpm, float minEngineRpm, float maxEngineRpm, float engineRpmMultipler) {
    const float rpm = minEngineRpm + std::abs(firstLeftRpm + firstRightRpm) * engineRpmMultipler;
    // The inner max keeps the bounds ordered, since std::clamp is undefined when low exceeds high.
    return std::clamp(rpm, minEngineRpm, std::max(minEngineRpm, maxEngineRpm));
}

float EnginePitchTarget(float engineRpm, float minEngineRpm, float maxEngineRpm, float motorInput, float steerInput) {
    const float load =
        std::clamp(std::clamp(motorInput, 0.f, 1.f) + std::min(std::abs(steerInput), 0.5f), 0.35f, 0.85f);
    const float range = minEngineRpm + maxEngineRpm;
    // With limits 1000 and 5000, idling at 1000 gives about 0.06 + 0.35 = 0.41, so a pitch near
    // 0.64.
    const float p = (range != 0.f ? (engineRpm - minEngineRpm / 1.5f) / range : 0.f) + load;
    return p < 0.f ? 0.4f : std::min(p, 1.f) * 0.6f + 0.4f;
}

float EngineVolumeShare(float motorInput, float steerInput) {
    return std::clamp(std::min(std::abs(motorInput), 1.f) + std::min(std::abs(steerInput), 1.f), 0.35f, 0.85f);
}

}  // namespace game::tank
