// Ray casts, sphere casts and overlaps of PhysicsWorld, on Bullet's broadphase and shapes.

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/impl/Simulation.h"

namespace engine {

using namespace physics_detail;

namespace {

// Where a query keeps its hits: a caller's buffer (the nearest ones, sorted) or a vector.
struct HitSink {
    // Used when list is null. The first count entries are kept sorted by distance at all times.
    std::span<RaycastHit> buffer;
    std::vector<RaycastHit>* list = nullptr;
    // Counts buffer entries; it stays 0 in list mode, where the vector's own size is the count.
    size_t count = 0;

    // Bullet reports hits in no useful order and may report one collider several times, for
    // instance for several triangles. Both modes keep one hit per collider, the nearest; buffer
    // mode also sorts as it goes, while list mode leaves sorting to Finish.
    void Add(const RaycastHit& h) {
        if (list) {
            for (RaycastHit& old : *list)
                if (old.collider == h.collider) {
                    if (h.distance < old.distance) old = h;
                    return;
                }
            list->push_back(h);
            return;
        }
        // One hit per collider, the nearest.
        for (size_t i = 0; i < count; ++i)
            if (buffer[i].collider == h.collider) {
                // The stored hit is at least as near, so the new one adds nothing. Otherwise the
                // old entry is closed up and the new one goes through the normal insertion, which
                // keeps the order. With A 2, B 4, C 6 and a new C at 3, the result is A 2, C 3, B
                // 4.
                if (h.distance >= buffer[i].distance) return;
                std::copy(buffer.begin() + long(i) + 1, buffer.begin() + long(count), buffer.begin() + long(i));
                --count;
                break;
            }
        // A full buffer turns away anything not nearer than its last entry. The count == 0 test
        // covers a buffer of size zero, which has no last entry to read.
        if (count == buffer.size() && (count == 0 || h.distance >= buffer[count - 1].distance)) return;
        // Starts at the free slot, or at the last entry when full, which is then overwritten. A
        // buffer of two holding 2 and 5 becomes 2 and 3 when a hit at 3 arrives.
        size_t at = count < buffer.size() ? count : count - 1;
        // The strict comparison leaves earlier hits ahead of later ones at the same distance.
        while (at > 0 && buffer[at - 1].distance > h.distance) {
            buffer[at] = buffer[at - 1];
            --at;
        }
        buffer[at] = h;
        if (count < buffer.size()) ++count;
    }
    // Must be called after a cast in list mode, whose hits are still in arrival order. Buffer mode
    // needs no work here.
    void Finish() {
        if (list)
            std::sort(list->begin(), list->end(),
                      [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    }
};

// Decides which colliders a query sees. It is applied twice: AcceptObject weeds out whole Bullet
// objects before the costly shape test, then Accept checks the exact collider that was hit.
struct Filter {
    uint32_t mask;
    bool triggers;
    // The object's present layer: a layer set since the last step already counts.
    bool Accept(const ColliderSlot* c) const {
        // Bit n of the mask stands for layer n: mask 8 accepts layer 3, as (8 >> 3) & 1 is 1.
        // Layers must lie below 32 for the shift to be defined. A null slot is rejected, so
        // callers can pass a failed lookup straight in.
        return c && ((mask >> c->collider->Owner().Layer()) & 1u) && (triggers || !c->trigger);
    }
    // The user index tells what type the user pointer has, so it must be checked before the cast.
    // Objects carrying neither index are ignored.
    bool AcceptObject(const btCollisionObject* o) const {
        if (o->getUserIndex() == kColliderObject) return Accept(static_cast<const ColliderSlot*>(o->getUserPointer()));
        if (o->getUserIndex() == kBodyObject) {
            // A body passes if one of its colliders does. The others may still be hit, which is
            // why the callbacks test the collider again.
            for (const ColliderSlot* c : static_cast<const BodySlot*>(o->getUserPointer())->children)
                if (Accept(c)) return true;
        }
        return false;
    }
};

// Builds the public hit from a collider slot. The body is null for a collider without one. A
// normal too short to normalize is replaced by the direction back along the cast, so h.normal has
// unit length as long as dir has.
RaycastHit MakeHit(ColliderSlot& c, const Vec3& origin, const Vec3& dir, float distance, const btVector3& normal) {
    RaycastHit h;
    h.collider = c.collider;
    h.body = c.body ? c.body->body : nullptr;
    h.distance = distance;
    h.point = origin + dir * distance;
    Vec3 n = FromBt(normal);
    float len = glm::length(n);
    h.normal = len > 1e-6f ? n / len : -dir;
    return h;
}

// For compound shapes Bullet passes the child's index in m_triangleIndex. Without shape info the
// result is -1.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Receives Bullet's ray hits and works in two modes. With a sink it collects hits and leaves the
// ray at full length; without one it shortens the ray at each accepted hit, so the last one kept
// is the nearest.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const Filter& f, const Vec3& o, const Vec3& d, float len, HitSink* s)
        : filter(f), origin(o), dir(d), length(len), sink(s) {
        // Skips triangles seen from behind, and tests convex shapes with Bullet's GJK-based cast.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    Filter filter;
    Vec3 origin, dir;
    // Must be the same length used for the ray's end point, because it turns hit fractions back
    // into distances.
    float length;
    HitSink* sink;  // none: the nearest hit only
    RaycastHit nearest;
    bool found = false;

    // Replaces Bullet's own group and mask test, so the query's filter alone decides at this
    // stage.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A ray that starts inside a collider does not report it, whichever way it points (the
        // convex ray test answers some directions out of a shape with a hit at its start).
        if (r.m_hitFraction <= 0.f) return m_closestHitFraction;
        ColliderSlot* c = Simulation::ColliderSlotOf(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        // Returning the unchanged fraction leaves the ray as long as before, so a rejected
        // collider does not hide one behind it.
        if (!filter.Accept(c)) return m_closestHitFraction;
        // Bullet gives some normals in the object's space; those are rotated into world space
        // here.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A fraction of 0.25 on a ray of length 40 is a distance of 10.
        RaycastHit h = MakeHit(*c, origin, dir, r.m_hitFraction * length, n);
        if (sink) {
            sink->Add(h);
            // The closest fraction is not lowered, so Bullet goes on to report farther objects as
            // well.
            return m_closestHitFraction;
        }
        // Lowering the fraction makes Bullet pass over anything farther away, so a later accepted
        // hit can simply replace this one.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        nearest = h;
        found = true;
        return r.m_hitFraction;
    }
};

// The swept-shape counterpart of RayCallback, with the same two modes and the same double
// filtering. It differs in where the hit point comes from.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const Filter& f, const Vec3& o, const Vec3& d, float len, HitSink* s)
        : filter(f), origin(o), dir(d), length(len), sink(s) {}
    Filter filter;
    Vec3 origin, dir;
    float length;
    HitSink* sink;
    RaycastHit nearest;
    bool found = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A sweep that starts inside a collider does not report it.
        if (r.m_hitFraction <= 0.f) return m_closestHitFraction;
        ColliderSlot* c = Simulation::ColliderSlotOf(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
        // As with rays, a rejected collider must not shorten the sweep.
        if (!filter.Accept(c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h = MakeHit(*c, origin, dir, r.m_hitFraction * length, n);
        // MakeHit's point is where the sphere's centre stops, so it is replaced by the contact
        // point. A sphere of radius 1 moving toward a wall 10 away has distance 9, while the point
        // lies on the wall at 10.
        h.point = FromBt(r.m_hitPointLocal);
        if (sink) {
            sink->Add(h);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        nearest = h;
        found = true;
        return r.m_hitFraction;
    }
};

// Overlaps: every collider touching the probe, each once.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    // A non-null list takes precedence over the buffer.
    OverlapCallback(const Filter& f, const btCollisionObject* p, std::span<Collider*> out, std::vector<Collider*>* l)
        : filter(f), probe(p), buffer(out), list(l) {}
    Filter filter;
    // Compared by address to tell the probe from the object it touches.
    const btCollisionObject* probe;
    std::span<Collider*> buffer;
    std::vector<Collider*>* list;
    size_t count = 0;
    bool stopAtFirst = false;

    // Also ends the work early: once a yes-or-no check has its answer, or the buffer is full, the
    // remaining objects are refused before their shapes are tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (stopAtFirst && count > 0) return false;
        if (!list && count == buffer.size()) return false;
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap. Gaps up to 1e-4 still count as touching, which absorbs
        // rounding for shapes that just meet.
        if (cp.getDistance() > 1e-4f) return 0;
        // Bullet may pass the pair in either order. The object and the child index have to come
        // from the same side, the one that is not the probe.
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* o = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderSlot* c = Simulation::ColliderSlotOf(o, firstIsProbe ? index1 : index0);
        if (!filter.Accept(c)) return 0;
        if (list) {
            // One collider can produce several contact points, so it is looked up before being
            // added.
            if (std::find(list->begin(), list->end(), c->collider) == list->end()) list->push_back(c->collider);
            return 0;
        }
        for (size_t i = 0; i < count; ++i)
            if (buffer[i] == c->collider) return 0;
        // A single body with many colliders can fill the buffer after needsCollision has let it
        // through, so the size is checked here too.
        if (count < buffer.size()) buffer[count++] = c->collider;
        return 0;
    }
};

// Normalizes a query direction. The negated comparison also rejects NaN, and isfinite rejects
// infinite lengths. unit is written only on success.
bool ValidDirection(const Vec3& d, Vec3& unit) {
    float len = glm::length(d);
    if (!(len > 1e-6f) || !std::isfinite(len)) return false;
    unit = d / len;
    return true;
}

}  // namespace

// Cuts the cast to a length that still reaches everything in the world. Bullet needs a finite end
// point, so an infinite maxDistance has to be reduced; a shorter ray also keeps hit fractions
// precise.
float Simulation::CastLimit(const Vec3& origin, const Vec3& dir, float maxDistance) const {
    (void)dir;
    // Zero, negative and NaN distances all end here, and the casts treat a limit of 0 as a miss.
    if (!(maxDistance > 0.f)) return 0.f;
    // Must precede reading the box, so that the bounds take in what was still waiting to be built.
    BuildPending();
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    // Nothing lies farther than the farthest corner of the box around everything.
    Vec3 far = glm::max(glm::abs(FromBt(lo) - origin), glm::abs(FromBt(hi) - origin));
    // Takes the larger distance on each axis, then adds 1 as a margin. From the origin, a box from
    // (-3, 0, -4) to (2, 0, 1) gives (3, 0, 4), length 5, so a reach of 6.
    float reach = glm::length(far) + 1.f;
    return std::min(maxDistance, reach);
}

namespace {

// Shared by all ray queries. Pass a sink to collect hits, or null to get the nearest one; the
// result tells whether anything was hit. dir is a unit vector by the time the length is applied,
// so distances are in world units whatever the length of direction.
bool CastRay(const Simulation& sim, const Vec3& origin, const Vec3& direction, float maxDistance, const Filter& f,
             HitSink* sink, RaycastHit* nearest) {
    Vec3 dir;
    if (!ValidDirection(direction, dir)) return false;
    float length = sim.CastLimit(origin, dir, maxDistance);
    if (length <= 0.f) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(f, origin, dir, length, sink);
    sim.Dynamics().rayTest(from, to, cb);
    // count covers buffer mode and the vector covers list mode, where count stays 0.
    if (sink) return sink->count > 0 || (sink->list && !sink->list->empty());
    // On a miss the caller's hit is left untouched; nearest may be null when only the answer
    // matters.
    if (cb.found && nearest) *nearest = cb.nearest;
    return cb.found;
}

// Works as CastRay does, with a sphere swept along the same path. The radius must be above zero;
// zero, negative and NaN count as a miss. Distances measure the travel of the centre.
bool CastSphere(const Simulation& sim, const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                const Filter& f, HitSink* sink, RaycastHit* nearest) {
    Vec3 dir;
    if (!ValidDirection(direction, dir) || !(radius > 0.f)) return false;
    float length = sim.CastLimit(origin, dir, maxDistance);
    if (length <= 0.f) return false;
    btSphereShape sphere(radius);
    // Both poses have the same rotation, so the sweep is a pure translation.
    btTransform from = Pose(origin, Quaternion::Identity), to = Pose(origin + dir * length, Quaternion::Identity);
    SweepCallback cb(f, origin, dir, length, sink);
    sim.Dynamics().convexSweepTest(&sphere, from, to, cb, 0.f);
    if (sink) return sink->count > 0 || (sink->list && !sink->list->empty());
    if (cb.found && nearest) *nearest = cb.nearest;
    return cb.found;
}

// Runs an overlap of `shape` at `pose`; returns the number found.
size_t Overlap(const Simulation& sim, btCollisionShape& shape, const btTransform& pose, const Filter& f,
               std::span<Collider*> buffer, std::vector<Collider*>* list, bool stopAtFirst) {
    // A temporary object that is not added to the world. It and the shape need to live just until
    // contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(f, &probe, buffer, list);
    cb.stopAtFirst = stopAtFirst;
    // contactTest is not a const member in Bullet, while queries run on a const simulation.
    const_cast<btDiscreteDynamicsWorld&>(sim.Dynamics()).contactTest(&probe, cb);
    // The list's whole size is returned, so callers hand in an empty one.
    return list ? list->size() : cb.count;
}

// A capsule between two points: its centre, rotation (length along Y) and cylinder height.
btTransform CapsulePose(const Vec3& p0, const Vec3& p1, float& height) {
    // The two points are the centres of the end caps, as Bullet measures capsule height between
    // them. Points (0, 0, 0) and (0, 2, 0) give height 2 and centre (0, 1, 0); with radius 0.5 the
    // capsule is 3 long overall.
    Vec3 axis = p1 - p0;
    height = glm::length(axis);
    Quat r = Quaternion::Identity;
    // When the points coincide there is no axis to divide out. The rotation stays identity and the
    // capsule is in effect a sphere.
    if (height > 1e-6f) r = glm::rotation(Vec3(0, 1, 0), axis / height);
    return Pose((p0 + p1) * 0.5f, r);
}

}  // namespace

// Nearest hit only. hit may be null and is written only when the result is true.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) const {
    return CastRay(*sim_, origin, direction, maxDistance, {layerMask, sim_->QueryTriggers(triggers)}, nullptr, hit);
}

// Fills results with the nearest hits, one per collider and sorted by distance. When more
// colliders are hit than fit, the farthest are dropped and the returned count equals the buffer
// size.
int PhysicsWorld::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                                  float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) const {
    if (results.empty()) return 0;
    HitSink sink{results};
    CastRay(*sim_, origin, direction, maxDistance, {layerMask, sim_->QueryTriggers(triggers)}, &sink, nullptr);
    return int(sink.count);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) const {
    // The sink appends and compares with what is already there, so old entries would mix with the
    // new hits. Clearing first also leaves the vector empty after a miss.
    results.clear();
    HitSink sink{{}, &results};
    CastRay(*sim_, origin, direction, maxDistance, {layerMask, sim_->QueryTriggers(triggers)}, &sink, nullptr);
    // Sorting needs the full set of hits, so it follows the cast.
    sink.Finish();
    return int(results.size());
}

// The end point sets both direction and range, so nothing beyond it is hit. If start equals end
// the direction is rejected and the result is false.
bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit* hit, uint32_t layerMask,
                            QueryTriggerInteraction triggers) const {
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

// Nearest hit of a moving sphere. A collider it already overlaps at the start is not reported;
// OverlapSphere finds those.
bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) const {
    return CastSphere(*sim_, origin, radius, direction, maxDistance, {layerMask, sim_->QueryTriggers(triggers)},
                      nullptr, hit);
}

