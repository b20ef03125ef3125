// Colliders joining and leaving the simulation: a static collider or a trigger gets its own
// collision object, a solid collider under a body becomes part of that body's shape, and a
// collider moves between the two when bodies come and go above it.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/impl/Simulation.h"

namespace engine::physics_detail {

void Simulation::Enabled(Component& c) {
    if (auto* col = ComponentAs<Collider>(&c)) AddCollider(*col);
    else if (auto* body = ComponentAs<Body>(&c)) AddBody(*body);
    else if (auto* joint = ComponentAs<Joint>(&c)) AddJoint(*joint);
}

void Simulation::Disabled(Component& c) {
    if (auto* col = ComponentAs<Collider>(&c)) RemoveCollider(*col);
    else if (auto* body = ComponentAs<Body>(&c)) RemoveBody(*body);
    else if (auto* joint = ComponentAs<Joint>(&c)) RemoveJoint(*joint);
}

BodySlot* Simulation::FindBodyFor(const Collider& c) const {
    for (Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        Body* b = t->Owner().GetComponent<Body>();
        if (b && b->slot_) return b->slot_;
    }
    return nullptr;
}

void Simulation::AddCollider(Collider& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    ColliderSlot& s = *slot;
    s.owner = this;
    s.collider = &c;
    s.id = c.Id();
    s.serial = nextSerial_++;
    s.index = colliders_.size();
    s.trigger = c.isTrigger_;
    s.layer = c.Owner().Layer();
    c.GetTransform().Watch(*this);
    c.slot_ = &s;
    colliders_.push_back(std::move(slot));
    AttachTo(s, FindBodyFor(c));
}

void Simulation::RemoveCollider(Collider& c) {
    ColliderSlot* s = c.slot_;
    if (!s || s->owner != this) return;
    Detach(*s);
    size_t i = s->index;
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->index = i;
    colliders_.pop_back();
    c.slot_ = nullptr;
    c.GetTransform().Unwatch(*this);
    EndContactsOf(c);
}

void Simulation::AttachTo(ColliderSlot& s, BodySlot* body) {
    s.body = body;
    s.childIndex = -1;
    if (!body) {
        if (BuildShape(s, false)) MakeStaticObject(s);
        return;
    }
    body->colliders.push_back(&s);
    BuildShape(s, true);
    UpdateRelativePose(s);
    if (s.trigger) {
        if (s.hasShape) MakeTriggerObject(s);
    } else {
        RebuildBody(*body);
    }
}

void Simulation::Detach(ColliderSlot& s) {
    BodySlot* b = s.body;
    DropObject(s);
    s.body = nullptr;
    s.childIndex = -1;
    if (!b) return;
    b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &s), b->colliders.end());
    if (!s.trigger) RebuildBody(*b);
}

void Simulation::ColliderChanged(ColliderSlot& s) {
    BodySlot* body = s.body;
    Detach(s);
    s.trigger = s.collider->isTrigger_;
    AttachTo(s, body);
}

void Simulation::MakeStaticObject(ColliderSlot& s) {
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s);
    o.setUserIndex(kColliderObject);
    int flags = kBaseFlags | btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(s.collider->Material().DynamicFriction);
    o.setRestitution(s.collider->Material().Bounciness);
    PlaceStatic(s);
    // Static objects stay "asleep": Bullet then neither updates their boxes nor pairs them
    // with sleeping bodies.
    o.forceActivationState(ISLAND_SLEEPING);
    dynamics_->addCollisionObject(&o, 1, -1);
}

void Simulation::MakeTriggerObject(ColliderSlot& s) {
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s);
    o.setUserIndex(kColliderObject);
    o.setCollisionFlags(kBaseFlags | btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.forceActivationState(DISABLE_DEACTIVATION);
    PlaceAttachedTrigger(s);
    dynamics_->addCollisionObject(&o, 1, -1);
}

void Simulation::DropObject(ColliderSlot& s) {
    if (!s.object) return;
    dynamics_->removeCollisionObject(s.object.get());
    s.object.reset();
}

void Simulation::PlaceStatic(ColliderSlot& s) {
    const Transform& t = s.collider->GetTransform();
    Quat r = t.Rotation();
    btTransform pose = Pose(t.Position() + r * s.centerOffset, r);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    if (s.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(s.object.get());
}

void Simulation::UpdateRelativePose(ColliderSlot& s) {
    const Transform& bt = s.body->body->GetTransform();
    const Transform& ct = s.collider->GetTransform();
    Quat inv = glm::inverse(bt.Rotation());
    Quat cr = ct.Rotation();
    s.relRotation = glm::normalize(inv * cr);
    s.relPosition = inv * (ct.Position() + cr * s.centerOffset - bt.Position());
    TakeChainPose(s);
}

bool Simulation::TakeChainPose(ColliderSlot& s) {
    const Transform& bt = s.body->body->GetTransform();
    Vec3 position{0.f}, scale{1.f};
    Quat rotation = Quaternion::Identity;
    for (const Transform* t = &s.collider->GetTransform(); t && t != &bt; t = t->Parent()) {
        position = t->LocalPosition() + t->LocalRotation() * (t->LocalScale() * position);
        rotation = t->LocalRotation() * rotation;
        scale = t->LocalScale() * scale;
    }
    if (position == s.chainPosition && rotation == s.chainRotation && scale == s.chainScale) return false;
    s.chainPosition = position;
    s.chainRotation = rotation;
    s.chainScale = scale;
    return true;
}

void Simulation::PlaceAttachedTrigger(ColliderSlot& s) {
    if (!s.object || !s.body) return;
    btTransform pose = s.body->rb->getWorldTransform() * Pose(s.relPosition - s.body->com, s.relRotation);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    if (s.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(s.object.get());
}

}  // namespace engine::physics_detail
