#pragma once
// One hit of a ray or shape cast.

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Body;
class SceneObject;
class Transform;

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;  // along the cast, from its origin
    Collider* collider = nullptr;
    Body* body = nullptr;  // the collider's body, or none

    SceneObject* Object() const;
    Transform* GetTransform() const;  // the body's transform when there is a body, as a cast reports
};

}  // namespace engine
