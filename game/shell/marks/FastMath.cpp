/*
 * Stateless plane geometry, in which LineIntersectionRect runs Intersects on the four edges in
 * turn and a miss comes back as the zero vector.
 */
#include "game/shell/marks/FastMath.h"

#include <glm/geometric.hpp>

namespace game {

using engine::Vec3;

bool FastMath::PointInRect(const Vec3& point, const engine::Rect& rect) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

Vec3 FastMath::SetVectorLength(const Vec3& v, float size) {
    const float length = glm::length(v);
    // Keeps the division below away from a length of zero or nearly so.
    if (length <= 0.00001f) return Vec3(0.f);
    return v * (size / length);
}

bool FastMath::Intersects(const Vec3& a1, const Vec3& a2, const Vec3& b1, const Vec3& b2, Vec3& point) {
    point = Vec3(0.f);
    const float ax = a2.x - a1.x, ay = a2.y - a1.y;
    const float bx = b2.x - b1.x, by = b2.y - b1.y;
    const float cross = ax * by - ay * bx;
    // Also catches segments on one line and segments of no length, which would divide by zero
    // below.
    if (cross == 0.f) return false;
    const float cx = b1.x - a1.x, cy = b1.y - a1.y;
    // From (0.5, 0.5) to (1.5, 0.5) against the edge (0.9, 0.1)-(0.9, 0.9), cross is 0.8, t is 0.4
    // and u is 0.5, so the point is (0.9, 0.5).
    const float t = (cx * by - cy * bx) / cross;
    if (t < 0.f || t > 1.f) return false;
    const float u = (cx * ay - cy * ax) / cross;
    if (u < 0.f || u > 1.f) return false;
    point = a1 + t * (a2 - a1);
    return true;
}

Vec3 FastMath::LineIntersectionRect(const Vec3& start, const Vec3& end, const engine::Rect& rect) {
    const float left = rect.x, right = rect.x + rect.width, bottom = rect.y, top = rect.y + rect.height;
    const Vec3 edges[4][2] = {{{right, bottom, 0.f}, {right, top, 0.f}},
                              {{left, bottom, 0.f}, {left, top, 0.f}},
                              {{left, top, 0.f}, {right, top, 0.f}},
                              {{left, bottom, 0.f}, {right, bottom, 0.f}}};
    Vec3 point(0.f);
    for (const auto& edge : edges)
        if (Intersects(start, end, edge[0], edge[1], point)) return point;
    return Vec3(0.f);
}

}  // namespace game
