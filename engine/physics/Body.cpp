/*
 * Stores a rigid body's settings and passes them, its motion and its forces to the physics
 * simulation through slot_. While slot_ is null, getters answer from the fields or the transform
 * and forces are dropped; with a slot, motion is read from the live body. Setters write their
 * field first, then call Changed() where the simulation has to reconfigure. A slot may still be
 * waiting to be built, so code reaches the Bullet body through Ready().
 */
#include "engine/physics/Body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/impl/Simulation.h"

namespace engine {

using namespace physics_detail;

namespace {

// A body switched on before its colliders is built when its state is first asked for.
BodySlot* Ready(BodySlot* s) {
    if (s && s->buildPending) s->owner->Built(*s);
    return s;
}

}  // namespace

Body::~Body() = default;

void Body::Changed() {
    if (!slot_) return;
    slot_->owner->BodyChanged(*slot_);
}

void Body::SetMass(float mass) {
    // A zero or negative mass becomes 1e-7, since Bullet takes a mass of zero to mean a static
    // body.
    mass_ = std::max(mass, 1e-7f);
    Changed();
}
void Body::SetDrag(float drag) { drag_ = std::max(0.f, drag); }
void Body::SetAngularDrag(float drag) { angularDrag_ = std::max(0.f, drag); }
void Body::SetUseGravity(bool use) {
    // An equal value returns before Changed(), so setting the same flag every frame does not
    // reconfigure the body.
    if (use == useGravity_) return;
    useGravity_ = use;
    Changed();
}
void Body::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    Changed();
}
void Body::SetConstraints(BodyConstraints constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    Changed();
}
void Body::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.f, radiansPerSecond); }
void Body::SetSleepThreshold(float threshold) {
    sleepThreshold_ = std::max(0.f, threshold);
    Changed();
}
void Body::SetContinuousCollision(bool on) {
    continuous_ = on;
    Changed();
}

Vec3 Body::CenterOfMass() const { return slot_ ? Ready(slot_)->com : centerOfMass_; }
void Body::SetCenterOfMass(const Vec3& local) {
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    Changed();
}
void Body::ResetCenterOfMass() {
    autoCenterOfMass_ = true;
    Changed();
}
Vec3 Body::WorldCenterOfMass() const {
    if (slot_) return FromBt(Ready(slot_)->rb->getCenterOfMassPosition());
    const Transform& t = GetTransform();
    // No scale is applied, as the centre is in world units: position (1, 0, 0), no rotation and
    // centre (0, 2, 0) give (1, 2, 0).
    return t.Position() + t.Rotation() * centerOfMass_;
}
Vec3 Body::InertiaTensor() const { return slot_ ? Ready(slot_)->inertia : inertia_; }
void Body::SetInertiaTensor(const Vec3& inertia) {
    autoInertia_ = false;
    inertia_ = glm::max(inertia, Vec3(0.f));
    Changed();
}
void Body::SetInertiaTensorRotation(const Quat& rotation) {
    if (!autoInertia_ && rotation == inertiaRotation_) return;
    // Without this copy the switch to a set tensor would use whatever inertia_ held before, such
    // as its initial (1, 1, 1).
    if (autoInertia_) inertia_ = InertiaTensor();  // the colliders' moments, now turned
    autoInertia_ = false;
    inertiaRotation_ = Quaternion::Normalize(rotation);
    Changed();
}
void Body::ResetInertiaTensor() {
    autoInertia_ = true;
    inertiaRotation_ = Quaternion::Identity;
    Changed();
}

