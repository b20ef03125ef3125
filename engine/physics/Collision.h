#pragma once
// What a contact hook receives about a collision. Everything is seen from the receiving side:
// `collider`, `body` and `object` are the other party; normals point from the other party
// towards the receiver; `impulse` is what the step applied to the receiver;
// `relativeVelocity` is the other party's velocity minus the receiver's, before the step
// resolved the contact. The pointers and the contact span are valid during the call only.

#include <span>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Body;
class SceneObject;
class Transform;

struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float separation = 0.f;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;
    Body* body = nullptr;  // none for a collider without a body
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    Vec3 relativeVelocity{0.f};
    Vec3 impulse{0.f};
    std::span<const ContactPoint> contacts;

    int ContactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[size_t(index)]; }
};

}  // namespace engine
