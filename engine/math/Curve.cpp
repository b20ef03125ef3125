/*
 * Builds and samples a curve from keys kept sorted by time, with finite and distinct times. The
 * constructor sets up that order, the factories go through it, and Evaluate depends on it for its
 * binary search and for dividing by the segment length.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys without a usable time cannot be ordered; they are dropped.
    std::erase_if(keys_, [](const Keyframe& k) { return !std::isfinite(k.time); });
    // Stable, so keys sharing a time stay in input order and the unique pass, which compares
    // neighbours only, keeps the first given.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
    keys_.erase(std::unique(keys_.begin(), keys_.end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
                keys_.end());
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 1) to (2, 5) the slope is 2. With equal times the slope is 0 and the constructor
    // drops the second key, leaving a constant v0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float t0, float t1, float value) {
    return Curve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // These two exits also cover a one-key curve, and they guarantee a key on each side of t for
    // the search below.
    if (!(t > keys_.front().time)) return keys_.front().value;  // also catches NaN
    if (t >= keys_.back().time) return keys_.back().value;

    // First key strictly after t; keys have distinct times, so the segment
    // [k0, k1) has positive length.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k0 = *std::prev(next);
    const Keyframe& k1 = *next;

    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    // An infinite slope times a zero weight would give NaN, so the step is taken before the blend.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0..1, hence the factor dt. With flat
    // tangents, s = 0.25 moves 0.15625 of the way from k0 to k1.
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

int Curve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    // lower_bound gives the first key not earlier than the new one, so a key at the same time can
    // only be here.
    if (at != keys_.end() && at->time == key.time) return -1;
    return static_cast<int>(std::distance(keys_.begin(), keys_.insert(at, key)));
}

void Curve::RemoveKey(std::size_t index) {
    if (index < keys_.size()) keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace engine
