#pragma once
// One point of the rope's helix in cylindrical form around the rope's axis: radius `r`,
// angle `phi` (radians) and distance `z` along the axis.

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

namespace game::RopeNamespace {

struct CPoint {
    float r = 0.f;
    float phi = 0.f;
    float z = 0.f;

    // The same point with its radius shrunk by `progress` (0 keeps it, 1 puts it on the axis).
    CPoint decreaseR(float progress) const { return {r * (1.f - progress), phi, z}; }
    // A radius below 0 becomes 0.
    void SetR(float radius) { r = std::max(radius, 0.f); }
    glm::vec3 ToVector3() const { return {r * std::cos(phi), r * std::sin(phi), z}; }
};

}  // namespace game::RopeNamespace
