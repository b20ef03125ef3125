#pragma once
// The status of a humanoid city NPC. Beside what every NPC status has, it drowns (its water
// sensor tells it), and it falls into a pooled ragdoll in its own pose, pushed along the last
// hit: alive, the get-up bridge stands it up again later with the health its ragdoll kept;
// dead, the ragdoll is marked as a corpse for explosions and goes back to the pool after
// RagdollDestroyTime. A kill by the hero counts for his kill records and is a crime.

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/player/sensors/CharacterWaterSensor.h"
#include "game/population/BaseStatusNPC.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class RagdollWakeUper;

class HumanoidStatusNPC : public BaseStatusNPC {
public:
    // Drowning damage per unit of the water sensor's counter.
    static constexpr float DeductedHpForDrowning = 12.f;
    // The part of the last hit's damage that pushes the ragdoll, at most, and its divisor.
    static constexpr float VelocityTreshold = 30.f;
    static constexpr float VelocityReduction = 5.f;
    static constexpr std::string_view HipsPath = "metarig/hips";

    // The layer "SmallDynamic" that ragdoll parts take, looked up by the first status; -1 before.
    static inline int32_t SmallDynamicLayerNumber = -1;

    // --- editor-set
    engine::Ref<CharacterWaterSensor> WaterSensor;
    // The NPC falls into a ragdoll on knocks, throws and death.
    bool Ragdollable = true;
    engine::TemplateRef Ragdoll;
    // Seconds a dead NPC's ragdoll lies before it goes back to the pool (0: it stays).
    float RagdollDestroyTime = 0.f;
    // The get-up bridge's template; a ragdoll with a bridge of its own uses that one.
    engine::TemplateRef RagdollWakeUper;
    bool IsTransformer = false;
    // The water surface the NPC last drowned in (a thrown-out driver's: 1.6 below the vehicle's
    // reading).
    float LastWaterHeight = 0.f;

    // --- run-time state
    engine::Ref<engine::SceneObject> currentRagdoll;
    engine::Ref<game::RagdollWakeUper> currentWakeUper;
    glm::vec3 ragdollStartVelocity{0.f};

    // On issue: the base, then the water sensor reports to this status.
    void Init() override;
    // On return: the ragdoll forgotten (a dead one lies on by itself), out of the water.
    void DeInit() override;
    // Drowning damage of counter x 12, with no attacker.
    void Drowning(float waterHeight, float drowningDamageCounter) override;
    // A hit by the hero is an attack on a person (the police hear of it); then the base hit.
    void OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;
    // Once: a kill by the hero counts and is a crime; the body lies down as a ragdoll for good
    // (one already lying is ended as dead); then the drop and back to the pool.
    void OnDie() override;
    // A knock or a throw knocks the NPC down (alive it may get up).
    void OnCollisionSpecific(const engine::Collision* collision) override;
    void OnCreate() override;

    // --- in slot order
    virtual void ReplaceOnRagdoll(bool canWakeUp);
    // The same, then the ragdoll's hips are pushed by `forceVector` as an impulse.
    virtual void ReplaceOnRagdoll(bool canWakeUp, const glm::vec3& forceVector);
    // As below with "alive" meaning health above 0.
    virtual void ReplaceOnRagdoll(float health, engine::SceneObject*& initedRagdoll);
    // Puts a pooled ragdoll in the NPC's place, in its pose, moving along the last hit, and
    // switches the NPC off; gives the ragdoll (null: none). Nothing without a template or with
    // a ragdoll already lying; an empty pool is logged and leaves the NPC standing.
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initedRagdoll);

    // The current ragdoll's hips ("metarig/hips"), or null.
    engine::Transform* GetRagdollHips() const;
    // Copies the pose of `source` onto `target` and, child by child of the same name, below it;
    // parts take the layer "SmallDynamic" and bodies the ragdoll's start velocity.
    void CopyTransformRecurse(const engine::Transform& source, engine::SceneObject& target);

    template <class V>
    static void DescribeFields(V& v) {
        BaseStatusNPC::DescribeFields(v);
        v.Field("WaterSensor", &HumanoidStatusNPC::WaterSensor);
        v.Field("Ragdollable", &HumanoidStatusNPC::Ragdollable);
        v.Field("Ragdoll", &HumanoidStatusNPC::Ragdoll);
        v.Field("RagdollDestroyTime", &HumanoidStatusNPC::RagdollDestroyTime);
        v.Field("RagdollWakeUper", &HumanoidStatusNPC::RagdollWakeUper);
        v.Field("IsTransformer", &HumanoidStatusNPC::IsTransformer);
    }

private:
    // A dead ragdoll: marked for explosions, and back to the pool after RagdollDestroyTime.
    void LayToRest(engine::SceneObject& ragdoll);
};

}  // namespace game
