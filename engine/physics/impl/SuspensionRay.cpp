/*
 * Walks the broadphase along one ray and keeps the nearest solid collider. CastSuspensionRay
 * resets the caller's hit and lends it to a Broadphase callback, whose process sees the candidates
 * one by one. It filters them, tests a box with RayBox and other shapes with ShapeRay, and calls
 * Take for a nearer result. The stored fraction, which starts at 1, is thus the bound each
 * candidate must beat, whatever order they come in.
 */
#include "engine/physics/impl/SuspensionRay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine::physics_detail {

namespace {

// A null slot counts as not solid, so lookups can be passed in unchecked. `layers` holds one bit
// per layer: layer 3 passes when the mask contains 8.
bool Solid(const ColliderSlot* c, uint32_t layers) {
    return c && !c->trigger && ((layers >> c->collider->Owner().Layer()) & 1u);
}

// A cheap filter before the shape tests. For a body one matching child is enough, so the collider
// really hit must still be checked with Solid.
bool AnySolid(const btCollisionObject* o, uint32_t layers) {
    if (o->getUserIndex() == kColliderObject) return Solid(static_cast<const ColliderSlot*>(o->getUserPointer()), layers);
    if (o->getUserIndex() == kBodyObject) {
        for (const ColliderSlot* c : static_cast<const BodySlot*>(o->getUserPointer())->children)
            if (Solid(c, layers)) return true;
    }
    return false;
}

// Bullet's ray test of one object, keeping only the solid colliders on the layers.
struct ShapeRay : btCollisionWorld::ClosestRayResultCallback {
    ShapeRay(const btVector3& from, const btVector3& to, uint32_t mask) : ClosestRayResultCallback(from, to), layers(mask) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    uint32_t layers;
    ColliderSlot* slot = nullptr;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderSlot* c =
            Simulation::ColliderSlotOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Returning the old fraction leaves the search bound as it was, so a trigger does not hide
        // the solid collider behind it.
        if (!Solid(c, layers)) return m_closestHitFraction;
        slot = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// The ray against a box in its own frame: the fraction where it enters and the entered face's
// normal; false when it misses or starts inside.
bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& to, float& fraction,
            btVector3& normal) {
    const btVector3 p = pose.invXform(from);
    // Only rotated, not normalised, so the fractions below run over the whole ray from 0 to 1.
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    float enter = 0.f, exit = 1.f;
    int axis = -1;
    float sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the ray either stays outside
        // them all along or is not limited by them.
        if (std::fabs(d[i]) < 1e-9f) {
            if (std::fabs(p[i]) > half[i]) return false;
            continue;
        }
        // Where the ray crosses the two faces of this axis. With half 1, p 3 and d -4, a is 1 and
        // b is 0.5; swapped, the ray enters at 0.5 through the positive face.
        float a = (-half[i] - p[i]) / d[i], b = (half[i] - p[i]) / d[i];
        float face = -1.f;
        if (a > b) {
            std::swap(a, b);
            face = 1.f;
        }
        // Entry starts at 0 and the test is strict, so a face behind the start, or exactly at it,
        // never sets the axis.
        if (a > enter) {
            enter = a;
            axis = i;
            sign = face;
        }
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    if (axis < 0) return false;  // starts inside
    fraction = enter;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = pose.getBasis() * n;
    return true;
}

struct Broadphase : btBroadphaseRayCallback {
    Broadphase(const btVector3& f, const btVector3& t, const btCollisionObject* s, uint32_t mask, SuspensionHit& h)
        : from(f), to(t), self(s), layers(mask), hit(h) {
        // The ray must have some length, since normalising divides by it. Bullet's tree walk reads
        // the inverse direction, signs and length set here.
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    btVector3 from, to;
    const btCollisionObject* self;
    uint32_t layers;
    SuspensionHit& hit;
    bool found = false;

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Returning true continues the walk; a nearer object may still follow.
        if (o == self || !AnySolid(o, layers)) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            ColliderSlot* slot = Simulation::ColliderSlotOf(o, -1);
            float f;
            btVector3 n;
            // The order matters: f and n are set only once RayBox has returned true.
            if (Solid(slot, layers) &&
                RayBox(o->getWorldTransform(), static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, to, f, n) &&
                f < hit.fraction)
                Take(f, n, o, slot);
            return true;
        }
        // This callback starts with its own bound of 1, so its result must still be compared with
        // the best hit so far.
        ShapeRay ray(from, to, layers);
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(a, b, o, shape, o->getWorldTransform(), ray);
        if (ray.hasHit() && ray.slot && ray.m_closestHitFraction < hit.fraction)
            Take(ray.m_closestHitFraction, ray.m_hitNormalWorld, o, ray.slot);
        return true;
    }
    // Replaces all the fields together, so point, normal and slot belong to the same fraction.
    void Take(float fraction, const btVector3& normal, const btCollisionObject* o, ColliderSlot* slot) {
        found = true;
        hit.fraction = fraction;
        hit.normal = normal;
        hit.point = from.lerp(to, fraction);
        hit.object = o;
        hit.slot = slot;
    }
};

}  // namespace

bool CastSuspensionRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       const btCollisionObject* self, uint32_t layers, SuspensionHit& hit) {
    hit = SuspensionHit{};
    Broadphase ray(from, to, self, layers, hit);
    world.getBroadphase()->rayTest(from, to, ray);
    return ray.found;
}

}  // namespace engine::physics_detail
