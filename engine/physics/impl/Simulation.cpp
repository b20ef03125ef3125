#include "engine/physics/impl/Simulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/platform/Log.h"

namespace engine::physics_detail {

namespace {

// Bullet reports contacts through this process-wide hook; it gives each contact point the
// combined material values of the two colliders that touch.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    ColliderSlot* a = Simulation::ColliderSlotOf(w0->getCollisionObject(), index0);
    ColliderSlot* b = Simulation::ColliderSlotOf(w1->getCollisionObject(), index1);
    if (!a || !b) return false;
    const PhysicsMaterial& ma = a->collider->Material();
    const PhysicsMaterial& mb = b->collider->Material();
    cp.m_combinedFriction = CombineMaterialValues(ma.DynamicFriction, ma.FrictionCombine, mb.DynamicFriction,
                                                  mb.FrictionCombine);
    cp.m_combinedRestitution =
        CombineMaterialValues(ma.Bounciness, ma.BounceCombine, mb.Bounciness, mb.BounceCombine);
    return true;
}

// A body's compound reaches Bullet's broadphase as one object (by the layers of all its solid
// colliders); this hook then skips the children whose own layer ignores the other collider's.
bool ChildLayersCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderSlot*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderSlot*>(s1->getUserPointer());
    if (!a || !b || a->owner != b->owner) return true;
    return a->owner->LayersCollide(a->layer, b->layer);
}

int DepthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

constexpr int kBaseFlags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

}  // namespace

// Which Bullet objects may touch: at least one side moves, a body never meets its own
// colliders, two solids need a dynamic body among them, and the layer matrix agrees.
struct FilterCallback : btOverlapFilterCallback {
    explicit FilterCallback(const Simulation& s) : sim(s) {}
    const Simulation& sim;

    struct Info {
        const BodySlot* body = nullptr;
        bool moves = false, dynamic = false, trigger = false;
        uint32_t layers = 0;
    };
    static Info Describe(const btCollisionObject* o) {
        Info i;
        if (o->getUserIndex() == kBodyObject) {
            auto* b = static_cast<const BodySlot*>(o->getUserPointer());
            i.body = b;
            i.moves = true;
            i.dynamic = !o->isStaticOrKinematicObject();
            i.layers = b->layers;
        } else if (o->getUserIndex() == kColliderObject) {
            auto* c = static_cast<const ColliderSlot*>(o->getUserPointer());
            i.body = c->body;
            i.moves = c->body != nullptr;
            i.trigger = c->trigger;
            i.layers = 1u << c->layer;
        }
        return i;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Info a = Describe(o0), b = Describe(o1);
        if (!a.moves && !b.moves) return false;
        if (a.body && a.body == b.body) return false;
        if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
        if (!sim.MasksCollide(a.layers, b.layers)) return false;
        return o0->checkCollideWith(o1) && o1->checkCollideWith(o0);
    }
};

Simulation::Simulation(World& world) : world_(world) {
    LinkRegistrations();
    layerMatrix_ = Layers::DefaultCollisions();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    dynamics_->setGravity(ToBt(gravity));
    // Static colliders never move by themselves: only moving objects get new boxes each step.
    dynamics_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<FilterCallback>(*this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    btContactSolverInfo& info = dynamics_->getSolverInfo();
    info.m_numIterations = 10;
    info.m_restitutionVelocityThreshold = 2.f;
    // Overlaps are pushed apart by a separate position correction, never by adding velocity:
    // a push folded into the contact's velocity comes out of the contact as speed the body never
    // had (bouncing bodies would climb higher and resting ones creep).
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = 0.f;
    gContactAddedCallback = &CombineMaterials;
    gCompoundChildShapePairCallback = &ChildLayersCollide;
    gCompoundCompoundChildShapePairCallback = &ChildLayersCollide;
    fixedStep_ = world.GetClock().fixedDeltaTime;
    contacts_.reserve(256);
    gathered_.reserve(256);
    points_.reserve(1024);
    events_.reserve(256);
    sidePoints_.reserve(64);
}

Simulation::~Simulation() {
    for (auto& j : joints_) {
        if (j->constraint) dynamics_->removeConstraint(j->constraint.get());
        if (Object::Resolve(j->id)) j->joint->slot_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) dynamics_->removeRigidBody(b->rb.get());
        if (Object::Resolve(b->id)) {
            b->body->slot_ = nullptr;
            b->body->GetTransform().Unwatch();
        }
    }
    for (auto& c : colliders_) {
        if (c->object) dynamics_->removeCollisionObject(c->object.get());
        if (Object::Resolve(c->id)) {
            c->collider->slot_ = nullptr;
            c->collider->GetTransform().Unwatch();
        }
    }
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
}

