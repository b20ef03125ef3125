#pragma once
// The tank's arithmetic, apart from its bodies: the motor torque of each track wheel (the two
// rows driven against each other to turn on the spot), the brakes that hold a tank let go of
// or pulled back while rolling forward, the reverse gear, and the engine's pitch and volume.
// `speed` is the tank's own speed unit: the body speed in m/s times 3.

namespace game::tank {

// The reverse motor cuts out from this speed on.
inline constexpr float MaxReversingSpeed = 30.f;

// What the driver asks of the tracks this step.
struct TrackInputs {
    float motor = 0.f;  // "Vertical"
    float steer = 0.f;  // "Horizontal"
    bool reversing = false;
};

// One wheel's motor torque; `direction` is +1 for the left row and -1 for the right one.
// Forward (not reversing): only a grounded wheel turning slower than `maxWheelRpm` is driven,
// by the throttle plus the steering on its side, times the torque and the torque curve's
// factor. Reversing: the pulled-back throttle times the torque below MaxReversingSpeed.
float MotorTorque(const TrackInputs& in, float direction, bool grounded, float wheelRpm, float speed, float engineTorque,
                  float torqueCurveFactor, float maxWheelRpm = 1000.f);

// One wheel's brake: let go of the throttle below `smoothBrakeSpeed` with the stick centred, a
// fifth of the torque holds the tank; pulled back while the first wheel still turns forward
// faster than `hardBrakeRpm`, the brakes take the pull's share of the torque.
float BrakeTorque(float motorInput, float steerInput, float speed, float firstWheelRpm, float brakeTorque,
                  float smoothBrakeSpeed = 25.f, float smoothBrakeReducer = 5.f, float hardBrakeRpm = 50.f);

// Pulling back engages the reverse gear once the first wheel turns slower than `reversingRpm`.
bool Reversing(float motorInput, float firstWheelRpm, float reversingRpm = 50.f);

// Rolling backwards (both first wheels below `moveDownRpm`) without the reverse gear steers
// the other way round.
float SteerWhileRolling(float steerInput, float firstLeftRpm, float firstRightRpm, bool reversing,
                        float moveDownRpm = -10.f);

// The engine's speed from the first wheel of each row.
float EngineRpm(float firstLeftRpm, float firstRightRpm, float minEngineRpm, float maxEngineRpm,
                float engineRpmMultipler = 5.f);

// The engine sound's pitch the engine heads for, and its volume share (times the sound volume).
float EnginePitchTarget(float engineRpm, float minEngineRpm, float maxEngineRpm, float motorInput, float steerInput);
float EngineVolumeShare(float motorInput, float steerInput);

}  // namespace game::tank
