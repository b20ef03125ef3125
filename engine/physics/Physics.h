/*
 * Offers world queries without a PhysicsWorld in hand, with defaults that keep the common call
 * short: no distance limit, and triggers treated as the world is set. Casts and CheckSphere
 * default to a mask without layer 2, overlaps to all layers. Many queries come in several forms
 * that differ in who owns the results: a returned vector, the caller's vector, or a caller's span
 * of fixed size.
 */
#pragma once
// The queries of the current world's physics as free functions (see PhysicsWorld for what each
// does). Without a current world or without physics in it they find nothing.

#include "engine/math/Ray.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

using Triggers = QueryTriggerInteraction;
// Taken from PhysicsWorld so that the two defaults cannot drift apart. A mask has one bit per
// layer: this one is 0xFFFFFFFB, all bits but bit 2, while layers 0 and 3 alone would be (1u << 0)
// | (1u << 3) = 9.
constexpr uint32_t kDefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;
constexpr uint32_t kAllLayers = Layers::kAll;

// Pass null for `hit` when only the yes or no matters.
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr, float maxDistance = Scalar::Infinity,
             uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
// `hit` comes before the distance, so a limit alone is written Raycast(ray, nullptr, 10.f).
bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = Scalar::Infinity,
             uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
// The span's size caps the result, and the nearest hits are the ones kept. A return equal to the
// size can mean that more were found.
int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Scalar::Infinity,
                    uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
// Builds a new vector on each call; for a query made every step the form below avoids that.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Scalar::Infinity,
                                   uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
// Into the caller's list, which keeps its storage (nothing found: emptied).
int RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = Scalar::Infinity,
               uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
// `end` is a point, not a direction, and the segment itself sets the limit, so there is no
// maxDistance.
bool Linecast(const Vec3& start, const Vec3& end, RaycastHit* hit = nullptr, uint32_t layerMask = kDefaultRaycastLayers,
              Triggers triggers = Triggers::UseGlobal);
// A collider the sphere overlaps at its start is not reported, so a clear result does not mean the
// start is free. CheckSphere at ray.origin with the same mask answers that.
bool SphereCast(const Ray& ray, float radius, RaycastHit* hit = nullptr, float maxDistance = Scalar::Infinity,
                uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Scalar::Infinity,
                                      uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
int SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& results, float maxDistance = Scalar::Infinity,
                  uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance = Scalar::Infinity,
                       uint32_t layerMask = kDefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                     Triggers triggers = Triggers::UseGlobal);
// Replaces the content of `results` rather than adding to it, and returns the count.
int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask = kAllLayers,
                  Triggers triggers = Triggers::UseGlobal);
int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                          uint32_t layerMask = kAllLayers, Triggers triggers = Triggers::UseGlobal);
// `halfExtents` runs from the centre to the faces: a cube with sides of 2 is (1, 1, 1).
std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation = Quaternion::Identity,
                                  uint32_t layerMask = kAllLayers, Triggers triggers = Triggers::UseGlobal);
int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> results,
                       const Quat& orientation = Quaternion::Identity, uint32_t layerMask = kAllLayers,
                       Triggers triggers = Triggers::UseGlobal);
std::vector<Collider*> OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                      uint32_t layerMask = kAllLayers, Triggers triggers = Triggers::UseGlobal);
int OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                           uint32_t layerMask = kAllLayers, Triggers triggers = Triggers::UseGlobal);
// Defaults to the raycast mask, not to kAllLayers as OverlapSphere does. With only a layer 2
// collider in the sphere, this returns false where OverlapSphere can find it.
bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                 Triggers triggers = Triggers::UseGlobal);
// The point of `collider` nearest to `point`.
Vec3 ClosestPoint(const Vec3& point, const Collider& collider);
// Pass false for `ignore` to let the pair collide again.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

}  // namespace engine::Physics