// ------------------------------------------------------------------ settings

void Simulation::SetGravity(const Vec3& g) {
    gravity = g;
    dynamics_->setGravity(ToBt(g));
    for (auto& b : bodies_) ConfigureBody(*b);
}

void Simulation::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " + std::to_string(b) + ")");
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore) layerMatrix_[size_t(x)] &= ~(1u << y);
        else layerMatrix_[size_t(x)] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    layersDirty_ = true;
}

bool Simulation::MasksCollide(uint32_t a, uint32_t b) const {
    while (a) {
        int layer = __builtin_ctz(a);
        if (layerMatrix_[size_t(layer)] & b) return true;
        a &= a - 1;
    }
    return false;
}

// ------------------------------------------------------------------ registration

void Simulation::Enabled(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) AddCollider(*col);
    else if (auto* body = dynamic_cast<Body*>(&c)) AddBody(*body);
    else if (auto* joint = dynamic_cast<Joint*>(&c)) AddJoint(*joint);
}

void Simulation::Disabled(Component& c) {
    if (auto* col = dynamic_cast<Collider*>(&c)) RemoveCollider(*col);
    else if (auto* body = dynamic_cast<Body*>(&c)) RemoveBody(*body);
    else if (auto* joint = dynamic_cast<Joint*>(&c)) RemoveJoint(*joint);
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
    c.GetTransform().Unwatch();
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
}

void Simulation::PlaceAttachedTrigger(ColliderSlot& s) {
    if (!s.object || !s.body) return;
    btTransform pose = s.body->rb->getWorldTransform() * Pose(s.relPosition - s.body->com, s.relRotation);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    if (s.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(s.object.get());
}

// ------------------------------------------------------------------ bodies

void Simulation::AddBody(Body& b) {
    if (b.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    BodySlot& s = *slot;
    s.owner = this;
    s.body = &b;
    s.id = b.Id();
    s.index = bodies_.size();
    s.depth = DepthOf(b.GetTransform());
    s.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, s.compound.get(), btVector3(1, 1, 1));
    s.rb = std::make_unique<btRigidBody>(info);
    s.rb->setUserPointer(&s);
    s.rb->setUserIndex(kBodyObject);
    b.slot_ = &s;
    b.GetTransform().Watch(*this);
    bodies_.push_back(std::move(slot));
    writeOrder_.push_back(&s);
    writeOrderDirty_ = true;

    // Take over the colliders on this object and below it, down to the next body.
    std::vector<ColliderSlot*> mine;
    std::vector<Transform*> stack{&b.GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        SceneObject& o = t->Owner();
        if (t != &b.GetTransform()) {
            Body* other = o.GetComponent<Body>();
            if (other && other->slot_) continue;
        }
        for (const auto& comp : o.Components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_) mine.push_back(c->slot_);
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
    RebuildBody(s);
    for (ColliderSlot* c : s.colliders)
        if (c->trigger && c->hasShape) MakeTriggerObject(*c);
    for (auto& j : joints_)
        if (!j->active) BuildJoint(*j);
}

void Simulation::RemoveBody(Body& b) {
    BodySlot* sp = b.slot_;
    if (!sp || sp->owner != this) return;
    BodySlot& s = *sp;
    std::vector<JointSlot*> joints = s.joints;
    for (JointSlot* j : joints) DropJoint(*j);
    b.velocity_ = FromBt(s.rb->getLinearVelocity());
    b.angularVelocity_ = FromBt(s.rb->getAngularVelocity());
    RemoveFromWorld(s);
    b.slot_ = nullptr;
    b.GetTransform().Unwatch();
    std::vector<ColliderSlot*> carried = s.colliders;
    s.colliders.clear();
    s.children.clear();
    for (ColliderSlot* c : carried) {
        DropObject(*c);
        c->body = nullptr;
        AttachTo(*c, FindBodyFor(*c->collider));
    }
    writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), &s), writeOrder_.end());
    SetSweepsChildren(s, false);
    size_t i = s.index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
}