// Keeps the nearest hits in order, like RaycastNonAlloc, with distances measured along the
// centre's path.
int PhysicsWorld::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction,
                                     std::span<RaycastHit> results, float maxDistance, uint32_t layerMask,
                                     QueryTriggerInteraction triggers) const {
    if (results.empty()) return 0;
    HitSink sink{results};
    CastSphere(*sim_, origin, radius, direction, maxDistance, {layerMask, sim_->QueryTriggers(triggers)}, &sink,
               nullptr);
    return int(sink.count);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    SphereCastAll(origin, radius, direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

// Reuses the caller's vector, which saves an allocation when its capacity is enough. It is emptied
// even if the radius or direction is then rejected.
int PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                std::vector<RaycastHit>& results, float maxDistance, uint32_t layerMask,
                                QueryTriggerInteraction triggers) const {
    results.clear();
    HitSink sink{{}, &results};
    CastSphere(*sim_, origin, radius, direction, maxDistance, {layerMask, sim_->QueryTriggers(triggers)}, &sink,
               nullptr);
    sink.Finish();
    return int(results.size());
}

// Writes each touching collider once, in no particular order. If the buffer fills up, further
// colliders are left out, so a result equal to its size may be incomplete.
int PhysicsWorld::OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                                        uint32_t layerMask, QueryTriggerInteraction triggers) const {
    // Negative and NaN radii find nothing. Zero is allowed and acts as a point test.
    if (!(radius >= 0.f) || results.empty()) return 0;
    // The small minimum keeps the shape from having no size at all.
    btSphereShape sphere(std::max(radius, 1e-5f));
    return int(Overlap(*sim_, sphere, Pose(center, Quaternion::Identity), {layerMask, sim_->QueryTriggers(triggers)},
                       results, nullptr, false));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                                QueryTriggerInteraction triggers) const {
    // Comes before the radius test, so a rejected radius still leaves an empty vector. Overlap
    // also relies on it, because it returns the vector's size.
    results.clear();
    if (!(radius >= 0.f)) return 0;
    btSphereShape sphere(std::max(radius, 1e-5f));
    return int(Overlap(*sim_, sphere, Pose(center, Quaternion::Identity), {layerMask, sim_->QueryTriggers(triggers)},
                       {}, &results, false));
}

