#pragma once
// Orbit angle conversions and the small numeric helpers of the camera code. Orbit state is
// yaw and elevation in radians; rotX is the yaw about the world up axis (0 looks along +Z),
// rotZ the elevation above the horizontal plane.

#include <array>
#include <utility>

#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace game {
namespace Math {

// Yaw and elevation of a direction (it need not be unit length).
void ToSpherical(const engine::Vec3& dir, float& rotX, float& rotZ);
// The unit direction of a yaw and an elevation.
void ToCartesian(float rotX, float rotZ, engine::Vec3& dir);
// v flattened onto the ground plane and normalised; zero when the flat part is not longer
// than 0.00001.
engine::Vec3 VectorXZ(const engine::Vec3& v);
// Replaces the rotation by the one that looks along its own forward with world up, which
// removes any roll.
void CorrectRotationUp(engine::Quat& rotation);

// The critically damped spring behind every camera follow and blend. velocity is the
// caller's; smoothTime is floored at 0.0001; maxSpeed limits how far the spring pulls per
// smoothTime (infinite: no limit). The result never passes the target.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
engine::Vec3 SmoothDamp(const engine::Vec3& current, const engine::Vec3& target, engine::Vec3& currentVelocity,
                        float smoothTime, float maxSpeed, float deltaTime);
// Angles in degrees: the target is first brought within 180 degrees of current.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);

float ExpN(float x, float n);  // x^n as exp(n ln x)
float Sqr(float x);
bool IsInRange(float a, float min, float max);
// (clamp(a) - min) / (max - min); 1 when max <= min.
float NormalizeValueInRange(float a, float min, float max);
float DeNormalizeValueInRange(float a, float min, float max);
// One 2 pi correction each way, into -pi..pi for angles no further than one turn out.
void ToPIRange(float& angle);
// val moved toward target by timeRel * speedPerSec, never passing it.
float ConvergeToValue(float target, float val, float timeRel, float speedPerSec);
// The common point of three planes; the origin when two of them are parallel.
engine::Vec3 Intersection3Planes(const engine::Plane& p0, const engine::Plane& p1, const engine::Plane& p2);
// The corners of the camera's near plane in world space, each where the near plane meets two
// neighbouring side planes: bottom-left, top-left, top-right, bottom-right.
std::array<engine::Vec3, 4> GetNearPlanePoints(const engine::Camera& camera);

template <class T>
void Swap(T& a, T& b) {
    std::swap(a, b);
}

}  // namespace Math
}  // namespace game
