#pragma once
// Geometry of its object that the navigation mesh is built from: a box (its top is ground
// when it is flat enough), a triangle mesh, or the object's own static colliders, of one area.
// Picked up by NavMesh::BuildFromScene. (Static colliders of objects without a source are
// taken as walkable.)

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

struct NavMeshGeometry;

enum class NavMeshSourceShape : int32_t { Box = 0, Mesh = 1, Colliders = 2 };
inline constexpr EnumEntry<NavMeshSourceShape> kNavMeshSourceShapeNames[] = {
    {NavMeshSourceShape::Box, "Box"},
    {NavMeshSourceShape::Mesh, "Mesh"},
    {NavMeshSourceShape::Colliders, "Colliders"},
};
constexpr std::span<const EnumEntry<NavMeshSourceShape>> EnumMembers(NavMeshSourceShape) {
    return kNavMeshSourceShapeNames;
}

class NavMeshSource final : public Component {
public:
    NavMeshSourceShape Shape = NavMeshSourceShape::Box;
    glm::vec3 Center{0.f};  // box, in the object's space
    glm::vec3 Size{1.f};
    std::vector<glm::vec3> Vertices;  // mesh, in the object's space
    std::vector<int32_t> Triangles;   // three vertex indices each
    int32_t Area = 0;                 // see NavMeshAreas.h

    // Adds the shape, in world space.
    void AppendTo(NavMeshGeometry& geometry) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Shape", &NavMeshSource::Shape);
        v.Field("Center", &NavMeshSource::Center);
        v.Field("Size", &NavMeshSource::Size);
        v.Field("Vertices", &NavMeshSource::Vertices);
        v.Field("Triangles", &NavMeshSource::Triangles);
        v.Field("Area", &NavMeshSource::Area);
    }
};

}  // namespace engine
