/*
 * Answers which object and transform a hit refers to from its two pointers; a hit with neither set
 * gives null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace engine {

SceneObject* RaycastHit::Object() const { return collider ? &collider->Owner() : nullptr; }

Transform* RaycastHit::GetTransform() const {
    if (body) return &body->GetTransform();
    return collider ? &collider->GetTransform() : nullptr;
}

}  // namespace engine
