#pragma once
// The damageable status of a lying ragdoll. Its wake-up bridge gives it the health, defence
// and side of the body it stands for; while it is set up it counts as a living ragdoll in
// the combat registry. Seven named bones carry damage receivers that hand it their hits and
// impacts (the head five-fold); its damage, drowning and death reach the body's owner, and a
// periodic check tells the bridge when the body has come to rest and may get up.

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Body.h"
#include "game/player/sensors/CharacterWaterSensor.h"
#include "game/player/body/HitEntity.h"

namespace engine {
class SceneObject;
}

namespace game {

class RagdollDamageReciever;
class RagdollWakeUper;

class RagdollStatus : public HitEntity {
public:
    static constexpr std::array<std::string_view, 7> SourcedBonesNames = {
        "hips", "head", "chest", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R"};
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float BeginCheckWakeUpAbilityTime = 1.f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.f;
    static constexpr float HeadDamageMultiplier = 5.f;
    static constexpr float DefaultDamageMultiplier = 1.f;
    static constexpr std::string_view HeadName = "head";
    static constexpr std::string_view ChestName = "chest";
    static constexpr float ToSpecificBodyForceCounter = 1.5f;

    // The bridge on the same object.
    engine::Ref<RagdollWakeUper> wakeUper;
    // Template of the sensor object hung on the chest.
    engine::Ref<engine::SceneObject> BoneSource;
    engine::Ref<CharacterWaterSensor> WaterSensor;
    std::vector<engine::Ref<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    // The ragdoll's root object.
    engine::Ref<engine::SceneObject> mainRootObject;
    // The ragdoll's bodies, collected on first use.
    std::vector<engine::Ref<engine::Body>> rigidbodies;

    // Takes over the body's state, registers as a living ragdoll and fits the bone receivers.
    void Init(float maxHp, float currentHp, const game::Defence& newDefence, engine::SceneObject* root,
              game::Faction newFaction);
    // Takes the receivers off, forgets the bodies and leaves the living ragdolls.
    void DeInit();
    // Starts the routine that waits for the body to come to rest (only while active).
    void CheckWakeUpAbility();
    // A velocity change of `force` for every body, 1.5 times that for the hit one.
    void ApplyForce(engine::Body* appliedBodyPart, const glm::vec3& force);

    void Drowning(float waterDepth, float drowningDamageCounter) override;
    // The owner learns the ability; the hit is taken; the bridge hears of the damage.
    void OnHit(game::DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
               const glm::vec3& hitVector, float defenceReduction) override;
    // Dead; the owner dies by the last attacker; a ragdoll not the hero's ends for good.
    void OnDie() override;

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
        v.Field("BoneSource", &RagdollStatus::BoneSource);
        v.Field("WaterSensor", &RagdollStatus::WaterSensor);
    }

private:
    void CollectRigidbodies();
    engine::Routine WakeUpCheck();

    engine::RoutineHandle wakeUpCheck;
};

}  // namespace game