void Simulation::ComputeMassProperties(BodySlot& s, Vec3& com, Vec3& inertia) const {
    const Body& b = *s.body;
    float totalVolume = 0.f;
    Vec3 weighted{0.f};
    struct Part {
        float volume;
        Vec3 center;
        Quat rotation;
        btVector3 unitInertia;
    };
    std::vector<Part> parts;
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
        inertia = b.inertia_;
        return;
    }
    if (parts.empty()) {
        inertia = Vec3(1.f) * b.mass_;
        return;
    }
    glm::mat3 total(0.f);
    for (const Part& p : parts) {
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
    bool wasInWorld = s.inWorld;
    if (wasInWorld) RemoveFromWorld(s);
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
    s.compound.reset();
    const ColliderSlot* only = s.children.size() == 1 ? s.children[0] : nullptr;
    if (only && glm::length(only->relPosition - s.com) < 1e-6f && std::fabs(glm::dot(only->relRotation, Quaternion::Identity)) > 0.9999999f) {
        s.rb->setCollisionShape(only->shape.get());
    } else {
        s.compound = std::make_unique<btCompoundShape>(true, int(s.children.size()));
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
    SetSweepsChildren(s, continuous && s.compound);
}

void Simulation::BodyChanged(BodySlot& s) {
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
        dynamics_->refreshBroadphaseProxy(s.rb.get());
    }
    s.rb->activate(true);
}

void Simulation::AddToWorld(BodySlot& s) {
    if (s.inWorld) return;
    dynamics_->addRigidBody(s.rb.get(), 1, -1);
    s.inWorld = true;
}

void Simulation::RemoveFromWorld(BodySlot& s) {
    if (!s.inWorld) return;
    dynamics_->removeRigidBody(s.rb.get());
    s.inWorld = false;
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

Vec3 Simulation::BodyPosition(const BodySlot& s) const {
    const btTransform& t = s.rb->getWorldTransform();
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * s.com;
}

Quat Simulation::BodyRotation(const BodySlot& s) const { return FromBt(s.rb->getWorldTransform().getRotation()); }

Vec3 Simulation::WorldCenterOfMass(const BodySlot& s) const { return FromBt(s.rb->getWorldTransform().getOrigin()); }

void Simulation::SetLinearVelocity(BodySlot& s, const Vec3& v) {
    s.rb->setLinearVelocity(ToBt(v) * s.rb->getLinearFactor());
    if (glm::dot(v, v) > 0.f) s.rb->activate(true);
}

void Simulation::SetAngularVelocity(BodySlot& s, const Vec3& w) {
    s.rb->setAngularVelocity(ToBt(w) * s.rb->getAngularFactor());
    if (glm::dot(w, w) > 0.f) s.rb->activate(true);
}

void Simulation::ApplyForce(BodySlot& s, const Vec3& force, ForceMode mode) {
    btRigidBody& rb = *s.rb;
    if (rb.isKinematicObject()) return;
    float mass = s.body->mass_;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: rb.applyCentralForce(f); break;
        case ForceMode::Acceleration: rb.applyCentralForce(f * mass); break;
        case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rb.applyCentralImpulse(f * mass); break;
    }
    rb.activate(true);
}

void Simulation::ApplyForceAt(BodySlot& s, const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody& rb = *s.rb;
    if (rb.isKinematicObject()) return;
    float mass = s.body->mass_;
    btVector3 f = ToBt(force);
    btVector3 rel = ToBt(worldPoint) - rb.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rb.applyForce(f, rel); break;
        case ForceMode::Acceleration: rb.applyForce(f * mass, rel); break;
        case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: rb.applyImpulse(f * mass, rel); break;
    }
    rb.activate(true);
}

void Simulation::ApplyTorque(BodySlot& s, const Vec3& torque, ForceMode mode) {
    btRigidBody& rb = *s.rb;
    if (rb.isKinematicObject()) return;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Mass-independent: the torque that gives this angular acceleration (or change).
        btMatrix3x3 basis = rb.getWorldTransform().getBasis();
        btVector3 local = t * basis;  // into body axes
        btVector3 inertia = rb.getLocalInertia();
        t = basis * (local * inertia);
    }
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: rb.applyTorque(t); break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: rb.applyTorqueImpulse(t); break;
    }
    rb.activate(true);
}

// ------------------------------------------------------------------ the step

