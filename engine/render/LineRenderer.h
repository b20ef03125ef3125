#pragma once
// A strip of connected segments through its points (in world space, or in the object's space
// when `UseWorldSpace` is off), with a width that runs from `StartWidth` to `EndWidth`.

#include <span>
#include <vector>

#include "engine/core/MathFieldCodecs.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> Positions;
    bool UseWorldSpace = true;
    bool Loop = false;
    float StartWidth = 1.f;
    float EndWidth = 1.f;
    float WidthMultiplier = 1.f;
    Color StartColor = Color::white;
    Color EndColor = Color::white;

    int PositionCount() const { return int(Positions.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (the read gives the origin).
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> points) { Positions.assign(points.begin(), points.end()); }
    // The width at a fraction 0..1 of the way along the line.
    float WidthAt(float t) const;

    Bounds LocalBounds() const override;
    Bounds WorldBounds() const override;

    template <class V>
    static void DescribeFields(V& v) {
        Renderer::DescribeFields(v);
        v.Field("Positions", &LineRenderer::Positions);
        v.Field("UseWorldSpace", &LineRenderer::UseWorldSpace);
        v.Field("Loop", &LineRenderer::Loop);
        v.Field("StartWidth", &LineRenderer::StartWidth);
        v.Field("EndWidth", &LineRenderer::EndWidth);
        v.Field("WidthMultiplier", &LineRenderer::WidthMultiplier);
        v.Field("StartColor", &LineRenderer::StartColor);
        v.Field("EndColor", &LineRenderer::EndColor);
    }

private:
    Bounds PointBounds() const;
};

}  // namespace engine
