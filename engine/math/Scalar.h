#pragma once

// Single-float helpers shared by gameplay, camera and animation code.
// Angles are in degrees unless a name says otherwise.

#include <cmath>
#include <limits>

namespace engine::Scalar {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest positive float (a denormal), 1.401298e-45.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

inline int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, clamped to 0..1; 0 when the range is empty.
inline float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// +1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

// Steps current toward target by at most maxDelta, never passing it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// t wrapped into [0, length). A non-positive length gives 0.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length (e.g. a tiny negative t); that is 0.
    if (r >= length || r < 0.0f) r = 0.0f;
    return r;
}

// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// Shortest signed difference from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// MoveTowards for angles: takes the short way round and lands on target
// itself (not a wrapped copy) once within maxDelta.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to; t is clamped.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring toward target (the smoothing law of every follow
// and blend). velocity is kept by the caller between calls. smoothTime is
// roughly the time to reach the target and is floored at 0.0001; maxSpeed
// limits how far the spring may pull per smoothTime. Never overshoots.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = std::fmax(0.0f, maxSpeed) * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;

    // Landed past the requested target: stop exactly on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}

// SmoothDamp the short way round; the result is not wrapped into 0..360.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float deltaTime) {
    return SmoothDampAngle(current, target, velocity, smoothTime, Infinity, deltaTime);
}

// Nearest integer value, ties to the even neighbour: 0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2, -0.5 -> 0. Independent of the floating-point rounding mode.
inline float RoundHalfToEven(float f) {
    if (!std::isfinite(f)) return f;
    const float lower = std::floor(f);
    const float fraction = f - lower;  // exact for floats
    if (fraction < 0.5f) return lower + 0.0f;
    if (fraction > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower + 0.0f : lower + 1.0f;
}

// Float to int with NaN giving 0 and out-of-range values saturating, so bad
// data never reaches an undefined conversion.
inline int ToIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

inline float Round(float f) { return RoundHalfToEven(f); }
inline int RoundToInt(float f) { return ToIntSaturated(RoundHalfToEven(f)); }
inline int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
inline int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }

}  // namespace engine::Scalar
