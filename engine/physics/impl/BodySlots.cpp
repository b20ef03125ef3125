// Bodies joining and leaving the simulation: a body takes over the colliders on and below its
// object, gets its mass properties from their volumes, one plain shape or a compound of them,
// and Bullet's settings from the body's own (kinematic, frozen axes, gravity, sleep,
// continuous collision).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/impl/Simulation.h"

namespace engine::physics_detail {

void Simulation::AddBody(Body& b) {
    if (b.slot_) return;
    std::unique_ptr<BodySlot> slot = UnparkBody(b);
    BodySlot& s = *slot;
    s.owner = this;
    s.body = &b;
    s.id = b.Id();
    s.index = bodies_.size();
    s.depth = DepthOf(b.GetTransform());
    s.rb->setUserPointer(&s);
    s.rb->setUserIndex(kBodyObject);
    b.slot_ = &s;
    b.GetTransform().Watch(*this);
    bodies_.push_back(std::move(slot));
    writeOrder_.push_back(&s);
    writeOrderDirty_ = true;

    // Take over the colliders on this object and below it, down to the next body.
    std::vector<ColliderSlot*>& mine = colliderScratch_;
    std::vector<Transform*>& stack = transformScratch_;
    mine.clear();
    stack.assign(1, &b.GetTransform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject& o = t->Owner();
        if (t != &b.GetTransform()) {
            Body* other = o.GetComponent<Body>();
            if (other && other->slot_) continue;
        }
        for (const auto& comp : o.Components())
            if (auto* c = ComponentAs<Collider>(comp.get()); c && c->slot_) mine.push_back(c->slot_);
        for (Transform* child : t->Children()) stack.push_back(child);
    }
    for (ColliderSlot* c : mine) {
        Detach(*c);
        c->body = &s;
        c->childIndex = -1;
        s.colliders.push_back(c);
        BuildShape(*c, true);
        UpdateRelativePose(*c);
    }
    s.rb->setLinearVelocity(ToBt(b.velocity_));
    s.rb->setAngularVelocity(ToBt(b.angularVelocity_));
    if (mine.empty()) {
        // A copy switched on joins its body before its colliders: the body waits for them, and
        // is built once, and seen by Bullet once, as the first collider attaches.
        s.buildPending = true;
        pendingBuilds_.push_back(&s);
    } else {
        RebuildBody(s);
    }
    for (ColliderSlot* c : s.colliders)
        if (c->trigger && c->hasShape) MakeTriggerObject(*c);
    for (auto& j : joints_)
        if (!j->active) BuildJoint(*j);
}

void Simulation::RemoveBody(Body& b) {
    BodySlot* sp = b.slot_;
    if (!sp || sp->owner != this) return;
    BodySlot& s = *sp;
    if (!s.joints.empty()) {
        std::vector<JointSlot*> joints = s.joints;
        for (JointSlot* j : joints) DropJoint(*j);
    }
    b.velocity_ = FromBt(s.rb->getLinearVelocity());
    b.angularVelocity_ = FromBt(s.rb->getAngularVelocity());
    RemoveFromWorld(s);
    b.slot_ = nullptr;
    b.GetTransform().Unwatch(*this);
    std::vector<ColliderSlot*>& carried = colliderScratch_;
    carried.assign(s.colliders.begin(), s.colliders.end());
    s.colliders.clear();
    s.children.clear();
    for (ColliderSlot* c : carried) {
        DropObject(*c);
        c->body = nullptr;
        // A collider whose object goes off with the body leaves the simulation next: it is
        // not made a static object only to be taken away again.
        if (c->collider->Owner().ActiveInHierarchy()) AttachTo(*c, FindBodyFor(*c->collider));
    }
    writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), &s), writeOrder_.end());
    SetSweepsChildren(s, false);
    size_t i = s.index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    s.index = parkedBodies_.size();
    b.parked_ = &s;
    parkedBodies_.push_back(std::move(bodies_.back()));
    bodies_.pop_back();
}

