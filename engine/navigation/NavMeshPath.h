#pragma once
// A path over the navigation mesh: its corners from start to end and whether it reaches the
// end. Made by NavMesh::CalculatePath or NavMeshAgent::CalculatePath, handed to agents with
// NavMeshAgent::SetPath.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Enum.h"

namespace engine {

enum class NavMeshPathStatus : int32_t { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };
inline constexpr EnumEntry<NavMeshPathStatus> kNavMeshPathStatusNames[] = {
    {NavMeshPathStatus::PathComplete, "PathComplete"},
    {NavMeshPathStatus::PathPartial, "PathPartial"},
    {NavMeshPathStatus::PathInvalid, "PathInvalid"},
};
constexpr std::span<const EnumEntry<NavMeshPathStatus>> EnumMembers(NavMeshPathStatus) {
    return kNavMeshPathStatusNames;
}

class NavMeshPath {
public:
    const std::vector<glm::vec3>& Corners() const { return corners_; }
    // Copies as many corners as fit; returns how many were copied.
    int GetCornersNonAlloc(std::span<glm::vec3> out) const;
    NavMeshPathStatus Status() const { return status_; }
    // Sum of the corner-to-corner distances.
    float Length() const;
    void ClearCorners();

private:
    friend class NavigationSystem;
    friend class NavMeshAgent;
    std::vector<glm::vec3> corners_;
    std::vector<uint32_t> polys_;  // the mesh polygons it crosses, for agents
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    uint32_t meshVersion_ = 0;
};

// What a mesh query found.
struct NavMeshHit {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    int32_t mask = 0;  // the area bit of the polygon at `position`
    bool hit = false;
};

}  // namespace engine
