// Continuous collision for bodies made of several colliders. Bullet sweeps a fast body only
// when its shape is one convex shape; a compound would pass through thin colliders between
// steps. After each step every solid collider of such a body is swept from its pose before the
// step to its pose after it, and a body that would have passed something is put back where the
// first of its colliders met it; the next step's contacts then stop or bounce it.

#include <algorithm>

#include <LinearMath/btTransformUtil.h>

#include "engine/physics/impl/Simulation.h"

namespace engine::physics_detail {

namespace {

// Nearest collider in the way of one swept collider: not its own body's, not a trigger, not one
// the layers or the pair filter keep apart, and not one it is moving away from or was already
// touching before the step (those are the ordinary contacts' business).
struct ChildSweep : btCollisionWorld::ClosestConvexResultCallback {
    ChildSweep(btRigidBody& body, btOverlapFilterCallback& filter, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), me(body), pairFilter(filter) {
        motion = to - from;
        length = motion.length();
        direction = length > 0.f ? motion / length : btVector3(0, 0, 0);
    }
    btRigidBody& me;
    btOverlapFilterCallback& pairFilter;
    btVector3 motion, direction;
    float length = 0.f;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &me || !other->hasContactResponse()) return false;
        return pairFilter.needBroadphaseCollision(proxy, me.getBroadphaseHandle());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        constexpr float kTouching = 0.01f;  // metres: already in contact at the start
        if (n.dot(direction) > -0.1f || r.m_hitFraction * length < kTouching) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

}  // namespace

void Simulation::SetSweepsChildren(BodySlot& s, bool on) {
    if (s.sweepsChildren == on) return;
    s.sweepsChildren = on;
    if (on) swept_.push_back(&s);
    else swept_.erase(std::remove(swept_.begin(), swept_.end(), &s), swept_.end());
}

void Simulation::RecordSweepStarts() {
    for (BodySlot* s : swept_) s->sweepFrom = s->rb->getWorldTransform();
}

void Simulation::SweepCompounds() {
    for (BodySlot* sp : swept_) {
        BodySlot& s = *sp;
        btRigidBody& rb = *s.rb;
        if (!s.inWorld || rb.isKinematicObject()) continue;
        const btTransform from = s.sweepFrom;
        const btTransform to = rb.getWorldTransform();
        if ((to.getOrigin() - from.getOrigin()).length2() <= rb.getCcdSquareMotionThreshold()) continue;
        float nearest = 1.f;
        for (const ColliderSlot* c : s.children) {
            if (!c->shape->isConvex()) continue;
            const btTransform local = Pose(c->relPosition - s.com, c->relRotation);
            const btTransform a = from * local, b = to * local;
            ChildSweep sweep(rb, *filter_, a.getOrigin(), b.getOrigin());
            dynamics_->convexSweepTest(static_cast<const btConvexShape*>(c->shape.get()), a, b, sweep,
                                       dynamics_->getDispatchInfo().m_allowedCcdPenetration);
            if (sweep.hasHit()) nearest = std::min(nearest, sweep.m_closestHitFraction);
        }
        if (nearest >= 1.f) continue;
        btTransform at;
        at.setOrigin(from.getOrigin().lerp(to.getOrigin(), nearest));
        at.setRotation(from.getRotation().slerp(to.getRotation(), nearest));
        rb.setWorldTransform(at);
        rb.setInterpolationWorldTransform(at);
        dynamics_->updateSingleAabb(&rb);
    }
}

}  // namespace engine::physics_detail
