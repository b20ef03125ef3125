/*
 * Builds, converts and blends rotations held as glm quaternions. Most results pass through
 * Normalize, and input too short to define a rotation or direction falls back to Identity.
 * LookRotation hands its parallel case to FromToRotation, and RotateTowards measures with Angle
 * before blending with SlerpUnclamped. Since q and -q are the same rotation, the blends flip one
 * end when needed to take the shorter arc.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include <glm/mat3x3.hpp>

namespace engine::Quaternion {

namespace {

Quat Negated(const Quat& q) { return Quat(-q.w, -q.x, -q.y, -q.z); }

// Rotation whose columns are the given orthonormal basis.
Quat FromBasis(const Vec3& x, const Vec3& y, const Vec3& z) {
    return Normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace

// For unit quaternions this is the cosine of half the angle between the rotations, negative when
// the signs put them on the longer arc.
float Dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quat Normalize(const Quat& q) {
    const float length = std::sqrt(Dot(q, q));
    // Written as a negated test so that a NaN length also gives Identity.
    if (!(length > Vector::NormalizeThreshold)) return Identity;
    return Quat(q.w / length, q.x / length, q.y / length, q.z / length);
}

Quat Inverse(const Quat& q) {
    const float sqrLength = Dot(q, q);
    if (!(sqrLength > Vector::TinySqrLength)) return Identity;
    // The conjugate over the squared length inverts non-unit quaternions too: w = 2 alone gives 2
    // / 4 = 0.5.
    return Quat(q.w / sqrLength, -q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = Vector::Normalized(axis);
    if (unit == Vector::Zero) return Identity;
    // A quaternion stores half the angle: 90 degrees gives w = 0.7071 and a vector part of length
    // 0.7071.
    const float half = degrees * Scalar::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return Quat(std::cos(half), unit.x * s, unit.y * s, unit.z * s);
}

void ToAngleAxis(const Quat& q, float& degrees, Vec3& axis) {
    Quat n = Normalize(q);
    const float sinHalf = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // sinHalf is never negative, so atan2 gives 0..180 degrees and doubling gives 0..360; a
    // negative w yields more than 180.
    degrees = 2.0f * std::atan2(sinHalf, n.w) * Scalar::Rad2Deg;
    axis = sinHalf > 1e-7f ? Vec3(n.x, n.y, n.z) / sinHalf : Vector::Right;
}

Quat Euler(float x, float y, float z) {
    // EulerAngles reads its matrix entries for exactly this product, so a change of order here
    // must be made there too.
    return AngleAxis(y, Vector::Up) * AngleAxis(x, Vector::Right) * AngleAxis(z, Vector::Forward);
}

Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vec3 EulerAngles(const Quat& q) {
    const Quat n = Normalize(q);
    const float x = n.x, y = n.y, z = n.z, w = n.w;
    // Entries of the rotation matrix R = Ry * Rx * Rz (row, column).
    const float m12 = 2.0f * (y * z - w * x);  // -sin(pitch)
    const float m02 = 2.0f * (x * z + w * y);  // sin(yaw) cos(pitch)
    const float m22 = 1.0f - 2.0f * (x * x + y * y);  // cos(yaw) cos(pitch)
    const float m10 = 2.0f * (x * y + w * z);  // sin(roll) cos(pitch)
    const float m11 = 1.0f - 2.0f * (x * x + z * z);  // cos(roll) cos(pitch)

    // The root is not negative, so pitch comes out within -90..90 before wrapping; a pitch of 120
    // returns as a different triple for the same rotation.
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    float pitch = std::atan2(-m12, cosPitch);
    float yaw;
    float roll;
    // Yaw and roll are both read from entries scaled by cos(pitch), which fade to rounding noise
    // within about 0.03 degrees of vertical.
    if (cosPitch > 5e-4f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only yaw +- roll is defined.
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        // At pitch 90 these entries hold the sine and cosine of yaw - roll, so yaw 30 with roll 10
        // reads back as yaw 20 and roll 0.
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {Scalar::Repeat(pitch * Scalar::Rad2Deg, 360.0f),
            Scalar::Repeat(yaw * Scalar::Rad2Deg, 360.0f),
            Scalar::Repeat(roll * Scalar::Rad2Deg, 360.0f)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Vector::Normalized(forward);
    if (z == Vector::Zero) return Identity;
    const Vec3 x = Vector::Normalized(Vector::Cross(up, z));
    if (x == Vector::Zero) return FromToRotation(Vector::Forward, z);
    // z and x are already perpendicular unit vectors, so this needs no normalising.
    const Vec3 y = Vector::Cross(z, x);
    return FromBasis(x, y, z);
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Vector::Normalized(from);
    const Vec3 b = Vector::Normalized(to);
    if (a == Vector::Zero || b == Vector::Zero) return Identity;

    const float d = Vector::Dot(a, b);
    // Near opposite directions both 1 + d and the cross product vanish, leaving the half-way
    // quaternion without an axis, so one is chosen here.
    if (d < -0.999999f) {
        Vec3 axis = Vector::Cross(a, Vector::Up);
        // Up gives no usable axis when a runs along it. The length of the axis does not matter, as
        // AngleAxis normalises it.
        if (Vector::SqrMagnitude(axis) < 1e-6f) axis = Vector::Cross(a, Vector::Right);
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (1 + d, a x b) normalised.
    const Vec3 c = Vector::Cross(a, b);
    // At 90 degrees d is 0 and the cross product has length 1, so normalising gives w = 0.7071,
    // the cosine of 45.
    return Normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

float Angle(const Quat& a, const Quat& b) {
    const Quat r = Inverse(a) * b;
    const float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // fabs treats q and -q alike, so a relative turn of 270 degrees counts as 90.
    return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * Scalar::Rad2Deg;
}

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    Quat end = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        end = Negated(b);
        cosTheta = -cosTheta;
    }
    // sinTheta below would approach zero for nearly equal rotations; at this closeness the linear
    // blend is almost identical.
    if (cosTheta > 0.9995f) return LerpUnclamped(a, end, t);

    const float theta = std::acos(Scalar::Clamp(cosTheta, -1.0f, 1.0f));
    const float sinTheta = std::sin(theta);
    // With theta 60 degrees and t = 0.5, both weights are 0.5 / 0.866 = 0.577.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Quat(a.w * wa + end.w * wb, a.x * wa + end.x * wb, a.y * wa + end.y * wb,
                          a.z * wa + end.z * wb));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return SlerpUnclamped(a, b, Scalar::Clamp01(t));
}

Quat LerpUnclamped(const Quat& a, const Quat& b, float t) {
    // Checked again here because callers also reach this directly, not only through
    // SlerpUnclamped.
    const Quat end = Dot(a, b) < 0.0f ? Negated(b) : b;
    const float s = 1.0f - t;
    return Normalize(Quat(a.w * s + end.w * t, a.x * s + end.x * t, a.y * s + end.y * t,
                          a.z * s + end.z * t));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    return LerpUnclamped(a, b, Scalar::Clamp01(t));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Returns before the division by angle. Otherwise a 30 degree limit on a 90 degree gap gives t
    // = 1/3, and a negative limit turns away from the target.
    if (angle == 0.0f) return to;
    const float t = std::fmin(1.0f, maxDegreesDelta / angle);
    if (t >= 1.0f) return to;
    return SlerpUnclamped(from, to, t);
}

}  // namespace engine::Quaternion
