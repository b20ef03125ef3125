/*
 * Computes single-frame camera changes from the values passed in, keeping nothing between calls;
 * the aim assist's two counters belong to the caller and are updated through references.
 * Configured pitch values are in degrees while orbit angles are in radians, so the pitch functions
 * convert with a sign flip and convert back the same way. Follow speed and the stick's sideways
 * share scale the yaw swing, and that speed also gates the pitch return.
 */
#include "game/camera/modes/ThirdPersonSteps.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace game::ThirdPersonSteps {

using engine::Vec2;
using engine::Vec3;
namespace Scalar = engine::Scalar;

bool NonZero(const Vec2& v) { return engine::Vector::SqrMagnitude(v) > Scalar::Epsilon; }

float ClampPitch(float rotY, float rotationYMin, float rotationYMax) {
    const float p = -rotY * Scalar::Rad2Deg;
    // With a maximum of 70, rotY = -1.4 gives p of about 80.2, so the result is -70 degrees in
    // radians, about -1.22.
    if (p > rotationYMax) return -rotationYMax * Scalar::Deg2Rad;
    if (p < rotationYMin) return -rotationYMin * Scalar::Deg2Rad;
    return rotY;
}

float FollowVelocity(const Vec3& targetPos, const Vec3& lastTargetPos, float frameTime) {
    if (!(frameTime > Scalar::Epsilon)) return 0.0f;
    const Vec2 flat(targetPos.x - lastTargetPos.x, targetPos.z - lastTargetPos.z);
    // The distance is capped before the division, so a 30-unit teleport in a 0.02 s frame yields
    // 250 rather than 1500.
    return std::fmin(engine::Vector::Magnitude(flat), MaxFollowStep) / frameTime;
}

float SidewaysShare(const Vec2& move) {
    const float length = engine::Vector::Magnitude(move);
    if (!(length > engine::Vector::NormalizeThreshold)) return 0.0f;
    const Vec2 m = move / length;
    return std::sin(std::atan2(m.x, m.y));
}

float SwingYaw(float rotationInputTimeout, float targetVelocity, float followCoef, float sidewaysShare,
               float frameTime) {
    return Scalar::Clamp01(rotationInputTimeout) * targetVelocity * followCoef * sidewaysShare * frameTime *
           SwingScale;
}

float ReturnPitch(float rotY, bool rotationInput, float rotationInputTimeout, float targetVelocity,
                  float defaultYRotation, float autoYRotation, float frameTime) {
    if (rotationInput || !(targetVelocity > AutoYRotationMinSpeed)) return rotY;
    float p = -rotY * Scalar::Rad2Deg;
    const float t1 = Scalar::Clamp01(rotationInputTimeout);
    const float t2 = Scalar::Clamp01(targetVelocity * autoYRotation * frameTime);
    // At speed 5, gain 2 and 0.02 s, t2 is 0.2; half a second after the last look input t is 0.1,
    // so a pitch of 30 with default 10 becomes 28.
    const float t = Scalar::Clamp01(t1 * t2);
    p = p + (defaultYRotation - p) * t;
    return -p * Scalar::Deg2Rad;
}

float DeadZoneRadius(const Vec3& localOffsetDir, const Vec2& deadZone) {
    const float theta = std::atan2(localOffsetDir.x, localOffsetDir.z);
    const float across = deadZone.x * std::sin(theta);
    const float along = deadZone.y * std::cos(theta);
    return std::sqrt(across * across + along * along);
}

std::optional<Vec3> DeadZoneGoal(const Vec3& targetPos, const Vec3& followed, const engine::Quat& cameraRotation,
                                 const Vec2& deadZone) {
    const Vec3 d = followed - targetPos;
    const float length = engine::Vector::Magnitude(d);
    // For half-widths of zero or more the rim radius lies between the two, so a length above
    // neither is surely inside. This exit also keeps a zero length out of the division below.
    if (!(length > deadZone.x || length > deadZone.y)) return std::nullopt;
    const Vec3 unit = d / length;
    const Vec3 local = engine::Quaternion::Inverse(cameraRotation) * unit;
    const float radius = DeadZoneRadius(local, deadZone);
    if (!(length > radius)) return std::nullopt;
    // With a distance of 5 and a rim radius of 2, the goal lies 3 units from targetPos, which
    // leaves the followed position exactly on the rim.
    return targetPos + unit * (length - radius);
}

float CountDownReset(float resetTimeout, float rotationInputTimeout, float autoResetTimeout, float timeStep) {
    resetTimeout -= timeStep;
    // Tested after the subtraction, so recent look input leaves the full timeout rather than one
    // step less.
    if (rotationInputTimeout < LookInputRecent) resetTimeout = autoResetTimeout;
    return resetTimeout;
}

bool IsHome(float rotX, float rotY, float homeYaw, float homeElevation) {
    // For home 3.1 and rotX -3.1 the plain difference is 6.2, but the remainder is about -0.08,
    // which is within tolerance.
    const float yaw = std::remainder(homeYaw - rotX, 2.0f * Scalar::Pi);
    return std::fabs(yaw) < HomeTolerance && std::fabs(homeElevation - rotY) < HomeTolerance;
}

Vec3 TurnToward(const Vec3& dir, const Vec3& home, float t) {
    const engine::Quat turn = engine::Quaternion::FromToRotation(dir, home);
    // Applying part of the rotation keeps the length of dir, which a straight blend of the two
    // vectors would shorten.
    return engine::Quaternion::Slerp(engine::Quaternion::Identity, turn, t) * dir;
}

std::optional<Vec3> AutoAimStep(float& currentAutoAimDuration, bool& currentAutoAimPerformed, bool aiming,
                                bool hasTarget, const Vec3& forward, const Vec3& toTarget, float sensitivity,
                                float assistDuration, float frameTime) {
    if (currentAutoAimPerformed) {
        if (!aiming || !hasTarget) {
            currentAutoAimPerformed = false;
            currentAutoAimDuration = 0.0f;
        }
        // The releasing call returns nothing either, so a new assist starts on the next call at
        // the earliest.
        return std::nullopt;
    }
    if (!aiming || !hasTarget) return std::nullopt;
    const float t = Scalar::Clamp01(sensitivity * frameTime);
    const Vec3 turned = forward + (toTarget - forward) * t;
    currentAutoAimDuration += frameTime;
    // The call that reaches the duration still returns its turn; only later calls are held back.
    if (currentAutoAimDuration >= assistDuration) currentAutoAimPerformed = true;
    return turned;
}

}  // namespace game::ThirdPersonSteps
