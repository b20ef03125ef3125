#pragma once
// Surface properties of a collider: friction and bounciness and how they combine with the
// surface touched. The simulation uses one friction coefficient per contact: the dynamic one.

#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct PhysicsMaterial {
    float DynamicFriction = 0.6f;
    float StaticFriction = 0.6f;
    float Bounciness = 0.f;  // 0 = no bounce, 1 = no energy lost
    MaterialCombine FrictionCombine = MaterialCombine::Average;
    MaterialCombine BounceCombine = MaterialCombine::Average;

    bool operator==(const PhysicsMaterial&) const = default;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DynamicFriction", &PhysicsMaterial::DynamicFriction);
        v.Field("StaticFriction", &PhysicsMaterial::StaticFriction);
        v.Field("Bounciness", &PhysicsMaterial::Bounciness);
        v.Field("FrictionCombine", &PhysicsMaterial::FrictionCombine);
        v.Field("BounceCombine", &PhysicsMaterial::BounceCombine);
    }
};

// The value two touching surfaces use for one property.
float CombineMaterialValues(float a, MaterialCombine modeA, float b, MaterialCombine modeB);

}  // namespace engine
