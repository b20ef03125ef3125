/*
 * Reads and resets a path's corners.
 */
#include "engine/navigation/NavMeshPath.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

int NavMeshPath::GetCornersNonAlloc(std::span<glm::vec3> out) const {
    const size_t n = std::min(out.size(), corners_.size());
    std::copy_n(corners_.begin(), n, out.begin());
    return int(n);
}

// Zero for fewer than two corners.
float NavMeshPath::Length() const {
    float d = 0.f;
    for (size_t i = 1; i < corners_.size(); ++i) d += glm::distance(corners_[i - 1], corners_[i]);
    return d;
}

// Leaves `meshVersion_` as it was; the invalid status is what marks the path as empty, also after
// a failed search.
void NavMeshPath::ClearCorners() {
    corners_.clear();
    polys_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

}  // namespace engine
