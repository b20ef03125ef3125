#pragma once
// Pushes every body of a ragdoll at once, by one impulse along a set direction; the body's
// collision handling uses it to throw a knocked-down ragdoll.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class ApplyForceToRagdoll : public engine::Component {
public:
    float forceAmount = 10.f;
    glm::vec3 forceDirection{-1.f, 0.f, 0.f};

    // An impulse of forceAmount x forceDirection for every body under this object.
    void AddForce();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("forceAmount", &ApplyForceToRagdoll::forceAmount);
        v.Field("forceDirection", &ApplyForceToRagdoll::forceDirection);
        v.Method("AddForce", &ApplyForceToRagdoll::AddForce);
    }
};

}  // namespace game
