#pragma once
// A trail left behind a moving object: after each frame it records the object's position
// when it has moved at least `MinVertexDistance` since the last point, and drops points older
// than `Time` seconds (scaled time). While `Emitting` is off no new points are recorded.

#include <vector>

#include "engine/core/MathFieldCodecs.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float Time = 5.f;
    float MinVertexDistance = 0.1f;
    float StartWidth = 1.f;
    float EndWidth = 0.f;
    Color StartColor = Color::white;
    Color EndColor = Color{1.f, 1.f, 1.f, 0.f};
    bool Emitting = true;
    // Destroys the object once the trail has no points left after having had some.
    bool Autodestruct = false;

    int PositionCount() const { return int(points_.size() - head_); }
    // Oldest first.
    Vec3 GetPosition(int index) const;
    // Seconds since the point at `index` was recorded.
    float AgeOf(int index) const;
    void Clear();

    void OnEnable() override;
    void AfterFrame() override;
    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Renderer::DescribeFields(v);
        v.Field("Time", &TrailRenderer::Time);
        v.Field("MinVertexDistance", &TrailRenderer::MinVertexDistance);
        v.Field("StartWidth", &TrailRenderer::StartWidth);
        v.Field("EndWidth", &TrailRenderer::EndWidth);
        v.Field("StartColor", &TrailRenderer::StartColor);
        v.Field("EndColor", &TrailRenderer::EndColor);
        v.Field("Emitting", &TrailRenderer::Emitting);
        v.Field("Autodestruct", &TrailRenderer::Autodestruct);
    }

private:
    struct Point {
        Vec3 position;
        double time;
    };
    // Points live in [head_, end); the dropped front is reclaimed when it outgrows the rest.
    std::vector<Point> points_;
    size_t head_ = 0;
    bool hadPoints_ = false;
};

}  // namespace engine
