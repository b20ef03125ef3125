/*
 * Forwards the free physics functions to the PhysicsWorld of whichever world is current, looked up
 * afresh on every call, so a change of world takes effect at the next call. When the lookup gives
 * null, yes-or-no functions return false, counts are 0, lists come back empty and a layer setting
 * is dropped. The Ray forms only unpack origin and direction; filtering and sorting are left to
 * PhysicsWorld. ClosestPoint stands apart, as it asks the collider itself and needs no current
 * world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace engine::Physics {

namespace {
// Null has two causes, no current world or a current world without physics, so callers cover both
// with one test. The world is tested first because Of takes a reference.
PhysicsWorld* Current() {
    World* w = World::CurrentOrNull();
    return w ? PhysicsWorld::Of(*w) : nullptr;
}
}  // namespace

// Without physics the && stops before the call and `hit` keeps what the caller had in it, so read
// it only after a true result.
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
             Triggers triggers) {
    PhysicsWorld* p = Current();
    return p && p->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}
// Goes through the overload above rather than Current(), which keeps the null test for both forms
// in one place.
bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, uint32_t layerMask, Triggers triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}
// Without physics the span is not touched and may still hold hits of an earlier call. Loop up to
// the returned count, not to the span's size.
int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, uint32_t layerMask,
                    Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, triggers) : 0;
}
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    // The empty vector is spelled out because a bare {} cannot be an operand of ?:.
    return p ? p->RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}
int RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, uint32_t layerMask,
               Triggers triggers) {
    PhysicsWorld* p = Current();
    // The list may hold hits of an earlier call, and without physics nothing else would empty it.
    // Leaving them would contradict the returned 0. clear() keeps the capacity for the next call.
    if (!p) results.clear();
    return p ? p->RaycastAll(ray.origin, ray.direction, results, maxDistance, layerMask, triggers) : 0;
}
bool Linecast(const Vec3& start, const Vec3& end, RaycastHit* hit, uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    return p && p->Linecast(start, end, hit, layerMask, triggers);
}
bool SphereCast(const Ray& ray, float radius, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                Triggers triggers) {
    PhysicsWorld* p = Current();
    // The ray is split around the radius here: origin, radius, direction. Origin and direction are
    // both Vec3, so swapping them would still compile.
    return p && p->SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                                      Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers)
             : std::vector<RaycastHit>{};
}
int SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& results, float maxDistance,
                  uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    // Same rule as in RaycastAll: a list that is reused must not show old hits beside a count of
    // 0.
    if (!p) results.clear();
    return p ? p->SphereCastAll(ray.origin, radius, ray.direction, results, maxDistance, layerMask, triggers) : 0;
}
int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                       uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->SphereCastNonAlloc(ray.origin, radius, ray.direction, results, maxDistance, layerMask, triggers) : 0;
}
std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}
int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                  Triggers triggers) {
    PhysicsWorld* p = Current();
    // Drops the collider pointers of an earlier call, which could by now point to destroyed
    // colliders.
    if (!p) results.clear();
    return p ? p->OverlapSphere(center, radius, results, layerMask, triggers) : 0;
}
int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                          Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapSphereNonAlloc(center, radius, results, layerMask, triggers) : 0;
}
std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                  uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapBox(center, halfExtents, orientation, layerMask, triggers) : std::vector<Collider*>{};
}
// Here `results` comes before `orientation`, unlike the order center, halfExtents, orientation of
// OverlapBox, so that the orientation can have a default.
int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> results,
                       const Quat& orientation, uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapBoxNonAlloc(center, halfExtents, results, orientation, layerMask, triggers) : 0;
}
std::vector<Collider*> OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask,
                                      Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapCapsule(point0, point1, radius, layerMask, triggers) : std::vector<Collider*>{};
}
int OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                           uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapCapsuleNonAlloc(point0, point1, radius, results, layerMask, triggers) : 0;
}
// False means either that nothing was found or that there is no physics to ask; the two cannot be
// told apart here.
bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask, Triggers triggers) {
    PhysicsWorld* p = Current();
    return p && p->CheckSphere(center, radius, layerMask, triggers);
}
Vec3 ClosestPoint(const Vec3& point, const Collider& collider) { return collider.ClosestPoint(point); }
// Without physics the request is lost, not stored for later. Call it once the world it is meant
// for is current, and again for another world.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* p = Current()) p->IgnoreLayerCollision(layerA, layerB, ignore);
}
// False does not prove that the pair collides: it is also the answer without physics and for a
// layer outside 0 to 31.
bool GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* p = Current();
    return p && p->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace engine::Physics
