#pragma once
// The world's rigid-body physics, an engine system. It keeps every enabled collider, body and
// joint of active objects, steps the simulation once per physics step of the world (none while
// the time scale is 0), writes body poses back to their objects, and then delivers the step's
// contacts to the components of both objects. It also answers ray, shape-cast and overlap
// queries. Every world makes one when it is constructed (see engine/core/SystemRegistry.h).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
namespace physics_detail {
class Simulation;
}

class PhysicsWorld final : public EngineSystem {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The world's physics, added if the world has none. Calling it also links the physics layer
    // (and its component types) into a program.
    static PhysicsWorld& Install(World& world);
    // The world's physics, or none.
    static PhysicsWorld* Of(World& world);

    const char* SystemName() const override { return "Physics"; }

    // --- settings
    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);
    // What QueryTriggerInteraction::UseGlobal means (default true).
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    // Contacts slower than this (m/s) do not bounce.
    float BounceThreshold() const;
    void SetBounceThreshold(float speed);
    int SolverIterations() const;
    void SetSolverIterations(int iterations);
    // The 32 x 32 layer matrix; all pairs collide at first.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Layers that `layer` collides with.
    uint32_t LayerCollisionMask(int layer) const;
    // Takes in objects moved by code now rather than at the next step (queries see them).
    void SyncTransforms();

    // --- queries. A direction is normalised; a zero direction hits nothing. Results of the
    // buffer forms are the nearest hits, sorted by distance; they return how many they wrote.
    // The forms that fill a caller's list find everything the returning forms do (casts sorted
    // by distance too), and keep the list's storage from call to call, so a query made every
    // step allocates nothing once the list has grown to its size.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                 float maxDistance = Scalar::Infinity, uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                        float maxDistance = Scalar::Infinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Scalar::Infinity,
                                       uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                   float maxDistance = Scalar::Infinity, uint32_t layerMask = kDefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // True when something lies between the two points.
    bool Linecast(const Vec3& start, const Vec3& end, RaycastHit* hit = nullptr,
                  uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // A sphere swept along the direction. Colliders the sphere already overlaps at the origin
    // are not reported.
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit = nullptr,
                    float maxDistance = Scalar::Infinity, uint32_t layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, std::span<RaycastHit> results,
                           float maxDistance = Scalar::Infinity, uint32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                          float maxDistance = Scalar::Infinity,
                                          uint32_t layerMask = kDefaultRaycastLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, std::vector<RaycastHit>& results,
                      float maxDistance = Scalar::Infinity, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Colliders touching or inside the shape, each once, in no particular order.
    int OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results,
                              uint32_t layerMask = Layers::kAll,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = Layers::kAll,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                      uint32_t layerMask = Layers::kAll,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Collider*> results,
                           const Quat& orientation = Quaternion::Identity, uint32_t layerMask = Layers::kAll,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                      const Quat& orientation = Quaternion::Identity,
                                      uint32_t layerMask = Layers::kAll,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // A capsule between the centres of its two end spheres.
    int OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                               uint32_t layerMask = Layers::kAll,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<Collider*> OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                          uint32_t layerMask = Layers::kAll,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool CheckBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation = Quaternion::Identity,
                  uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool CheckCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // --- counts, for read-outs and tests
    int BodyCount() const;
    int ColliderCount() const;
    int ContactPairCount() const;  // touching pairs after the last step
    // How many times a body has left Bullet's world (switched off, or taken out to be rebuilt):
    // a body moved by its transform is moved where it is and never leaves.
    int BodyWorldExits() const;

    // --- engine system
    void PhysicsStep(float dt) override;
    void ComponentEnabledChanged(Component& c, bool enabled) override;
    void ComponentDestroyed(Component& c) override;
    bool Hears(const Component& c) const override;

    physics_detail::Simulation& Internal() const { return *sim_; }

private:
    std::unique_ptr<physics_detail::Simulation> sim_;
};

}  // namespace engine
