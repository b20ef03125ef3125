#pragma once
// The weapon holder of a combat NPC, on its pooled combat controller. Installed, it takes a
// pooled copy of the model's weapon set, hangs it on the hands and starts with the gun (or the
// set's only weapon). The combat AI asks it every frame whether the NPC aims and may strike
// (UpdateAttackState), switches weapons by archetype and stores whom to attack; the NPC's
// shoot and melee animation states (NPCShootingAssistant, NPCMeleeHitAssistant) carry the
// attack out when the animation reaches its point. Every hit lands on the victim directly,
// from the NPC's status.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/combat/weapons/AttackTargetParameters.h"
#include "game/combat/weapons/WeaponArchetype.h"
#include "game/player/body/AttackState.h"
#include "game/player/body/MeleeAttackState.h"

namespace game {

class BaseNPC;
class HitEntity;
class Weapon;
class WeaponForSmartHumanoidNPC;

class SmartHumanoidWeaponController : public engine::Component {
public:
    // --- editor-set
    // Logs the current weapon's name every frame.
    bool DebugLog = false;
    engine::Ref<engine::AudioSource> WeaponAudio;

    // --- run-time state
    // Filled from the weapon set at Init, emptied at DeInit.
    std::vector<engine::Ref<Weapon>> Weapons;
    engine::Ref<HitEntity> controllerOwner;
    engine::Ref<WeaponForSmartHumanoidNPC> currentInitedWeapons;
    AttackTargetParameters attackTargetParameters;
    AttackState attackState;

    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    // The current weapon's archetype; `Ranged` without a weapon (callers ask HasWeapon first).
    WeaponArchetype CurrentArchetype() const;
    bool HasWeapon() const { return currentWeapon.Get() != nullptr; }

    // A pooled copy of the model's weapon set is taken and the first weapon made current: the
    // only one, else a gun, else a melee weapon. A model without a set (or an empty one) is
    // logged and leaves the NPC unarmed.
    void Init(BaseNPC* controlledNPC);
    // The weapon put away and the set back in the pool.
    void DeInit();

    // True when the current weapon is of the archetype already, or when another weapon of it
    // (a gun only with ammunition left) became current; false with fewer than two weapons.
    bool ActivateWeaponByType(WeaponArchetype archetype);
    // Every frame: the record the combat AI and the animation read.
    const AttackState& UpdateAttackState(bool attack);
    // False only for a gun without ammunition.
    bool CheckCurrentWeaponAmmoExist() const;
    // Stores the victim of the next attack.
    void Attack(HitEntity* entity);
    // The stored attack, on the next frame.
    void AttackWithWeapon();
    void InvokedAttack();
    void MeleeWeaponAttack(int32_t meleeAttackState);
    // The current weapon's object off (an NPC seated in a vehicle) and on again.
    void HideWeapon();
    void ShowWeapon();
    void ChangeWeapon(Weapon* newWeapon);

    // Waking up: a gun whose magazine is empty is reloaded at once.
    void OnEnable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &SmartHumanoidWeaponController::DebugLog);
        v.Field("WeaponAudio", &SmartHumanoidWeaponController::WeaponAudio);
    }

private:
    void InitWeapon(Weapon* weapon);
    void DeInitWeapon();
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                            const glm::vec3& hitVector, float defenceReduction);
    void RechargeStartedEvent(Weapon* weapon);

    engine::Ref<Weapon> currentWeapon;
};

}  // namespace game
