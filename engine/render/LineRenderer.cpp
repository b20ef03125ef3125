/*
 * Holds a line's points and works out its width and bounds. PointBounds measures the points in
 * whichever space they are given, and the two public bounds methods return that directly when it
 * is the space asked for.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer, "LineRenderer");

// A negative count empties the line; shrinking keeps the leading points.
void LineRenderer::SetPositionCount(int count) { Positions.resize(size_t(std::max(0, count)), Vec3(0.f)); }

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index >= 0 && index < PositionCount()) Positions[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? Positions[size_t(index)] : Vec3(0.f);
}

// Widths 1 and 3 with a multiplier of 2 give 4 at t = 0.5.
float LineRenderer::WidthAt(float t) const { return Scalar::Lerp(StartWidth, EndWidth, t) * WidthMultiplier; }

Bounds LineRenderer::PointBounds() const {
    if (Positions.empty()) return Bounds{};
    Bounds b{Positions.front(), Vec3(0.f)};
    for (const Vec3& p : Positions) b.Encapsulate(p);
    b.Expand(std::max(StartWidth, EndWidth) * WidthMultiplier);
    return b;
}

Bounds LineRenderer::LocalBounds() const {
    if (!UseWorldSpace) return PointBounds();
    return TransformBounds(GetTransform().WorldToLocal(), PointBounds());
}

Bounds LineRenderer::WorldBounds() const {
    if (UseWorldSpace) return PointBounds();
    return Renderer::WorldBounds();
}

}  // namespace engine
