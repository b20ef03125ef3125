#pragma once
// The humanoid body under the hero and under plain human characters of a scene. On top of
// the damage model it plays footsteps, keeps the body at swimming depth, takes drowning and
// collision damage, swaps the animated model for a physics ragdoll in the same pose (on
// death, knock-down or excessive speed) with the wake-up bridge that brings it back, and
// keeps the nesting counters that make the body immune to knock-down by collisions or
// explosions. A pooled body is issued alive and registered.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/player/body/AttackState.h"
#include "game/player/body/HitEntity.h"
#include "game/runtime/IInitable.h"
#include "game/runtime/SlowUpdateProc.h"

namespace engine {
class SceneObject;
class Transform;
struct Collision;
}  // namespace engine

namespace game {

class RagdollWakeUper;

// How loud footsteps are for the locomotion amounts of a step: 2 x the larger of the two,
// a quarter of that for slow movement (0.6 or less); 0 (silent) at 0.1 or less.
float FootstepIntensity(float forwardAmount, float strafeAmount);

class Human : public HitEntity, public IInitable {
public:
    static constexpr float OnBackCollisionRelativeForceCouter = 2.f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.f;
    static constexpr float OnCollisionDamageCounter = 1.f;
    static constexpr float VelocityReduction = 5.f;
    static constexpr float VelocityTreshold = 35.f;
    static constexpr float AlarmShoutRange = 20.f;
    static constexpr float MinVelocityToFall = 22.f;
    static constexpr float CheckSpeedTime = 2.f;
    static constexpr float lowInputMultiplier = 4.f;
    static constexpr float MinPlayerHealthToHealthPack = 50.f;

    // Layers "Character" and "BigDynamic", resolved by the first body created; -1 before.
    static inline int chatacterLayerNumber = -1;
    static inline int bigDynamicLayerNumber = -1;

    // --- fields, in declaration order
    engine::Ref<engine::AudioSource> AudioSource;
    std::vector<engine::AudioClipHandle> footsteps;
    bool IsSwiming = false;
    bool IsDrowning = false;
    std::vector<engine::AudioClipHandle> SwimSplashes;
    // Swimming depth below the water surface, and how fast the body is pulled there.
    float SwimOffset = -1.6f;
    float SwimLerpMult = 5.f;
    // Drowning damage per second.
    float DamagePerDrow = 10.f;
    engine::Ref<engine::ParticleSystem> WaterEffect;
    // The body's own ragdoll template (bodies other than the hero's).
    engine::Ref<engine::SceneObject> Ragdoll;
    // Template of the wake-up bridge; two copies are made ready when the body is created.
    engine::Ref<engine::SceneObject> RagdollWakeUper;
    // Seconds a dead ragdoll stays; 0 = it stays.
    float DestroyTime = 0.f;
    // Layer given to every copied ragdoll part.
    int32_t LayerNumber = 12;
    engine::Ref<engine::SceneObject> PickupPrefab;
    // The animated model.
    engine::Ref<engine::SceneObject> rootModel;
    bool IsTransformer = false;
    float OnCollisionKnockingTreshold = 10.f;
    engine::Ref<engine::SceneObject> currentRagdoll;
    // Game time at which the dead ragdoll is cleared; 0 = none.
    float DestroyRagdollTime = 0.f;
    bool rdCollInvul = false;
    int32_t rdCollInvulCount = 0;
    float timeToClipEnd = 0.f;
    int32_t footstepIndex = 0;
    int32_t SplashIndex = 0;
    glm::vec3 lastPosition{0.f};
    // Initial velocity of every part of a new ragdoll.
    glm::vec3 velocityDamage{0.f};
    float checkSpeedTimer = 0.f;
    bool rdExpInvul = false;
    int32_t rdExpInvulCount = 0;
    // Ragdoll template chosen for a death, pooled.
    engine::Ref<engine::SceneObject> specificRagdoll;
    // Driven from elsewhere: the hero's own step leaves it after the water handling.
    bool Remote = false;

    // --- knock-down immunity: every raise is released once; a flag is on while its count is
    // above 0, and the counts never go below 0.
    bool RDCollInvul() const { return rdCollInvul; }
    void SetRDCollInvul(bool value);
    bool RDExpInvul() const { return rdExpInvul; }
    void SetRDExpInvul(bool value);
    // Both on; setting it moves both counts.
    bool RDFullInvul() const { return rdCollInvul && rdExpInvul; }
    void SetRDFullInvul(bool value);

    engine::SceneObject* CurrentRagdoll() const { return currentRagdoll.Get(); }

