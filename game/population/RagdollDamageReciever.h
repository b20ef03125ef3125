#pragma once
// A damage receiver on one named bone of a ragdoll: hits on the bone go to the ragdoll's
// status (times the bone's multiplier) and push the bones; hard impacts of the bone against
// other things hurt the status. The chest's receiver also carries the pooled sensor object.

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Body.h"
#include "game/player/body/HitEntity.h"

namespace engine {
class SceneObject;
class Transform;
struct Collision;
}  // namespace engine

namespace game {

class RagdollStatus;

class RagdollDamageReciever : public HitEntity {
public:
    static constexpr float OnCollisionKnockingTreshold = 6.f;
    static constexpr float MaxVelocityCounter = 15.f;
    static constexpr float AppliedForceReducer = 20.f;
    // Layers "Terrain", "SimpleStaticObject", "ComplexStaticObject" and "Water", looked up by
    // the first receiver created; -1 before.
    static inline int terrainLayerNumber = -1;
    static inline int staticObjectLayerNumber = -1;
    static inline int complexStaticObjectLayerNumber = -1;
    static inline int WaterLayerNumber = -1;
    // Colliders of this layer never hurt the hero's own ragdoll.
    static constexpr int PlayerIgnoredLayer = 13;

    engine::Ref<RagdollStatus> RdStatus;
    // The pooled chest sensor, or none.
    engine::Ref<engine::SceneObject> RecieverSensor;
    engine::Ref<engine::Body> rigidBody;
    engine::Ref<engine::Transform> rootParent;
    float DamageMultiplier = 1.f;

    engine::Body* BodyPartRigidbody() const { return rigidBody.Get(); }
    void SetBodyPartRigidbody(engine::Body* body) { rigidBody.Reset(body); }
    // The speed of the bone's body (found on first use); 0 without one.
    float Magnitude();

    // Returns the chest sensor to the pool.
    void DeInit();

    void OnCreate() override;
    void OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;
    void OnCollisionBegin(const engine::Collision& collision) override;
};

}  // namespace game
