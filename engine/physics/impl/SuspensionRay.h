#pragma once
// Private to engine/physics: the one ray a wheel casts down its suspension each step. It finds
// the nearest solid collider on the wheel's layers, not the wheel's own body. Boxes, most of a
// city, are met by an exact slab test; other shapes go through Bullet's own ray test.

#include <cstdint>

#include "engine/physics/impl/Simulation.h"

namespace engine::physics_detail {

struct SuspensionHit {
    float fraction = 1.f;  // along the ray, 0 at its start
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
    ColliderSlot* slot = nullptr;
};

// False when nothing lies between `from` and `to`; a collider the ray starts inside is not hit.
bool CastSuspensionRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       const btCollisionObject* self, uint32_t layers, SuspensionHit& hit);

}  // namespace engine::physics_detail