void Simulation::ComputeMassProperties(BodySlot& s, Vec3& com, Vec3& inertia) const {
    const Body& b = *s.body;
    float totalVolume = 0.f;
    Vec3 weighted{0.f};
    std::vector<MassPart>& parts = massParts_;
    parts.clear();
    for (const ColliderSlot* c : s.colliders) {
        if (c->trigger || !c->hasShape) continue;
        btVector3 lo, hi;
        c->shape->getAabb(btTransform::getIdentity(), lo, hi);
        ColliderShape shape = c->collider->Shape();
        Vec3 ext = FromBt(hi - lo) * 0.5f;
        float volume = 8.f * ext.x * ext.y * ext.z;
        if (shape.kind == ColliderShape::Kind::Sphere) {
            volume = 4.18879f * ext.x * ext.x * ext.x;
        } else if (shape.kind == ColliderShape::Kind::Capsule) {
            auto* cap = static_cast<const btCapsuleShape*>(c->shape.get());
            float r = cap->getRadius(), h = 2.f * cap->getHalfHeight();
            volume = 3.14159265f * r * r * h + 4.18879f * r * r * r;
        }
        volume = std::max(volume, 1e-9f);
        btVector3 unit;
        c->shape->calculateLocalInertia(1.f, unit);
        parts.push_back({volume, c->relPosition, c->relRotation, unit});
        totalVolume += volume;
        weighted += c->relPosition * volume;
    }
    com = b.autoCenterOfMass_ ? (totalVolume > 0.f ? weighted / totalVolume : Vec3(0.f)) : b.centerOfMass_;
    if (!b.autoInertia_) {
        // A turned tensor acts by its moments about the object's axes.
        const glm::mat3 r = glm::mat3_cast(b.inertiaRotation_);
        glm::mat3 principal(0.f);
        for (int i = 0; i < 3; ++i) principal[i][i] = b.inertia_[i];
        const glm::mat3 turned = r * principal * glm::transpose(r);
        inertia = Vec3(turned[0][0], turned[1][1], turned[2][2]);
        return;
    }
    if (parts.empty()) {
        inertia = Vec3(1.f) * b.mass_;
        return;
    }
    glm::mat3 total(0.f);
    for (const MassPart& p : parts) {
        float m = b.mass_ * p.volume / totalVolume;
        glm::mat3 r = glm::mat3_cast(p.rotation);
        glm::mat3 local(0.f);
        local[0][0] = p.unitInertia.x() * m;
        local[1][1] = p.unitInertia.y() * m;
        local[2][2] = p.unitInertia.z() * m;
        total += r * local * glm::transpose(r);
        Vec3 d = p.center - com;
        float dd = glm::dot(d, d);
        glm::mat3 shift(dd);
        total += (shift - glm::outerProduct(d, d)) * m;
    }
    // Products of inertia are dropped: bodies are expected to be roughly symmetric about
    // their object's axes.
    inertia = Vec3(total[0][0], total[1][1], total[2][2]);
}

void Simulation::RebuildBody(BodySlot& s) {
    RemoveFromWorld(s);  // a body still waiting stops waiting
    Vec3 oldCom = s.com;
    ComputeMassProperties(s, s.com, s.inertia);
    s.children.clear();
    s.layers = 0;
    for (ColliderSlot* c : s.colliders) {
        c->childIndex = -1;
        if (c->trigger || !c->hasShape) continue;
        c->childIndex = int(s.children.size());
        s.children.push_back(c);
        s.layers |= 1u << c->layer;
    }
    // One collider centred on the centre of mass and turned with the body is the body's own
    // shape; anything else is a compound of the colliders.
    const ColliderSlot* only = s.children.size() == 1 ? s.children[0] : nullptr;
    if (only && glm::length(only->relPosition - s.com) < 1e-6f && std::fabs(glm::dot(only->relRotation, Quaternion::Identity)) > 0.9999999f) {
        s.rb->setCollisionShape(only->shape.get());
    } else {
        // The compound is kept from build to build, emptied and filled again.
        if (!s.compound) s.compound = std::make_unique<btCompoundShape>(true, int(s.children.size()));
        for (int n = s.compound->getNumChildShapes(); n > 0; --n) s.compound->removeChildShapeByIndex(n - 1);
        for (ColliderSlot* c : s.children)
            s.compound->addChildShape(Pose(c->relPosition - s.com, c->relRotation), c->shape.get());
        s.rb->setCollisionShape(s.compound.get());
    }
    ConfigureBody(s);
    TeleportBody(s);
    AddToWorld(s);
    if (oldCom != s.com && !s.joints.empty()) RebuildJointsOf(s);
}