namespace {
// Makes the box shape for the overlap and check queries. Signs of the extents are dropped and flat
// sides are given a thickness of at least 1e-5 either way, so a zero extent works as a thin plate.
btBoxShape ProbeBox(const Vec3& halfExtents) {
    Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-5f));
    btBoxShape box(ToBt(half));
    // Bullet counts the collision margin inside a box, so it must stay below the smallest half
    // extent. Half extents (1, 1, 0.05) give a margin of 0.01, while a box of 1 on each side keeps
    // 0.04. setMargin preserves the outer size.
    box.setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}
}  // namespace

// The buffer rules are those of OverlapSphereNonAlloc. The orientation turns the box about its
// centre.
int PhysicsWorld::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> results,
                                     const Quat& orientation, uint32_t layerMask,
                                     QueryTriggerInteraction triggers) const {
    if (results.empty()) return 0;
    btBoxShape box = ProbeBox(halfExtents);
    return int(Overlap(*sim_, box, Pose(center, orientation), {layerMask, sim_->QueryTriggers(triggers)}, results,
                       nullptr, false));
}

// Passes an empty span together with the list, which puts the callback in list mode, so the number
// of results has no upper bound.
std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) const {
    std::vector<Collider*> out;
    btBoxShape box = ProbeBox(halfExtents);
    Overlap(*sim_, box, Pose(center, orientation), {layerMask, sim_->QueryTriggers(triggers)}, {}, &out, false);
    return out;
}

