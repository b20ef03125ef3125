#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A half-line from origin along a unit direction (a zero direction stays zero).
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{Vector::Forward};

    Ray() = default;
    Ray(const Vec3& origin_, const Vec3& direction_)
        : origin(origin_), direction(Vector::Normalized(direction_)) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