Vec3 Body::Velocity() const { return slot_ ? FromBt(Ready(slot_)->rb->getLinearVelocity()) : velocity_; }
void Body::SetVelocity(const Vec3& v) {
    if (slot_ && !isKinematic_) {
        Ready(slot_)->owner->SetLinearVelocity(*slot_, v);
    } else {
        velocity_ = v;
    }
}
Vec3 Body::AngularVelocity() const { return slot_ ? FromBt(Ready(slot_)->rb->getAngularVelocity()) : angularVelocity_; }
void Body::SetAngularVelocity(const Vec3& w) {
    Vec3 clamped = w;
    float len = glm::length(w);
    // Scales the whole vector so that the axis stays the same: with a limit of 7, a spin of (0,
    // 14, 0) becomes (0, 7, 0).
    if (len > maxAngularVelocity_ && len > 0.f) clamped *= maxAngularVelocity_ / len;
    if (slot_ && !isKinematic_) {
        Ready(slot_)->owner->SetAngularVelocity(*slot_, clamped);
    } else {
        angularVelocity_ = clamped;
    }
}
Vec3 Body::GetPointVelocity(const Vec3& worldPoint) const {
    if (!slot_) return velocity_ + glm::cross(angularVelocity_, worldPoint - WorldCenterOfMass());
    const btRigidBody& rb = *Ready(slot_)->rb;
    // Bullet takes the point as an offset from the centre of mass in world axes. A spin of (0, 2,
    // 0) at offset (3, 0, 0) adds (0, 0, -6) to the linear velocity.
    return FromBt(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getCenterOfMassPosition()));
}
Vec3 Body::GetRelativePointVelocity(const Vec3& localPoint) const {
    return GetPointVelocity(GetTransform().TransformPoint(localPoint));
}
Vec3 Body::Position() const {
    return slot_ ? Ready(slot_)->owner->BodyPosition(*slot_) : GetTransform().Position();
}
Quat Body::Rotation() const {
    return slot_ ? Ready(slot_)->owner->BodyRotation(*slot_) : GetTransform().Rotation();
}
void Body::MovePosition(const Vec3& position) {
    if (!slot_) {
        GetTransform().SetPosition(position);
        return;
    }
    // Only the target is noted here and the pose stays as it is; a second call before the target
    // is used replaces the first.
    slot_->movePosition = true;
    slot_->moveTargetPosition = position;
}
void Body::MoveRotation(const Quat& rotation) {
    if (!slot_) {
        GetTransform().SetRotation(rotation);
        return;
    }
    slot_->moveRotation = true;
    slot_->moveTargetRotation = glm::normalize(rotation);
}

bool Body::IsSleeping() const { return slot_ && !isKinematic_ && !Ready(slot_)->rb->isActive(); }
void Body::Sleep() {
    if (!slot_ || isKinematic_) return;
    btRigidBody& rb = *Ready(slot_)->rb;
    // The speeds are cleared so that the body does not resume its old motion when it is woken.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}
void Body::WakeUp() {
    if (slot_) Ready(slot_)->rb->activate(true);
}

void Body::AddForce(const Vec3& force, ForceMode mode) {
    if (!slot_) return;
    Ready(slot_)->owner->ApplyForce(*slot_, force, mode);
}
void Body::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }
void Body::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!slot_) return;
    Ready(slot_)->owner->ApplyForceAt(*slot_, force, worldPoint, mode);
}
void Body::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!slot_) return;
    Ready(slot_)->owner->ApplyTorque(*slot_, torque, mode);
}
void Body::AddRelativeTorque(const Vec3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void Body::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier, ForceMode mode) {
    if (!slot_) return;
    engine::Bounds box = ColliderBounds();
    // Without colliders the box is only a point at the object's position, so the push acts at the
    // centre of mass instead.
    Vec3 target = Ready(slot_)->children.empty() ? WorldCenterOfMass() : box.ClosestPoint(position);
    float distance = glm::length(target - position);
    float scale = 1.f;
    if (radius > 0.f) {
        if (distance > radius) return;
        // At distance 4 with radius 10 this leaves 0.6 of the force. A radius of 0 or less skips
        // the block, giving full force at any distance.
        scale = 1.f - distance / radius;
    }
    Vec3 from = position - Vec3(0.f, upwardsModifier, 0.f);
    Vec3 dir = WorldCenterOfMass() - from;
    float len = glm::length(dir);
    // When the centre of mass lies on the lowered source there is no direction to take, so the one
    // towards the target point is tried. If that is too short as well, nothing is applied, which
    // avoids dividing by almost zero.
    if (len < 1e-5f) dir = target - from, len = glm::length(dir);
    if (len < 1e-5f) return;
    AddForceAtPosition(dir / len * (force * scale), target, mode);
}

engine::Bounds Body::ColliderBounds() const {
    bool any = false;
    engine::Bounds box{GetTransform().Position(), Vec3(0.f)};
    auto add = [&](const Collider& c) {
        if (c.IsTrigger()) return;
        engine::Bounds b = c.Bounds();
        // The first solid collider replaces the starting box instead of growing it; otherwise the
        // object's position would stretch the result even when its colliders lie far from it.
        if (!any) box = b;
        else box.Encapsulate(b);
        any = true;
    };
    if (slot_) {
        for (const ColliderSlot* c : Ready(slot_)->colliders) add(*c->collider);
    } else {
        for (Collider* c : GetComponentsInChildren<Collider>()) add(*c);
    }
    return box;
}

}  // namespace engine
