#pragma once
// The current world's navigation mesh: building it, and the queries on it. Everything here
// works on World::Current(); without a built mesh the queries find nothing.

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

namespace NavMesh {

inline constexpr int32_t AllAreas = -1;

// Builds the mesh from triangles (replacing any mesh there was); false (logged) when nothing
// walkable comes out. Agents place themselves on the new mesh, carving obstacles cut it again.
bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
// The same from everything the registered collectors find in the loaded scenes
// (NavMeshSource components, static colliders).
bool BuildFromScene(const NavMeshBuildSettings& settings = {});
void Clear();
bool IsBuilt();

// The nearest mesh point within `maxDistance` of `position` on an area of `areaMask`.
bool SamplePosition(const glm::vec3& position, NavMeshHit& hit, float maxDistance, int32_t areaMask);
// A path between two points near the mesh; true when one was found (complete or partial).
bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int32_t areaMask, NavMeshPath& path);
// Walks the mesh surface from `from` towards `to`; true (with the blocking point) when an edge
// of the mesh is met first.
bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int32_t areaMask);

// Area index by name (see NavMeshAreas.h), -1 when unknown.
int GetAreaFromName(std::string_view name);
void SetAreaCost(int area, float cost);
float GetAreaCost(int area);

}  // namespace NavMesh

}  // namespace engine
