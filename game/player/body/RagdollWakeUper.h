#pragma once
// The bridge between a knocked-down body and the pooled ragdoll lying in its place. Taken
// from the pool and put under the ragdoll's hips, it knows the living object it stands for,
// hands that body's health, defence and side to the ragdoll's own status, and ends the
// ragdoll: for good when the owner dies, or handing the body back when it gets up.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/player/body/Defence.h"
#include "game/player/factions/Faction.h"
#include "game/player/body/RagdollState.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class HitEntity;
class Human;
class RagdollStatus;

class RagdollWakeUper : public engine::Component {
public:
    struct BodyPart {
        engine::Ref<engine::Transform> Transform;
        glm::vec3 StoredPosition{0.f};
        glm::quat StoredRotation{1.f, 0.f, 0.f, 0.f};
    };

    static constexpr float getUpTransTime = 0.05f;
    static constexpr float ForceWakeupTime = 8.f;
    static constexpr float PushRigidbodiesRadius = 10.f;
    static constexpr float PushForce = 500.f;
    static constexpr float PeriodicDamage = 10.f;
    static constexpr float ResistTimeout = 2.5f;
    // The layer "BigDynamic", looked up by the first bridge created; -1 before.
    static inline int BigDynamicLayerNumber = -1;

    // --- tuning
    float BlendTime = 0.5f;
    uint32_t RayLayerMask = 0;
    // Supplies the animator controller with the get-up clips.
    engine::Ref<engine::Animator> WakeUpAnimController;
    float WakeUpFromChestAnimLength = 0.f;
    float WakeUpFromBackAnimationLength = 0.f;
    // --- state
    RagdollState CurrentState = RagdollState::Ragdolled;
    // Game time at which the blend to the animation began.
    float rdEndTime = -100.f;
    glm::vec3 rdHipPosition{0.f};
    glm::vec3 rdHeadPosition{0.f};
    glm::vec3 rdFeetPosition{0.f};
    // Raised when the ragdoll has ended.
    engine::Event<> OnDeInit;

    // Takes over the living object: the ragdoll's animator gets the get-up controller, the
    // ragdoll's status the body's health, defence and side.
    void Init(engine::SceneObject* rootObject, float maxHp, float currentHp, const Defence& newDefence,
              Faction newFaction);
    // Ends the ragdoll. A dead owner stays switched off where the ragdoll lies (its death
    // reported when asked); otherwise the owner takes the ragdoll's health and comes back.
    // Nothing when the owner is gone, or while an end is under way (a call from inside it).
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly, int isBug);

    // true, only while limp: the body starts getting up. false, only once the get-up clip
    // plays: the body falls limp again. Ignored in other states.
    void SetRagdollWakeUpStatus(bool wakeUp);
    // After each hit on the ragdoll's status: the hero's health takes the damage; any other
    // body falls limp again.
    void OnHealthChange(float amount);
    // The hero's ragdoll still moving 8 s after the knock-down: heavy things around are
    // pushed away, the body takes 10 damage, and every 2.5 s the limbs relax halfway.
    void TryWakeup();
    // A body other than the hero's floats at the water depth.
    void Drowning(float waterDepth);
    // Marks a lying body (its hips object) for explosions with a RagdollMark, once.
    static void SetupRagdollMark(engine::SceneObject* hipsObject);
    // The get-up blend from the ragdoll's pose to the animation.
    void AfterFrame() override;
    void OnCreate() override;
    // The ragdoll going off during the get-up clip hands the body back now: the pending
    // hand-back would otherwise never come and the owner stay switched off.
    void OnDisable() override;

    // The owner is a human body.
    bool IsPlayer() const { return mainHuman.Get() != nullptr; }
    // The weight of the ragdoll's pose in the get-up blend: 1 lying, 0 animated.
    float BlendWeight() const { return blendWeight; }
    HitEntity* OriginHitEntity() const { return mainHitEntity.Get(); }
    engine::SceneObject* MainObject() const { return mainObject.Get(); }
    const std::vector<BodyPart>& BodyParts() const { return bodyParts; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("BlendTime", &RagdollWakeUper::BlendTime);
        v.Field("RayLayerMask", &RagdollWakeUper::RayLayerMask);
        v.Field("WakeUpAnimController", &RagdollWakeUper::WakeUpAnimController);
        v.Field("WakeUpFromChestAnimLength", &RagdollWakeUper::WakeUpFromChestAnimLength);
        v.Field("WakeUpFromBackAnimationLength", &RagdollWakeUper::WakeUpFromBackAnimationLength);
        v.Field("CurrentState", &RagdollWakeUper::CurrentState);
    }

private:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> rootTransform;
    engine::Ref<engine::SceneObject> mainObject;
    engine::Ref<HitEntity> mainHitEntity;
    engine::Ref<Human> mainHuman;
    engine::Ref<RagdollStatus> rdStatus;
    std::vector<BodyPart> bodyParts;
    float ragDollDestroyTime = 0.f;
    float knockdownTime = 0.f;
    float resistTime = 0.f;
    float currentReplaceTime = 0.f;
    float blendWeight = 1.f;
    // The get-up clip plays and its hand-back is still to come.
    bool handBackDue = false;
    // An end of the ragdoll is under way.
    bool deInitializing = false;

    engine::Routine HandBackAfterClip(float seconds);
    // The hero gets up: his ragdoll forgotten, the camera on him again with its "Default"
    // configuration, upright, his step and weapons ready.
    void HandBackToHero(Human& human);
    void AlignWithRagdoll();
    // The animator's hips bone, else the bridge's parent.
    engine::Transform* HipsBone() const;
};

}  // namespace game
