/*
 * Takes the six planes of a view volume from a matrix and tests boxes against them, with the
 * normals pointing inwards.
 */
#include "engine/render/Frustum.h"

namespace engine {

FrustumPlanes PlanesFromMatrix(const Mat4& m) {
    // Row i of a column-major glm matrix.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Inside means -w <= x <= w, and likewise for y and z; each side of that gives one plane. The
    // near plane r3 + r2 assumes depth from -1 to 1.
    const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        const Vec3 n(raw[i]);
        const float length = Vector::Magnitude(n);
        planes[size_t(i)].normal = length > 0 ? n / length : n;
        planes[size_t(i)].distance = length > 0 ? raw[i].w / length : raw[i].w;
    }
    return planes;
}

// If even the farthest corner is behind one plane, the whole box is outside. A box near a frustum
// edge may pass though it is outside; touching a plane counts as inside.
bool BoxInPlanes(const FrustumPlanes& planes, const Bounds& box) {
    for (const Plane& p : planes) {
        // The box corner farthest along the plane's normal.
        const Vec3 far = box.center + Vec3(p.normal.x >= 0 ? box.extents.x : -box.extents.x,
                                           p.normal.y >= 0 ? box.extents.y : -box.extents.y,
                                           p.normal.z >= 0 ? box.extents.z : -box.extents.z);
        if (p.GetDistanceToPoint(far) < 0) return false;
    }
    return true;
}

}  // namespace engine
