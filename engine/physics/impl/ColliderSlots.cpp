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

void Simulation::Destroyed(Component& c) {
    // Goes first because RemoveCollider only parks the slot of a live collider. The drop below
    // then frees the parked slot, which would otherwise outlive its component.
    Disabled(c);
    auto drop = [](auto& parked, auto*& slot) {
        if (!slot) return;
        const size_t i = slot->index;
        slot = nullptr;
        // The last slot fills the gap, so its index must follow it: with 4 parked and i = 1, slot
        // 3 moves to place 1 and is renumbered before the pop. When i is last, the swap changes
        // nothing.
        std::swap(parked[i], parked.back());
        parked[i]->index = i;
        parked.pop_back();
    };
    if (auto* col = ComponentAs<Collider>(&c)) drop(parkedColliders_, col->parked_);
    else if (auto* body = ComponentAs<Body>(&c)) drop(parkedBodies_, body->parked_);
}

namespace {

// Takes a parked slot out of its list.
template <class Slot>
std::unique_ptr<Slot> TakeParked(std::vector<std::unique_ptr<Slot>>& parked, Slot*& slot) {
    if (!slot) return nullptr;
    const size_t i = slot->index;
    slot = nullptr;
    std::swap(parked[i], parked.back());
    parked[i]->index = i;
    std::unique_ptr<Slot> taken = std::move(parked.back());
    parked.pop_back();
    return taken;
}

}  // namespace

std::unique_ptr<ColliderSlot> Simulation::UnparkCollider(Collider& c) {
    std::unique_ptr<ColliderSlot> slot = TakeParked(parkedColliders_, c.parked_);
    if (!slot) return std::make_unique<ColliderSlot>();
    // The shape stays (BuildShape keeps it when nothing it was built from changed).
    ColliderSlot& s = *slot;
    s.body = nullptr;
    s.childIndex = -1;
    s.needsShape = false;
    s.object.reset();
    s.queued = false;
    return slot;
}

std::unique_ptr<BodySlot> Simulation::UnparkBody(Body& b) {
    std::unique_ptr<BodySlot> slot = TakeParked(parkedBodies_, b.parked_);
    if (!slot) {
        slot = std::make_unique<BodySlot>();
        slot->compound = std::make_unique<btCompoundShape>(true, 0);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, slot->compound.get(), btVector3(1, 1, 1));
        slot->rb = std::make_unique<btRigidBody>(info);
        return slot;
    }
    // Bullet's body as a new one starts: awake, no forces; the rest is set as it joins.
    BodySlot& s = *slot;
    s.colliders.clear();
    s.children.clear();
    s.joints.clear();
    s.layers = 0;
    s.queued = s.moved = false;
    s.preVelocity = Vec3(0.f);
    s.movePosition = s.moveRotation = false;
    s.inWorld = false;
    s.sweepsChildren = false;
    s.rb->clearForces();
    s.rb->forceActivationState(ACTIVE_TAG);
    s.rb->setDeactivationTime(0.f);
    return slot;
}

// Climbs from the collider's own object to the root, so the nearest registered body wins. A Body
// without a slot is passed over and the search goes on above it; null makes the collider static.
BodySlot* Simulation::FindBodyFor(const Collider& c) const {
    for (Transform* t = &c.GetTransform(); t; t = t->Parent()) {
        Body* b = t->Owner().GetComponent<Body>();
        if (b && b->slot_) return b->slot_;
    }
    return nullptr;
}

void Simulation::AddCollider(Collider& c) {
    if (c.slot_) return;
    std::unique_ptr<ColliderSlot> slot = UnparkCollider(c);
    ColliderSlot& s = *slot;
    s.owner = this;
    s.collider = &c;
    s.id = c.Id();
    // Each joining takes a new serial, so StillRegistered can tell this stay from an earlier one
    // although the slot, the collider and its id may be the same.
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
    c.slot_ = nullptr;
    c.GetTransform().Unwatch(*this);
    s->index = parkedColliders_.size();
    c.parked_ = s;
    parkedColliders_.push_back(std::move(colliders_.back()));
    colliders_.pop_back();
    // Comes last because it can run hooks: the lists and c's pointers are settled by then, so a
    // hook that adds or removes colliders finds them consistent.
    EndContactsOf(c);
}

// Expects a slot with no object that is in no body's list, as UnparkCollider and Detach leave it.
// When no shape can be built, the collider stays registered but gets no object of its own.
void Simulation::AttachTo(ColliderSlot& s, BodySlot* body) {
    s.body = body;
    s.childIndex = -1;
    if (!body) {
        if (BuildShape(s, false)) MakeStaticObject(s);
        return;
    }
    // A sensor is placed by its body's pose: a body still waiting is built first.
    if (s.trigger && body->buildPending) RebuildBody(*body);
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
    // The slot has left the list by now, so the body is rebuilt without it. A trigger was not part
    // of the compound, so its leaving needs no rebuild.
    if (!s.trigger) RebuildBody(*b);
}

void Simulation::ColliderChanged(ColliderSlot& s) {
    BodySlot* body = s.body;
    Detach(s);
    // Changed between the two calls: Detach must see the old kind, since a solid collider turning
    // into a trigger has to leave the compound, and AttachTo must see the new one.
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
    // Unlike a static object it stays active, so Bullet keeps updating its box and can pair it
    // with sleeping bodies.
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
    // There is no broadphase handle until the object is added, and adding works out the box
    // itself. Later moves refresh it here, because Bullet leaves the boxes of sleeping static
    // objects alone.
    if (s.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(s.object.get());
}

void Simulation::UpdateRelativePose(ColliderSlot& s) {
    const Transform& bt = s.body->body->GetTransform();
    const Transform& ct = s.collider->GetTransform();
    Quat inv = glm::inverse(bt.Rotation());
    Quat cr = ct.Rotation();
    s.relRotation = glm::normalize(inv * cr);
    // The collider's centre in the body's unscaled axes: with the body at (10,0,0) turned 90
    // degrees about Z, a collider at (10,2,0) and no offset, the difference (0,2,0) turns back to
    // (2,0,0).
    s.relPosition = inv * (ct.Position() + cr * s.centerOffset - bt.Position());
    TakeChainPose(s);
}

// Returns whether the pose below the body changed since the last call, and stores the new one. It
// uses local values only, so moving the body itself gives exactly the same result and plain
// equality works, where world poses would differ by rounding.
bool Simulation::TakeChainPose(ColliderSlot& s) {
    const Transform& bt = s.body->body->GetTransform();
    Vec3 position{0.f}, scale{1.f};
    Quat rotation = Quaternion::Identity;
    for (const Transform* t = &s.collider->GetTransform(); t && t != &bt; t = t->Parent()) {
        // Climbs one parent at a time and stops before the body's own transform. A local position
        // (1,0,0) under a parent at (0,3,0) with scale 2 becomes (2,3,0); a collider on the body's
        // object keeps the starting values.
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
    // Bullet's body origin is the centre of mass, so com is taken off first: relPosition (2,1,0)
    // with com (0.5,0,0) lies at (1.5,1,0) from that origin.
    btTransform pose = s.body->rb->getWorldTransform() * Pose(s.relPosition - s.body->com, s.relRotation);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    if (s.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(s.object.get());
}

}  // namespace engine::physics_detail
