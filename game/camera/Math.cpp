/*
 * Stateless numeric helpers for orbit angles, smoothing, ranges and frustum corners. The damping
 * functions forward to the engine and keep their spring state in the caller's velocity, so each
 * smoothed value needs its own variable carried from call to call. The near plane corners are
 * built on the three-plane intersection.
 */
#include "game/camera/Math.h"

#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"

namespace game::Math {

using engine::Vec3;

void ToSpherical(const Vec3& dir, float& rotX, float& rotZ) {
    rotX = std::atan2(dir.x, dir.z);
    // Dividing height by horizontal length keeps the elevation within -pi/2..pi/2 and makes the
    // vector's length cancel out: (1, 1, 0) gives yaw pi/2 and elevation pi/4.
    rotZ = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void ToCartesian(float rotX, float rotZ, Vec3& dir) {
    const float c = std::cos(rotZ);
    dir = Vec3(std::sin(rotX) * c, std::sin(rotZ), std::cos(rotX) * c);
}

Vec3 VectorXZ(const Vec3& v) {
    const Vec3 flat(v.x, 0.0f, v.z);
    const float length = engine::Vector::Magnitude(flat);
    return length > 0.00001f ? flat / length : Vec3(0.0f);
}

void CorrectRotationUp(engine::Quat& rotation) {
    rotation = engine::Quaternion::LookRotation(rotation * engine::Vector::Forward, engine::Vector::Up);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    return engine::Scalar::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& currentVelocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    return engine::Vector::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    return engine::Scalar::SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Needs a positive x: the logarithm of a negative one is NaN, which carries through to the result.
float ExpN(float x, float n) { return std::exp(n * std::log(x)); }

float Sqr(float x) { return x * x; }

bool IsInRange(float a, float min, float max) { return min <= a && a <= max; }

float NormalizeValueInRange(float a, float min, float max) {
    // Handles an empty range first, since the division below would otherwise be by zero. For
    // 10..20, an input of 15 gives 0.5 and 25 gives 1.
    if (max <= min) return 1.0f;
    return (engine::Scalar::Clamp(a, min, max) - min) / (max - min);
}

float DeNormalizeValueInRange(float a, float min, float max) {
    return min + engine::Scalar::Clamp01(a) * (max - min);
}

void ToPIRange(float& angle) {
    const float pi = engine::Scalar::Pi;
    // An angle of 4 becomes about -2.28; one of 10 only drops to about 3.72, still outside the
    // range.
    if (angle < -pi) angle += 2.0f * pi;
    if (angle > pi) angle -= 2.0f * pi;
}

float ConvergeToValue(float target, float val, float timeRel, float speedPerSec) {
    const float step = timeRel * speedPerSec;
    // The cap stops an overshoot: from 9 toward 10 with a step of 3, the result is 10, not 12.
    if (val < target) return std::fmin(val + step, target);
    if (val > target) return std::fmax(val - step, target);
    return val;
}

Vec3 Intersection3Planes(const engine::Plane& p0, const engine::Plane& p1, const engine::Plane& p2) {
    using engine::Vector::Cross;
    using engine::Vector::Dot;
    const Vec3 n12 = Cross(p1.normal, p2.normal);
    const float det = Dot(p0.normal, n12);
    // The determinant also vanishes when the three normals lie in one plane, even if no two are
    // parallel; there is then no single common point to divide out.
    if (std::fabs(det) < 1e-12f) return Vec3(0.0f);
    // Each plane holds Dot(n, x) = -distance.
    return (n12 * -p0.distance + Cross(p2.normal, p0.normal) * -p1.distance +
            Cross(p0.normal, p1.normal) * -p2.distance) /
           det;
}

std::array<Vec3, 4> GetNearPlanePoints(const engine::Camera& camera) {
    // Planes: left, right, bottom, top, near, far.
    const engine::FrustumPlanes p = camera.Planes();
    return {Intersection3Planes(p[4], p[0], p[2]), Intersection3Planes(p[4], p[0], p[3]),
            Intersection3Planes(p[4], p[1], p[3]), Intersection3Planes(p[4], p[1], p[2])};
}

}  // namespace game::Math
