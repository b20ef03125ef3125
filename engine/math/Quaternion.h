#pragma once

// Rotations as unit quaternions. Euler angles are in degrees and applied
// about Z (roll), then X (pitch), then Y (yaw): Euler(x, y, z) equals
// AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// With the left-handed axes this means positive yaw turns Forward toward
// Right, positive pitch turns Forward toward Down and positive roll turns
// Right toward Up.
//
// glm's operators apply: q * v rotates v, and a * b is the rotation that
// applies b first, then a.

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"

namespace engine {

using Quat = glm::quat;

namespace Quaternion {

inline constexpr Quat Identity{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z

float Dot(const Quat& a, const Quat& b);
// q scaled to unit length; identity when q is (nearly) zero.
Quat Normalize(const Quat& q);
Quat Inverse(const Quat& q);

Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation angle in degrees (0..360) and unit axis; Right for identity.
void ToAngleAxis(const Quat& q, float& degrees, Vec3& axis);

Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
// Euler angles of q, each in [0, 360). At +-90 degrees pitch the roll is
// folded into the yaw and reported as 0.
Vec3 EulerAngles(const Quat& q);

// Rotation taking Forward to 'forward' and Up as close to 'up' as the
// forward direction allows. Zero forward gives identity; an up parallel to
// forward falls back to the shortest rotation from Forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vector::Up);
// Shortest rotation taking direction 'from' to direction 'to'. Opposite
// directions turn 180 degrees about an axis perpendicular to 'from'
// (preferring Up); a zero direction gives identity.
Quat FromToRotation(const Vec3& from, const Vec3& to);

// Angle in degrees (0..180) between two orientations.
float Angle(const Quat& a, const Quat& b);

// Spherical interpolation along the shorter arc. Slerp clamps t to 0..1.
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation along the shorter arc, t clamped.
Quat LerpUnclamped(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);

// Turns 'from' toward 'to' by at most maxDegreesDelta, landing on 'to'.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);

inline Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }

}  // namespace Quaternion
}  // namespace engine
