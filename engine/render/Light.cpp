/*
 * Registers the light component and tests whether a point lies within its reach.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light, "Light");

Light::~Light() = default;

bool Light::Reaches(const Vec3& point) const {
    if (Type == LightType::Directional) return true;
    const Vec3 to = point - GetTransform().Position();
    if (Vector::SqrMagnitude(to) > Range * Range) return false;
    if (Type != LightType::Spot) return true;
    // SpotAngle is the full cone, so the default 30 allows 15 degrees either side.
    return Vector::Angle(GetTransform().Forward(), to) <= SpotAngle * 0.5f;
}

}  // namespace engine
