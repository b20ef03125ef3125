#pragma once
// The built-in shapes: meshes made in code (shared, one per shape) and scene objects that
// show them. Sizes: a unit cube; a sphere of diameter 1; a capsule and a cylinder 2 high and
// 1 across along Y; a 10 by 10 plane in X-Z facing up; a 1 by 1 quad in X-Y facing -Z.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/render/Mesh.h"

namespace engine {

class World;
class SceneObject;

enum class PrimitiveType : int32_t { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };
inline constexpr EnumEntry<PrimitiveType> kPrimitiveTypeNames[] = {
    {PrimitiveType::Sphere, "Sphere"}, {PrimitiveType::Capsule, "Capsule"}, {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Cube, "Cube"},     {PrimitiveType::Plane, "Plane"},     {PrimitiveType::Quad, "Quad"}};
constexpr std::span<const EnumEntry<PrimitiveType>> EnumMembers(PrimitiveType) { return kPrimitiveTypeNames; }

// The shared mesh of a shape.
MeshPtr PrimitiveMesh(PrimitiveType type);
// The unit cube with every face cut into a grid of cells, for bodies that bend ("GridCube").
MeshPtr GridCubeMesh();
// A mesh by name: a shape's name gives its mesh, "GridCube" the grid cube; any other name is
// logged and gives nullptr.
MeshPtr MeshByName(std::string_view name);

// A new root object named after the shape with a mesh filter and a mesh renderer using the
// material "Default-Material". Colliders are the physics layer's to add.
SceneObject& CreatePrimitive(World& world, PrimitiveType type);

}  // namespace engine
