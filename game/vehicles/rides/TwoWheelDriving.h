#pragma once
// The arithmetic of riding a motorcycle or a bicycle, apart from the bodies it acts on: how
// fast the motorcycle's bars follow the stick, the torque on the rear wheel, the brakes, the
// lean torque, the roll the motorcycle leans into a turn and the easing towards it, when an
// impact throws the rider off, and the bicycle's pedalling on stamina. Speeds are in km/h;
// a top speed of 0 (or less) reads as no top speed wherever a speed is divided by it.

namespace game {

// |speed| / maxSpeed, or 0 without a top speed.
float ShareOfTopSpeed(float speed, float maxSpeed);

// The motorcycle's steering eases towards the stick by this fraction of the gap each frame:
// 4 × dt, less at speed (a quarter less at the top speed), five times faster while the stick
// is at rest, at most 1.
float MotorcycleSteerFraction(float dt, float speed, float maxSpeed, bool stickAtRest);

// The motorcycle's front wheel angle: full steering turns it `steerAngle`, a quarter less at
// the top speed.
float MotorcycleFrontSteer(float steerAngle, float steerInput, float speed, float maxSpeed);

// The rear wheel's motor torque. Past the top speed nothing; going on, `driveShare` (the
// motorcycle's gear effect clamped to 0.1..2, the bicycle's 1) of the forward throttle times
// the engine torque; reversing below 10 km/h the throttle times the engine torque times
// `reverseShare` (a quarter on the motorcycle, a fifth on the bicycle), above it nothing.
float RearMotorTorque(float speed, float maxSpeed, bool reversing, float throttle, float engineTorque,
                      float driveShare, float reverseShare);

// The brakes of a throttle. Near rest (|throttle| <= 0.05) both wheels hold with a
// twenty-fifth of the brake torque; a backward throttle while not yet reversing (still
// rolling forward) brakes the front with a fifth of the throttle's share of `brake` and the
// rear with all of it; otherwise they are off.
struct TwoWheelBrakes {
    float front = 0.f;
    float rear = 0.f;
    bool braking = false;
};
TwoWheelBrakes ThrottleBrakes(float throttle, bool reversing, float brake);

// The pitch torque of the lean stick: `groundTorque` on the ground, `airTorque` in the air,
// times the stick, beyond |threshold| only.
float LeanTorque(float leanInput, float threshold, bool grounded, float groundTorque, float airTorque);

// The roll the motorcycle leans into a turn: all of the lean angle with full steering above
// the first gear's speed, a share by the speed below it.
float MotorcycleTargetRoll(float leanAngle, float steerInput, float speed, float speedToNextGear, float maxSpeed);

// One easing step of a roll angle (degrees) towards a target, the shorter way round, by the
// fraction min(1, rate × dt) of the gap.
float EaseRoll(float current, float target, float rate, float dt);

// Whether an impact along the contact normal throws the rider off: from `throwOffImpact` on,
// or at any impact with neither wheel on the ground.
bool ImpactThrowsRiderOff(float impact, float throwOffImpact, bool anyWheelGrounded);

// The motorcycle's and the bicycle's throw-off impacts.
inline constexpr float MotorcycleThrowOffImpact = 15.f;
inline constexpr float BicycleThrowOffImpact = 14.8f;

// The bicycle's pedalling after its stamina step: with stamina at 10 or less forward
// pedalling gives nothing; braking and backward pedalling stay.
float PedallingOnStamina(float motorInput, float stamina);

}  // namespace game