// point0 and point1 are the centres of the rounded ends, so the shape extends a radius beyond
// each.
int PhysicsWorld::OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius,
                                         std::span<Collider*> results, uint32_t layerMask,
                                         QueryTriggerInteraction triggers) const {
    if (results.empty() || !(radius > 0.f)) return 0;
    float height;
    // Has to run before the shape is made, because it fills in height.
    btTransform pose = CapsulePose(point0, point1, height);
    btCapsuleShape capsule(radius, height);
    return int(Overlap(*sim_, capsule, pose, {layerMask, sim_->QueryTriggers(triggers)}, results, nullptr, false));
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                                    uint32_t layerMask, QueryTriggerInteraction triggers) const {
    std::vector<Collider*> out;
    if (!(radius > 0.f)) return out;
    float height;
    btTransform pose = CapsulePose(point0, point1, height);
    btCapsuleShape capsule(radius, height);
    Overlap(*sim_, capsule, pose, {layerMask, sim_->QueryTriggers(triggers)}, {}, &out, false);
    return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask,
                               QueryTriggerInteraction triggers) const {
    // Room for one collider is enough: stopAtFirst ends the search after the first match, and the
    // collider itself is not used.
    Collider* one[1];
    btSphereShape sphere(std::max(radius, 1e-5f));
    return Overlap(*sim_, sphere, Pose(center, Quaternion::Identity), {layerMask, sim_->QueryTriggers(triggers)},
                   one, nullptr, true) > 0;
}

bool PhysicsWorld::CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation, uint32_t layerMask,
                            QueryTriggerInteraction triggers) const {
    Collider* one[1];
    // The same probe as OverlapBox, so both agree on what counts as touching.
    btBoxShape box = ProbeBox(halfExtents);
    return Overlap(*sim_, box, Pose(center, orientation), {layerMask, sim_->QueryTriggers(triggers)}, one, nullptr,
                   true) > 0;
}

bool PhysicsWorld::CheckCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask,
                                QueryTriggerInteraction triggers) const {
    Collider* one[1];
    float height;
    btTransform pose = CapsulePose(point0, point1, height);
    // The minimum radius means that a radius of 0 tests the line between the two points.
    btCapsuleShape capsule(std::max(radius, 1e-5f), height);
    return Overlap(*sim_, capsule, pose, {layerMask, sim_->QueryTriggers(triggers)}, one, nullptr, true) > 0;
}

}  // namespace engine
