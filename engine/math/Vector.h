#pragma once

// Vector types and helpers. World axes: X right, Y up, Z forward
// (left-handed). Cross keeps the ordinary formula, so Cross(Right, Up) is
// Forward. Angles are in degrees.

#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Scalar.h"

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

namespace Vector {

inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Back{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Zero{0.0f, 0.0f, 0.0f};

// Vectors shorter than this normalise to zero.
inline constexpr float NormalizeThreshold = 1e-5f;
// Squared lengths below this count as zero where a division follows.
inline constexpr float TinySqrLength = 1e-15f;

inline float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Dot(const Vec4& a, const Vec4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <typename V> float SqrMagnitude(const V& v) { return Dot(v, v); }
template <typename V> float Magnitude(const V& v) { return std::sqrt(Dot(v, v)); }
template <typename V> float Distance(const V& a, const V& b) { return Magnitude(a - b); }

// Unit vector along v, or zero when v is shorter than NormalizeThreshold.
template <typename V> V Normalized(const V& v) {
    const float length = Magnitude(v);
    return length > NormalizeThreshold ? v / length : V(0.0f);
}

template <typename V> V Scale(const V& a, const V& b) { return a * b; }
template <typename V> V Min(const V& a, const V& b) { return glm::min(a, b); }
template <typename V> V Max(const V& a, const V& b) { return glm::max(a, b); }

template <typename V> V LerpUnclamped(const V& a, const V& b, float t) { return a + (b - a) * t; }
template <typename V> V Lerp(const V& a, const V& b, float t) {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}

// Steps current toward target by at most maxDistanceDelta, never passing it.
template <typename V> V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float sqrDistance = Dot(toTarget, toTarget);
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// v shortened to at most maxLength (a negative maxLength counts as 0).
template <typename V> V ClampMagnitude(const V& v, float maxLength) {
    maxLength = std::fmax(0.0f, maxLength);
    const float sqrLength = Dot(v, v);
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

// Unsigned angle between two directions, 0..180 degrees; 0 when either is zero.
inline float Angle(const Vec3& from, const Vec3& to) {
    // atan2 stays accurate near 0 and 180 degrees where acos does not.
    return std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * Scalar::Rad2Deg;
}

inline float Angle(const Vec2& from, const Vec2& to) {
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * Scalar::Rad2Deg;
}

// Angle from 'from' to 'to', positive when turning about 'axis' the way a
// positive rotation about it turns (e.g. Forward to Right about Up is +90).
inline float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return Angle(from, to) * Scalar::Sign(Dot(axis, Cross(from, to)));
}

// 2D: positive when turning from X toward Y.
inline float SignedAngle(const Vec2& from, const Vec2& to) {
    return Angle(from, to) * Scalar::Sign(from.x * to.y - from.y * to.x);
}

// v projected onto the line along onNormal (which need not be unit length).
inline Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    const float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < TinySqrLength) return Zero;
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

// v with its component along planeNormal removed.
inline Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    return v - Project(v, planeNormal);
}

// inDirection mirrored by the plane with unit normal inNormal.
template <typename V> V Reflect(const V& inDirection, const V& inNormal) {
    return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
}

// Vector form of Scalar::SmoothDamp: the pull toward target is limited in
// length to maxSpeed * smoothTime, and the result never passes the target.
inline Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity,
                       float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vec3 limitedTarget = current - change;

    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vec3 output = limitedTarget + (change + temp) * e;

    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero;
    }
    return output;
}

inline Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity,
                       float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Scalar::Infinity, deltaTime);
}

}  // namespace Vector
}  // namespace engine
