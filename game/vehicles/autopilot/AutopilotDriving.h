#pragma once
// The arithmetic of the autopilot, apart from the car: turning a wanted direction into a
// steer, what the five sensor boxes make of the throttle and the steer, the stuck timer and
// the manoeuvre that frees a stuck car, the push and its braking, the wheels' steering angle
// and the sensor boxes' lengths. Speeds are km/h where named so, else m/s.

#include <cstdint>

#include <glm/vec3.hpp>

namespace game::autopilot_driving {

constexpr float SteerMaxAngle = 60.f;
constexpr float RotateForce = 10000.f;
constexpr float PullForce = 300000.f;
constexpr float EngineTorque = 10000.f;
constexpr float BrakeTorque = 10.f;
constexpr float OnBrakeForceMultiplier = 3.f;
constexpr float StabilizationForce = 1000000.f;
constexpr float CheckDistance = 30.f;
constexpr float SpeedLimit = 100.f;
constexpr float SpeedAccuracy = 5.f;
constexpr float CheckChaseDistance = 2.f;
constexpr float NavigatorToUseDistance = 30.f;
constexpr float TargetForwardShift = 5.f;
constexpr float SensorSizeVelocityFactor = 0.6f;
constexpr float MaxSensorVelocity = 50.f;
constexpr float StackVelocity = 3.f;
constexpr float StackTimeToAction = 3.f;
constexpr float OneWayTime = 1.f;
constexpr float MaxTargetVelocityToDrop = 5.f;
constexpr float ExitBlockedCheckFreq = 2.f;
constexpr float MsToKmh = 3.6f;

// The sensor boxes by kind; the values are those of the sensors' editor field.
enum class Sensor : int32_t { Front = 0, Right = 1, Left = 2, RightBlocking = 3, LeftBlocking = 4 };
constexpr int32_t SensorCount = 5;

// Length per unit of the speed term, and the fixed length, of each kind's box.
float SensorsExpanders(Sensor kind);
float SensorsShift(Sensor kind);
// A box's length at a forward speed: min(|speed|, 50) x 0.6 per expander, plus the shift.
float SensorLength(Sensor kind, float speed);

// A unit wanted direction in the car's own frame (zero for none) turned into a steer: its
// normalised x; a goal behind the car gives full lock to its side.
float SteerTowards(const glm::vec3& localDirection);
// The goal lies behind the car (its direction opposes the car's forward axis).
inline bool GoalBehind(const glm::vec3& localDirection) { return localDirection.z < 0.f; }

// What the sensors saw in the last physics step.
struct SensorFlags {
    bool front = false, right = false, left = false, rightBlock = false, leftBlock = false;
};

// The throttle and steer the sensors leave for a wanted speed (km/h) at the car's forward
// speed (m/s): none while stuck (the recovery decides), a 5 % slow-down for what stands
// ahead, the steer kept off a blocked side and pushed from a touched one, full throttle from
// 5 km/h of speed error.
void ProceedSensors(const SensorFlags& sensors, bool isStacked, float speed, float& resultThrottle, float& resultSteer,
                    float shouldBeSpeed);

// A stuck car and its way out.
struct Stuck {
    float stackTimer = 0.f;
    bool isStacked = false;
    int32_t stackSteerSign = 0;

    // One step of the timer: it runs while the body moves slower than 3 km/h and the car is
    // not stuck yet; past 3 s the car counts as stuck. It does not reset when the car moves.
    void Tick(float bodySpeedKmh, float dt);
    // The recovery manoeuvre while stuck: reverse steering away from the side the car wanted,
    // then for the last second forward with the steering swapped; the side is kept for the
    // next time once the manoeuvre ends.
    void Proceed(float& resultThrottle, float& resultSteer, float dt);
};

// Pushing against the way the car rolls (no push counts as forward).
bool IsBraking(float throttle, float speed);
// The forward force of one step: tripled while braking.
float ThrottleForce(float throttle, float speed, float dt);
// The yaw torque of one step; it turns the other way while reversing.
float SteerTorque(float steer, float speed, float dt);
// The steered wheels' angle in degrees: full lock at standstill, weakening with the speed to
// none at 1.2 times the top speed and turning over beyond it; a car without a top speed
// keeps full lock.
float SteerAngle(float steer, float speed, float maxSpeedKmh);

}  // namespace game::autopilot_driving