void Simulation::RefreshLayers() {
    if (layersDirty_) {
        // The layer matrix changed: every pair is filtered anew.
        for (auto& c : colliders_)
            if (c->object) dynamics_->refreshBroadphaseProxy(c->object.get());
        for (auto& b : bodies_)
            if (b->inWorld) dynamics_->refreshBroadphaseProxy(b->rb.get());
        layersDirty_ = false;
    }
    reading_.swap(relayered_);
    for (ObjectId id : reading_) {
        auto* t = static_cast<Transform*>(Object::Resolve(id));
        if (!t) continue;
        for (const auto& comp : t->Owner().Components()) {
            auto* col = dynamic_cast<Collider*>(comp.get());
            if (!col || !col->slot_ || col->slot_->owner != this) continue;
            ColliderSlot& c = *col->slot_;
            int layer = t->Owner().Layer();
            if (layer == c.layer) continue;
            c.layer = layer;
            if (c.object) {
                dynamics_->refreshBroadphaseProxy(c.object.get());
            } else if (c.body) {
                uint32_t layers = 0;
                for (ColliderSlot* child : c.body->children) layers |= 1u << child->layer;
                c.body->layers = layers;
                if (c.body->inWorld) dynamics_->refreshBroadphaseProxy(c.body->rb.get());
            }
        }
    }
    reading_.clear();
}

void Simulation::QueueMoved(Transform& t) {
    t.TakeMove();
    for (const auto& comp : t.Owner().Components()) {
        if (auto* b = dynamic_cast<Body*>(comp.get())) {
            BodySlot* s = b->slot_;
            if (!s || s->owner != this) continue;
            s->moved = true;
            if (!s->queued) {
                s->queued = true;
                movedBodies_.push_back(s);
            }
        } else if (auto* col = dynamic_cast<Collider*>(comp.get())) {
            ColliderSlot* c = col->slot_;
            if (!c || c->owner != this || c->queued) continue;
            c->queued = true;
            movedColliders_.push_back(c);
            if (c->body && !c->body->queued) {
                c->body->queued = true;
                movedBodies_.push_back(c->body);
            }
        }
    }
}

void Simulation::ReadMovedBody(BodySlot& s) {
    const Transform& t = s.body->GetTransform();
    bool reshape = false;
    for (ColliderSlot* c : s.colliders) {
        if (!c->queued) continue;
        const Transform& ct = c->collider->GetTransform();
        if (&ct != &t && FindBodyFor(*c->collider) != &s) {
            reattach_.push_back(c);  // moved to another part of the object tree
            continue;
        }
        if (ct.LossyScale() != c->bakedScale) {
            reshape = true;
            c->needsShape = true;
        } else if (&ct != &t) {
            Vec3 oldPos = c->relPosition;
            Quat oldRot = c->relRotation;
            UpdateRelativePose(*c);
            if (glm::distance(oldPos, c->relPosition) > 1e-5f || glm::dot(oldRot, c->relRotation) < 0.999999f)
                reshape = true;
        }
    }
    if (reshape) {
        // Out of the world before any shape is replaced: Bullet still refers to the old ones.
        RemoveFromWorld(s);
        for (ColliderSlot* c : s.colliders)
            if (c->trigger) DropObject(*c);
        for (ColliderSlot* c : s.colliders)
            if (c->needsShape) {
                c->needsShape = false;
                BuildShape(*c, true);
                UpdateRelativePose(*c);
            }
        RebuildBody(s);
        for (ColliderSlot* c : s.colliders)
            if (c->trigger && c->hasShape) MakeTriggerObject(*c);
        s.rb->activate(true);
    } else if (s.moved) {
        TeleportBody(s);
        s.rb->activate(true);
    }
    if (s.moved && DepthOf(t) != s.depth) writeOrderDirty_ = true;
}

void Simulation::ReadMovedStatic(ColliderSlot& c) {
    const Transform& t = c.collider->GetTransform();
    if (FindBodyFor(*c.collider)) {
        reattach_.push_back(&c);  // now below a body
    } else if (t.LossyScale() != c.bakedScale) {
        DropObject(c);
        if (BuildShape(c, false)) MakeStaticObject(c);
    } else if (c.object) {
        PlaceStatic(c);
    }
}