void Simulation::ConfigureBody(BodySlot& s) {
    const Body& b = *s.body;
    btRigidBody& rb = *s.rb;
    int flags = (rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) | kBaseFlags;
    if (b.isKinematic_) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.f, btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setCollisionFlags(flags);
        Vec3 inertia = glm::max(s.inertia, Vec3(1e-7f));
        rb.setMassProps(std::max(b.mass_, 1e-7f), ToBt(inertia));
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    rb.updateInertiaTensor();
    auto axis = [&](BodyConstraints f) { return HasFlag(b.constraints_, f) ? 0.f : 1.f; };
    rb.setLinearFactor(btVector3(axis(BodyConstraints::FreezePositionX), axis(BodyConstraints::FreezePositionY),
                                 axis(BodyConstraints::FreezePositionZ)));
    rb.setAngularFactor(btVector3(axis(BodyConstraints::FreezeRotationX), axis(BodyConstraints::FreezeRotationY),
                                  axis(BodyConstraints::FreezeRotationZ)));
    rb.setDamping(0.f, 0.f);  // drag is applied by the step itself
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(b.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    float sleep = std::sqrt(2.f * std::max(0.f, b.sleepThreshold_));
    rb.setSleepingThresholds(sleep, sleep);
    bool continuous = b.continuous_ && !s.children.empty();
    if (continuous) {
        btVector3 lo, hi;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 size = hi - lo;
        float smallest = std::max(1e-3f, std::min({size.x(), size.y(), size.z()}) * 0.5f);
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        rb.setCcdMotionThreshold(0.f);
        rb.setCcdSweptSphereRadius(0.f);
    }
    SetSweepsChildren(s, continuous && s.compound && rb.getCollisionShape() == s.compound.get());
}

void Simulation::BodyChanged(BodySlot& s) {
    if (s.buildPending) {
        RebuildBody(s);
        s.rb->activate(true);
        return;
    }
    Vec3 com, inertia;
    ComputeMassProperties(s, com, inertia);
    if (com != s.com) {
        RebuildBody(s);
        return;
    }
    bool wasKinematic = s.rb->isKinematicObject();
    s.inertia = inertia;
    ConfigureBody(s);
    if (wasKinematic != s.rb->isKinematicObject() && s.inWorld) {
        TeleportBody(s);
        if (!s.rb->isKinematicObject() && !s.joinedDynamic) {
            RemoveFromWorld(s);
            AddToWorld(s);
        } else {
            dynamics_->refreshBroadphaseProxy(s.rb.get());
        }
    }
    s.rb->activate(true);
}

void Simulation::AddToWorld(BodySlot& s) {
    if (s.inWorld) return;
    dynamics_->addRigidBody(s.rb.get(), 1, -1);
    s.inWorld = true;
    s.joinedDynamic = !s.rb->isKinematicObject();
}

void Simulation::BuildPendingNow() {
    // Each build takes its body off the list, and may build others waiting (a joint's).
    while (!pendingBuilds_.empty()) RebuildBody(*pendingBuilds_.front());
}

void Simulation::RemoveFromWorld(BodySlot& s) {
    if (s.buildPending) {
        s.buildPending = false;
        std::erase(pendingBuilds_, &s);
        return;
    }
    if (!s.inWorld) return;
    dynamics_->removeRigidBody(s.rb.get());
    s.inWorld = false;
    ++bodyWorldExits_;
}

void Simulation::TeleportBody(BodySlot& s) {
    const Transform& t = s.body->GetTransform();
    Quat r = t.Rotation();
    btTransform pose = Pose(t.Position() + r * s.com, r);
    s.rb->setWorldTransform(pose);
    s.rb->setInterpolationWorldTransform(pose);
    if (s.inWorld) dynamics_->updateSingleAabb(s.rb.get());
    for (ColliderSlot* c : s.colliders)
        if (c->trigger) PlaceAttachedTrigger(*c);
}

}  // namespace engine::physics_detail