    // --- overridden operations of the damage model
    // The base initialisation, then the model (the last animator among the children that is
    // not the body's own) and the audio source (found or added).
    void Initialization(bool setUpHealth) override;
    // Drowning damage: DamagePerDrow x multiplier per second, with no attacker.
    void Drowning(float waterHeight, float drowningDamageMult) override;
    void OnPhysicsStep() override;
    // The base hit, then the NPCs at the victim's place hear of the attacker.
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;
    // The base death; then, unless the body lies in the pool already, the pick-ups and the
    // body's own end.
    void OnDie() override;

    // --- operations added by the body, in slot order
    // On issue from the pool: full health, alive, registered. On return: the ragdoll cleared.
    void Init() override;
    void DeInit() override;
    virtual engine::Body* MainRigidbody();
    void OnCreate() override;
    virtual void Footsteps();
    virtual void Swim();
    // A dead body lies down as a ragdoll for good and goes back to the pool.
    virtual void OnDieSpecific();
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, const glm::vec3& forceVector, bool isDrowning);
    // Puts a ragdoll in the body's place, in its pose; the body's object is switched off.
    // `initRagdoll` is the ragdoll, or null when no ragdoll could be had (the body stays).
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initRagdoll, bool isDrowning);
    virtual void DropPickup();
    // Hard knocks from moving things hurt and knock the body down.
    void OnCollisionBegin(const engine::Collision& collision) override;
    virtual void OnCollisionSpecific(const engine::Collision& collision);
    // Once a second: a body carried faster than MinVelocityToFall over the ground falls.
    virtual void VelocityCheck();
    void OnEnable() override;

    // --- other operations
    // The footstep player for one step at intensity `a` (see FootstepIntensity).
    void StepFootsteps(float a, bool inWater);
    // Pulls the body towards swimming depth below the surface at `waterHeight`.
    void SwimAt(float waterHeight);
    void SetRootModel(engine::SceneObject* model) { rootModel.Reset(model); }
    // Returns a pooled ragdoll, switches the hero's one off, and forgets it.
    void ClearCurrentRagdoll();
    // Sets DestroyRagdollTime: the current ragdoll is cleared at that game time, also while
    // the body itself lies switched off.
    void ClearRagdollAt(float gameTime);
    // Copies the pose of `source` onto the ragdoll part and, by name, onto its children.
    void CopyTransformRecurse(const engine::Transform& source, engine::SceneObject& ragdoll);
    engine::Transform* GetRagdollHips() const;
    engine::SceneObject* GetCurrentRagdoll() const { return currentRagdoll.Get(); }
    engine::Transform* GetHips();
    // "mixamorig:Hips" right under the object, else under its "metarig".
    static engine::Transform* GetHipsTransform(const engine::SceneObject* object);
    // The ragdoll's hips float at the water surface under the body.
    void StartDrowning(engine::SceneObject& ragdoll);
    engine::Transform* GetMetarig();
    const AttackState& UpdateAttackState(bool attack);
    // The weapon aims, or is held at rest.
    void Aim(bool aim);
    // The driver of the vehicle that hit the body; none so far.
    HitEntity* FindCollisionDriver(const engine::Collision& collision) const;

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
        v.Field("AudioSource", &Human::AudioSource);
        v.Field("footsteps", &Human::footsteps);
        v.Field("SwimSplashes", &Human::SwimSplashes);
        v.Field("SwimOffset", &Human::SwimOffset);
        v.Field("SwimLerpMult", &Human::SwimLerpMult);
        v.Field("DamagePerDrow", &Human::DamagePerDrow);
        v.Field("WaterEffect", &Human::WaterEffect);
        v.Field("Ragdoll", &Human::Ragdoll);
        v.Field("RagdollWakeUper", &Human::RagdollWakeUper);
        v.Field("DestroyTime", &Human::DestroyTime);
        v.Field("LayerNumber", &Human::LayerNumber);
        v.Field("PickupPrefab", &Human::PickupPrefab);
        v.Field("rootModel", &Human::rootModel);
        v.Field("IsTransformer", &Human::IsTransformer);
        v.Field("OnCollisionKnockingTreshold", &Human::OnCollisionKnockingTreshold);
        v.Field("Remote", &Human::Remote);
    }

private:
    // Whether this body is the hero's.
    bool IsPlayer() const;
    engine::Routine ClearRagdollLater(engine::Ref<engine::SceneObject> ragdoll, float gameTime);
    // The body lies among the pool's vacant copies.
    bool InPool() const;

    std::optional<SlowUpdateProc> slowUpdateProc;
    engine::Ref<engine::Body> mainRigidbody;
    engine::Ref<engine::Transform> metarig;
    engine::Ref<engine::Transform> hips;
    AttackState attackState;
    // The current ragdoll came from the pool (and goes back to it).
    bool ragdollPooled = false;
};

}  // namespace game