void Simulation::ReadMovedTransforms() {
    // Only what was moved since the last read is looked at: the watched transforms tell.
    reading_.swap(moved_);
    for (ObjectId id : reading_) {
        auto* t = static_cast<Transform*>(Object::Resolve(id));
        if (t && t->MovePending()) QueueMoved(*t);
    }
    reading_.clear();
    for (BodySlot* s : movedBodies_) ReadMovedBody(*s);
    for (ColliderSlot* c : movedColliders_)
        if (!c->body) ReadMovedStatic(*c);
    for (BodySlot* s : movedBodies_) s->queued = s->moved = false;
    for (ColliderSlot* c : movedColliders_) c->queued = false;
    movedBodies_.clear();
    movedColliders_.clear();
    // Colliders whose object was moved under another body (or out from under theirs).
    for (ColliderSlot* c : reattach_) {
        Detach(*c);
        AttachTo(*c, FindBodyFor(*c->collider));
    }
    reattach_.clear();
}

void Simulation::SyncTransforms() {
    RefreshLayers();
    ReadMovedTransforms();
}

void Simulation::SortWriteOrder() {
    if (!writeOrderDirty_) return;
    for (BodySlot* s : writeOrder_) s->depth = DepthOf(s->body->GetTransform());
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodySlot* a, const BodySlot* b) { return a->depth < b->depth; });
    writeOrderDirty_ = false;
}

void Simulation::WriteBack() {
    SortWriteOrder();
    for (BodySlot* sp : writeOrder_) {
        BodySlot& s = *sp;
        btRigidBody& rb = *s.rb;
        bool kinematic = rb.isKinematicObject();
        if (kinematic && !s.movePosition && !s.moveRotation) continue;
        if (!kinematic && !rb.isActive()) continue;
        s.movePosition = s.moveRotation = false;
        if (!kinematic) {
            float limit = s.body->maxAngularVelocity_;
            btVector3 w = rb.getAngularVelocity();
            float len = w.length();
            if (len > limit && len > 0.f) rb.setAngularVelocity(w * (limit / len));
        }
        const btTransform& pose = rb.getWorldTransform();
        Quat r = glm::normalize(FromBt(pose.getRotation()));
        Transform& t = s.body->GetTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()) - r * s.com, r);
        // The body's own move, and its colliders' with it, is not news to the next step.
        t.TakeMove();
        for (ColliderSlot* c : s.colliders) {
            c->collider->GetTransform().TakeMove();
            if (c->trigger) PlaceAttachedTrigger(*c);
        }
    }
}

void Simulation::Step(float dt) {
    fixedStep_ = dt;
    if (colliders_.empty() && bodies_.empty()) return;
    RefreshLayers();
    ReadMovedTransforms();
    for (auto& bp : bodies_) {
        BodySlot& s = *bp;
        btRigidBody& rb = *s.rb;
        if (rb.isKinematicObject()) {
            if (s.movePosition || s.moveRotation) {
                const Transform& t = s.body->GetTransform();
                Vec3 p = s.movePosition ? s.moveTargetPosition : t.Position();
                Quat r = s.moveRotation ? s.moveTargetRotation : t.Rotation();
                rb.setWorldTransform(Pose(p + r * s.com, r));  // velocity follows from the move
            }
            continue;
        }
        if (s.movePosition || s.moveRotation) {
            const btTransform& cur = rb.getWorldTransform();
            Quat r = s.moveRotation ? s.moveTargetRotation : FromBt(cur.getRotation());
            Vec3 p = s.movePosition ? s.moveTargetPosition : FromBt(cur.getOrigin()) - FromBt(cur.getRotation()) * s.com;
            btTransform pose = Pose(p + r * s.com, r);
            rb.setWorldTransform(pose);
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
        if (!rb.isActive()) continue;
        float lin = std::max(0.f, 1.f - s.body->drag_ * dt);
        float ang = std::max(0.f, 1.f - s.body->angularDrag_ * dt);
        if (lin != 1.f) rb.setLinearVelocity(rb.getLinearVelocity() * lin);
        if (ang != 1.f) rb.setAngularVelocity(rb.getAngularVelocity() * ang);
        s.preVelocity = FromBt(rb.getLinearVelocity());
    }
    ApplySprings(dt);
    RecordSweepStarts();
    dynamics_->stepSimulation(dt, 0, dt);
    SweepCompounds();
    WriteBack();
    CheckBrokenJoints();
    GatherContacts();
    DeliverContacts();
}

}  // namespace engine::physics_detail
