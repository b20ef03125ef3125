#pragma once

// Axis-aligned box as a centre and half-size (extents). Including this
// header also brings in Ray and Rect.

#include <cmath>
#include <utility>

#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};

    static Bounds FromCenterSize(const Vec3& center, const Vec3& size) {
        return {center, size * 0.5f};
    }
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }

    void SetMinMax(const Vec3& min, const Vec3& max) { *this = FromMinMax(min, max); }

    // Grows the box just enough to hold the point or box.
    void Encapsulate(const Vec3& point) {
        SetMinMax(Vector::Min(min(), point), Vector::Max(max(), point));
    }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector::Min(min(), other.min()), Vector::Max(max(), other.max()));
    }

    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { extents += Vec3(amount * 0.5f); }
    void Expand(const Vec3& amount) { extents += amount * 0.5f; }

    // Faces count as inside.
    bool Contains(const Vec3& p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }

    // Boxes that touch on a face intersect.
    bool Intersects(const Bounds& other) const {
        const Vec3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y &&
               lo.z <= ohi.z && hi.z >= olo.z;
    }

    // The point of the box nearest to p; p itself when inside.
    Vec3 ClosestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }

    // Squared distance from p to the box; 0 inside.
    float SqrDistance(const Vec3& p) const { return Vector::SqrMagnitude(p - ClosestPoint(p)); }

    // Distance along the ray to where it enters the box (0 when the origin is
    // inside). Returns false when the ray misses or the box lies behind it.
    // 'distance' may be null.
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const {
        const Vec3 lo = min(), hi = max();
        float tEnter = 0.0f;
        float tExit = Scalar::Infinity;
        for (int axis = 0; axis < 3; ++axis) {
            const float o = ray.origin[axis];
            const float d = ray.direction[axis];
            if (std::fabs(d) < 1e-12f) {
                // Parallel to this pair of faces: inside the slab or a miss.
                if (o < lo[axis] || o > hi[axis]) return false;
                continue;
            }
            float t0 = (lo[axis] - o) / d;
            float t1 = (hi[axis] - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            tEnter = std::fmax(tEnter, t0);
            tExit = std::fmin(tExit, t1);
            if (tEnter > tExit) return false;
        }
        if (distance) *distance = tEnter;
        return true;
    }

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
