#pragma once
// The small plane geometry the screen marks are placed with: whether a viewport point lies in
// the marks' rectangle, a vector cut to a length, where two segments cross and where a segment
// from the view centre leaves the rectangle. Everything works in the x-y plane; z is carried
// along or zero.

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace game {

struct FastMath {
    // Inside or on the edges: x within [x, x + width], y within [y, y + height].
    static bool PointInRect(const engine::Vec3& point, const engine::Rect& rect);
    // `v` scaled to length `size`; the zero vector when |v| is at most 0.00001.
    static engine::Vec3 SetVectorLength(const engine::Vec3& v, float size);
    // Whether segments a1-a2 and b1-b2 cross (parallel ones never do). `point` is a1 + t (a2 - a1)
    // with both segments' parameters within [0, 1], or the zero vector.
    static bool Intersects(const engine::Vec3& a1, const engine::Vec3& a2, const engine::Vec3& b1, const engine::Vec3& b2,
                           engine::Vec3& point);
    // Where segment start-end crosses the rectangle's edges, tried right, left, top, bottom (the
    // first crossing wins); the zero vector when it crosses none.
    static engine::Vec3 LineIntersectionRect(const engine::Vec3& start, const engine::Vec3& end, const engine::Rect& rect);
};

}  // namespace game
