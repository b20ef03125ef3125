#pragma once
// Interpolation curves of the camera code. The weighted forms work on floats, 2D and 3D
// vectors alike; t is never clamped, so values beyond 0..1 extrapolate along the curve.

#include <cmath>
#include <type_traits>

#include "engine/math/Vector.h"

namespace game {
namespace Interpolation {

template <class V>
concept Blendable = std::is_same_v<V, float> || std::is_same_v<V, engine::Vec2> || std::is_same_v<V, engine::Vec3>;

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// a * (1 - w) + b * w for a weight w of t.
template <Blendable V>
V Weighted(const V& a, const V& b, float w) {
    return a * (1.0f - w) + b * w;
}

// Smoothstep: w = 3t^2 - 2t^3.
template <Blendable V>
V LerpS(const V& a, const V& b, float t) {
    return Weighted(a, b, 3.0f * t * t - 2.0f * t * t * t);
}

// Fast start, soft landing: w = t + t^2 - t^3 (0.625 at t = 0.5).
template <Blendable V>
V LerpS2(const V& a, const V& b, float t) {
    return Weighted(a, b, t + t * t - t * t * t);
}

// w = 1 - t - t^2 + t^3: runs from b at t = 0 back to a at t = 1.
template <Blendable V>
V LerpS3(const V& a, const V& b, float t) {
    return Weighted(a, b, 1.0f - t - t * t + t * t * t);
}

// w = t^n.
template <Blendable V>
V LerpExpN(const V& a, const V& b, float t, float n) {
    return Weighted(a, b, std::pow(t, n));
}

// The cubic through four evenly spaced samples, between y1 (t = 0) and y2 (t = 1).
template <Blendable V>
V Cubic(const V& y0, const V& y1, const V& y2, const V& y3, float t) {
    const V a0 = y3 - y2 - y0 + y1;
    const V a1 = y0 - y1 - a0;
    const V a2 = y2 - y0;
    const V a3 = y1;
    return a0 * (t * t * t) + a1 * (t * t) + a2 * t + a3;
}

// The Catmull-Rom spline point between p1 (t = 0) and p2 (t = 1).
template <Blendable V>
V CatmullRom(const V& p0, const V& p1, const V& p2, const V& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return ((p1 * 2.0f) + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Cubic ease-in-out from b by c over the duration d, at time t.
inline float EaseInOutCubic(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}

// The step next - prev, limited to at most speed * dt when next >= 0 and to at least
// -speed * dt when next < 0.
inline float InterpolateTowards(float prev, float next, float speed, float dt) {
    const float step = speed * dt;
    const float diff = next - prev;
    if (next >= 0.0f) return std::fmin(diff, step);
    return std::fmax(diff, -step);
}

}  // namespace Interpolation
}  // namespace game
