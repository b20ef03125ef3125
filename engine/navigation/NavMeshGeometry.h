#pragma once
// The triangles a navigation mesh is built from, each with its area. Sources of a scene
// (NavMeshSource components, and static colliders once a collector for them is registered)
// add their triangles in world space.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class World;

// A column of space over a convex footprint (x and z of its points) between two heights.
// A solid volume takes away the ground inside it (the floor under a building); an area volume
// gives the ground inside it its area (a pond on a flat ground).
struct NavMeshVolume {
    std::vector<glm::vec3> footprint;
    float minY = 0.f, maxY = 0.f;
    int area = -1;  // kNavVolumeSolid, or an area index
};
inline constexpr int kNavVolumeSolid = -1;

struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> indices;  // three per triangle
    std::vector<uint8_t> areas;    // one per triangle
    std::vector<NavMeshVolume> volumes;

    size_t TriangleCount() const { return areas.size(); }
    bool Empty() const { return areas.empty(); }
    void Clear();

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area);
    // A solid box of `size` around `center`, both in the space of `toWorld`: its faces, and a
    // solid volume so that no ground is left inside it.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, int area);
    // An indexed mesh in the space of `toWorld`; triangles with an index out of range are skipped.
    void AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& vertices, const std::vector<int32_t>& indices,
                 int area);
    // The ground inside the convex hull of `points` (x and z), with floors between `minY` and
    // `maxY`, becomes `area` (kNavVolumeSolid: no ground).
    void AddVolume(const std::vector<glm::vec3>& points, float minY, float maxY, int area);
    // Lowest and highest corner of the vertices.
    void Bounds(glm::vec3& min, glm::vec3& max) const;

    // Code that adds the scene's triangles to a build from the scene (NavMesh::BuildFromScene).
    using Collector = std::function<void(World&, NavMeshGeometry&)>;
    static void RegisterCollector(Collector collector);
    // Runs every registered collector.
    static void CollectScene(World& world, NavMeshGeometry& out);
};

}  // namespace engine
