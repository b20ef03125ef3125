#pragma once

// A plane as a unit normal and a distance: points p on it satisfy
// Dot(normal, p) + distance == 0, so distance is minus the offset of the
// plane along its normal.

#include <cmath>

#include "engine/math/Ray.h"

namespace engine {

struct Plane {
    Vec3 normal{Vector::Up};
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vec3& normal_, float distance_)
        : normal(Vector::Normalized(normal_)), distance(distance_) {}
    Plane(const Vec3& normal_, const Vec3& point)
        : normal(Vector::Normalized(normal_)), distance(-Vector::Dot(normal, point)) {}
    // Through three points; the normal faces the side from which a, b, c run
    // clockwise (normal = Cross(b - a, c - a), normalised). Collinear points
    // give a zero normal.
    Plane(const Vec3& a, const Vec3& b, const Vec3& c)
        : Plane(Vector::Cross(b - a, c - a), a) {}

    // Positive on the side the normal points to.
    float GetDistanceToPoint(const Vec3& p) const { return Vector::Dot(normal, p) + distance; }
    bool GetSide(const Vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(const Vec3& a, const Vec3& b) const { return GetSide(a) == GetSide(b); }
    Vec3 ClosestPointOnPlane(const Vec3& p) const { return p - normal * GetDistanceToPoint(p); }
    Plane Flipped() const { return Plane(-normal, -distance); }

    // Distance along the ray to the plane. Returns true only for a hit in
    // front of the origin; a plane behind gives false with a negative
    // distance, and a ray parallel to the plane gives false with 0.
    // 'enter' may be null.
    bool Raycast(const Ray& ray, float* enter) const {
        const float along = Vector::Dot(ray.direction, normal);
        const float toPlane = -GetDistanceToPoint(ray.origin);
        if (std::fabs(along) < 1e-6f) {
            if (enter) *enter = 0.0f;
            return false;
        }
        const float t = toPlane / along;
        if (enter) *enter = t;
        return t > 0.0f;
    }
};

}  // namespace engine
