#pragma once
// A flat elliptic ring mesh for showing the follow cameras' dead zone while debugging.

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace game {
namespace RingPrimitive {

// A new object "DebugRing" drawing the ring in `color` (shader "VertexLit"), turned by 180
// degrees about its right axis.
engine::SceneObject& Create(float radiusA, float radiusB, float thickness, int32_t segments,
                            const engine::Color& color);
// Rebuilds the ring mesh of an object made by Create.
void Generate(engine::SceneObject& obj, float radiusA, float radiusB, float thickness, int32_t segments);
// The band between the ellipses radius -+ thickness / 2 (radii and thickness clamped to
// 0..100, segments to 3..100): 2 x segments vertices with normals and texture coordinates.
void GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB, float thickness, int32_t segments);

}  // namespace RingPrimitive
}  // namespace game
