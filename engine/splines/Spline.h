#pragma once
// A track for things that follow a path (the train on its rails): a smooth curve through
// control points given in its object's space, open or closed into a loop. The curve passes
// through every point (Catmull-Rom) and is measured by length, so that a follower moving at a
// steady speed covers equal distances in equal times. Distances are in world units along the
// curve as it stands in the world (the object's pose and scale applied).

#include <vector>

#include "engine/core/Component.h"
#include <glm/mat4x4.hpp>

#include "engine/math/Vector.h"

namespace engine {

class Spline final : public Component {
public:
    const std::vector<Vec3>& Points() const { return points_; }
    void SetPoints(std::vector<Vec3> points);
    bool Closed() const { return closed_; }
    void SetClosed(bool closed);

    // Length of the curve; 0 with fewer than two points.
    float Length() const;
    // A distance brought onto the curve: wrapped round a closed one, held to the ends of an
    // open one.
    float Wrap(float distance) const;
    // The world point at `distance` along the curve and the unit direction of increasing
    // distance there. Without points: the object's position and forward axis.
    void Evaluate(float distance, Vec3& point, Vec3& direction) const;
    // The distance along the curve of the curve point nearest to `worldPoint`.
    float NearestDistance(const Vec3& worldPoint) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Points", &Spline::points_);
        v.Field("Closed", &Spline::closed_);
    }

private:
    // The curve in world space, sampled: recomputed when the points or the object's pose change.
    struct Sample {
        Vec3 point;
        float distance;
    };
    void Refresh() const;
    Vec3 Curve(size_t segment, float t) const;  // in the object's space
    size_t SegmentCount() const;

    std::vector<Vec3> points_;
    bool closed_ = false;

    mutable std::vector<Sample> samples_;
    mutable bool dirty_ = true;
    mutable glm::mat4 sampledPose_{0.f};
};

}  // namespace engine
