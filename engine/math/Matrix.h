#pragma once

// 4x4 transforms (glm, column vectors: m * v). A transform hierarchy composes
// local matrices with TRS and reads world position, rotation and scale back
// with the Get* helpers.

#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/math/Quaternion.h"

namespace engine {

using Mat4 = glm::mat4;

namespace Matrix {

inline const Mat4 Identity{1.0f};

// Scale, then rotate, then translate.
inline Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 r = glm::mat3_cast(Quaternion::Normalize(rotation));
    Mat4 m{1.0f};
    m[0] = Vec4(r[0] * scale.x, 0.0f);
    m[1] = Vec4(r[1] * scale.y, 0.0f);
    m[2] = Vec4(r[2] * scale.z, 0.0f);
    m[3] = Vec4(position, 1.0f);
    return m;
}

inline Mat4 Translate(const Vec3& position) {
    return TRS(position, Quaternion::Identity, Vector::One);
}
inline Mat4 Rotate(const Quat& rotation) { return TRS(Vector::Zero, rotation, Vector::One); }
inline Mat4 Scale(const Vec3& scale) { return TRS(Vector::Zero, Quaternion::Identity, scale); }

// General inverse; a singular matrix (e.g. a zero scale) gives all zeros
// rather than infinities.
inline Mat4 Inverse(const Mat4& m) {
    if (glm::determinant(m) == 0.0f) return Mat4{0.0f};
    return glm::inverse(m);
}

// Full projective transform of a point, dividing by w (w == 0 gives no divide).
inline Vec3 MultiplyPoint(const Mat4& m, const Vec3& p) {
    const Vec4 r = m * Vec4(p, 1.0f);
    if (r.w == 0.0f) return Vec3(r);
    return Vec3(r) / r.w;
}

// Affine transform of a point: ignores the projective row, so it is cheaper
// and suits every TRS matrix.
inline Vec3 MultiplyPoint3x4(const Mat4& m, const Vec3& p) {
    return Vec3(m[0]) * p.x + Vec3(m[1]) * p.y + Vec3(m[2]) * p.z + Vec3(m[3]);
}

// Direction transform: rotation and scale, no translation.
inline Vec3 MultiplyVector(const Mat4& m, const Vec3& v) {
    return Vec3(m[0]) * v.x + Vec3(m[1]) * v.y + Vec3(m[2]) * v.z;
}

inline Vec3 GetPosition(const Mat4& m) { return Vec3(m[3]); }

// Scale read back as the lengths of the basis columns. A mirroring matrix
// (negative determinant) reports the mirror on X, which together with
// GetRotation rebuilds the same matrix. Lossy once a hierarchy mixes
// rotation with non-uniform scale (the basis is then skewed).
inline Vec3 GetLossyScale(const Mat4& m) {
    Vec3 s{Vector::Magnitude(Vec3(m[0])), Vector::Magnitude(Vec3(m[1])),
           Vector::Magnitude(Vec3(m[2]))};
    if (glm::determinant(glm::mat3(m)) < 0.0f) s.x = -s.x;
    return s;
}

// Rotation that looks along the matrix's Z column with its Y column as up,
// which also copes with skewed bases.
inline Quat GetRotation(const Mat4& m) {
    return Quaternion::LookRotation(Vec3(m[2]), Vec3(m[1]));
}

}  // namespace Matrix
}  // namespace engine
