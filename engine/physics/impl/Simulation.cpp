// The Bullet world behind a PhysicsWorld: its set-up and solver settings, the process-wide
// contact hooks that combine materials and filter a compound's children by layer, the filter
// of which objects may touch, the layer matrix and gravity.
#include "engine/physics/impl/Simulation.h"

#include "engine/core/Layers.h"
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
            b->body->GetTransform().Unwatch(*this);
        }
    }
    for (auto& c : colliders_) {
        if (c->object) dynamics_->removeCollisionObject(c->object.get());
        if (Object::Resolve(c->id)) {
            c->collider->slot_ = nullptr;
            c->collider->GetTransform().Unwatch(*this);
        }
    }
    for (auto& b : parkedBodies_)
        if (Object::Resolve(b->id)) b->body->parked_ = nullptr;
    for (auto& c : parkedColliders_)
        if (Object::Resolve(c->id)) c->collider->parked_ = nullptr;
    parkedBodies_.clear();
    parkedColliders_.clear();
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

}  // namespace engine::physics_detail
