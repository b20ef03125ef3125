#pragma once
// Fists, bats, knives, axes and the other melee weapons. Damage comes from trigger volumes,
// one per swing animation: a swing arms the trigger of the animation that was chosen for the
// window from a fifth of the animation to its end, and each entity inside is hit once per
// swing, never a friend. The hero's melee speed stat shortens the swing and the cooldown, and
// only ever raises them.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/combat/weapons/MeleeDamageTrigger.h"
#include "game/combat/weapons/MeleeWeaponType.h"
#include "game/combat/weapons/Weapon.h"
#include "game/player/body/MeleeAttackState.h"

namespace game {

class Human;

class MeleeWeapon : public Weapon {
public:
    using MeleeWeaponType = game::MeleeWeaponType;

    // One swing animation and the trigger that deals its blows.
    struct MeleeAnim {
        MeleeAttackState AnimationState = MeleeAttackState::None;
        engine::Ref<MeleeDamageTrigger> DamageTrigger;
        // Seconds; scaled by the attack speed at run time.
        float AnimationLength = 0.f;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("AnimationState", &MeleeAnim::AnimationState);
            v.Field("DamageTrigger", &MeleeAnim::DamageTrigger);
            v.Field("AnimationLength", &MeleeAnim::AnimationLength);
        }
    };

    static constexpr float AlarmRange = 5.f;

    // --- fields, in declaration order
    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;
    // Index of the last chosen animation.
    int32_t animationRandom = 0;
    // The attack-speed factor in force.
    float meleeWeaponPlayerAttackSpeed = 1.0f;
    // The authored AttackDelay and animation lengths.
    float baseDelay = 0.f;
    std::vector<float> animationsLength;
    engine::Ref<HitEntity> player;

    // --- weapon operations
    // The defaults, the archetype Melee, the hero as player, the upgrades.
    void OnStart() override;
    // The owner, then the triggers switched on (disarmed).
    void Init() override;
    void DeInit() override;
    // Melee damage comes from the triggers.
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, const glm::vec3&) override {}
    void Attack(HitEntity*, HitEntity*) override {}

    // The authored lengths and delay; the triggers set up; the hero's speed applied.
    void InitUpgrades();
    // AttackDelay and every animation length divided by the speed (nothing before InitUpgrades).
    void UpdateDelay(float speed);
    // Reads the hero's speed stat again and applies it only when it is higher.
    void UpdateStats(Human* hero);
    // Idle within the cooldown, None without animations, else a random animation's state.
    MeleeAttackState GetMeleeAttackState();
    void DamageTriggerActivator(bool activate);
    // Arms the trigger of every animation of that state for its window; then the hero's alarm.
    void MeleeAttack(MeleeAttackState attackState);
    void HitAlarm();
    void SetDamage(float newDamage);
    // The windows under way end with the weapon: their triggers are disarmed.
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        Weapon::DescribeFields(v);
        v.Field("MeleeType", &MeleeWeapon::MeleeType);
        v.Field("MeleeAnimations", &MeleeWeapon::MeleeAnimations);
        v.Field("meleeWeaponPlayerAttackSpeed", &MeleeWeapon::meleeWeaponPlayerAttackSpeed);
    }

private:
    // The hero's melee speed stat; 1 without a stat record or for a value that is not above 0.
    static float HeroAttackSpeed();
    // One swing's window on the trigger: armed after a fifth of `length`, disarmed at its end.
    engine::Routine Swing(engine::Ref<MeleeDamageTrigger> trigger, float length);
    bool upgradesInitialised = false;
    // The running window of each trigger: a new swing ends it, so an old disarm never cuts
    // the new window short.
    struct PendingSwing {
        engine::Ref<MeleeDamageTrigger> trigger;
        engine::RoutineHandle routine;
    };
    std::vector<PendingSwing> pendingSwings;
};

}  // namespace game
