/*
 * Runs a smooth curve through a list of local points and answers questions about it by distance in
 * world units. Refresh walks the curve into a table of world positions with the distance travelled
 * so far; Length, Wrap, Evaluate and NearestDistance go through it first. The table is reused
 * until the points or the closed flag are set or the object's world matrix changes.
 */
#include "engine/splines/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"

ENGINE_REGISTER_COMPONENT(engine::Spline, "Spline");

namespace engine {

namespace {

constexpr int kSamplesPerSegment = 24;

Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

}  // namespace

void Spline::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    dirty_ = true;
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    dirty_ = true;
}

size_t Spline::SegmentCount() const {
    // Four points make three segments when open and four when closed, the last leading back to the
    // first point.
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

Vec3 Spline::Curve(size_t segment, float t) const {
    const long n = long(points_.size());
    auto at = [&](long i) -> Vec3 {
        // The double remainder also brings negative indices into range: with four points, -1
        // becomes 3.
        if (closed_) return points_[size_t(((i % n) + n) % n)];
        if (i < 0) return 2.f * points_[0] - points_[1];  // mirrored: the curve leaves its end straight
        if (i >= n) return 2.f * points_[size_t(n - 1)] - points_[size_t(n - 2)];
        return points_[size_t(i)];
    };
    const long i = long(segment);
    return CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t);
}

void Spline::Refresh() const {
    const glm::mat4& pose = GetTransform().WorldMatrix();
    if (!dirty_ && pose == sampledPose_) return;
    dirty_ = false;
    sampledPose_ = pose;
    samples_.clear();
    const size_t segments = SegmentCount();
    if (segments == 0) return;
    samples_.reserve(segments * kSamplesPerSegment + 1);
    float distance = 0.f;
    Vec3 last{0.f};
    for (size_t s = 0; s < segments; ++s)
        for (int k = 0; k < kSamplesPerSegment || (s + 1 == segments && k == kSamplesPerSegment); ++k) {
            Vec3 p = Vec3(pose * glm::vec4(Curve(s, float(k) / kSamplesPerSegment), 1.f));
            if (!samples_.empty()) distance += glm::length(p - last);
            samples_.push_back({p, distance});
            last = p;
        }
}

float Spline::Length() const {
    Refresh();
    return samples_.empty() ? 0.f : samples_.back().distance;
}

// For a length of 10, -3 and 23 become 7 and 3 on a closed spline, but 0 and 10 on an open one.
float Spline::Wrap(float distance) const {
    const float length = Length();
    if (length <= 0.f || !std::isfinite(distance)) return 0.f;
    if (!closed_) return std::clamp(distance, 0.f, length);
    float d = std::fmod(distance, length);
    return d < 0.f ? d + length : d;
}

void Spline::Evaluate(float distance, Vec3& point, Vec3& direction) const {
    Refresh();
    const Transform& t = GetTransform();
    if (samples_.size() < 2) {
        point = points_.empty() ? t.Position() : t.TransformPoint(points_[0]);
        direction = t.Forward();
        return;
    }
    const float d = Wrap(distance);
    // The sample interval holding d, then the curve's own parameter within it.
    auto next = std::upper_bound(samples_.begin(), samples_.end(), d,
                                 [](float value, const Sample& s) { return value < s.distance; });
    // At the full length upper_bound returns the end; the clamp then picks the last interval, so k
    // + 1 stays valid.
    size_t k = size_t(std::clamp<long>(long(next - samples_.begin()) - 1, 0, long(samples_.size()) - 2));
    const float span = samples_[k + 1].distance - samples_[k].distance;
    const float f = span > 0.f ? (d - samples_[k].distance) / span : 0.f;
    // Samples are evenly spaced in the curve's parameter, so k = 30 and f = 0.5 give u = 30.5 /
    // 24, about 1.27: segment 1, 0.27 of the way in.
    const float u = (float(k) + f) / kSamplesPerSegment;  // segments from the start
    const size_t segment = std::min(size_t(u), SegmentCount() - 1);
    const float within = u - float(segment);
    const glm::mat4& pose = sampledPose_;
    point = Vec3(pose * glm::vec4(Curve(segment, within), 1.f));
    // The direction comes from two points just either side, held inside the segment, so at its
    // ends the difference is one-sided.
    const float e = 1e-3f;
    Vec3 ahead = Vec3(pose * glm::vec4(Curve(segment, std::min(within + e, 1.f)), 1.f));
    Vec3 behind = Vec3(pose * glm::vec4(Curve(segment, std::max(within - e, 0.f)), 1.f));
    Vec3 along = ahead - behind;
    float len = glm::length(along);
    direction = len > 1e-9f ? along / len : Vec3(samples_[k + 1].point - samples_[k].point) / std::max(span, 1e-9f);
}

// Measures against the straight chords between samples, not the curve itself. Halfway along a
// chord from distance 4 to 6 gives 5; equal gaps keep the earlier chord, and without samples the
// answer is 0.
float Spline::NearestDistance(const Vec3& worldPoint) const {
    Refresh();
    float best = 0.f, bestGap = Scalar::Infinity;
    for (size_t k = 0; k + 1 < samples_.size(); ++k) {
        const Vec3 a = samples_[k].point, ab = samples_[k + 1].point - a;
        const float len2 = glm::dot(ab, ab);
        const float f = len2 > 0.f ? std::clamp(glm::dot(worldPoint - a, ab) / len2, 0.f, 1.f) : 0.f;
        const float gap = glm::length(worldPoint - (a + ab * f));
        if (gap < bestGap) {
            bestGap = gap;
            best = samples_[k].distance + f * (samples_[k + 1].distance - samples_[k].distance);
        }
    }
    return best;
}

}  // namespace engine
