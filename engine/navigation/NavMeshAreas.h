#pragma once
// Navigation areas: up to 16 kinds of ground (index 0..15), each with a name and a cost per
// metre that paths weigh. Built in: 0 "Walkable", 1 "Not Walkable" (never part of the mesh),
// 2 "Jump". More come from content/Navigation/Areas.json, read when a world's navigation
// starts: { "areas": [ { "name": "Water", "index": 3, "cost": 2 } ] }.
// Area masks have bit i set for area i; NavMesh::AllAreas (-1) allows every area.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kNavAreaCount = 16;
inline constexpr int kNavAreaWalkable = 0;
inline constexpr int kNavAreaNotWalkable = 1;
inline constexpr int kNavAreaJump = 2;

struct NavMeshAreas {
    std::array<std::string, kNavAreaCount> names;
    std::array<float, kNavAreaCount> costs;

    NavMeshAreas();
    // -1 for an unknown name.
    int IndexOf(std::string_view name) const;
    // Adds the areas of the content file, if there is one (bad entries are logged).
    void LoadFile();
};

}  // namespace engine
