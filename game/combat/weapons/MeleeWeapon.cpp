/*
 * Runs a melee weapon whose animations can each name a damage trigger. InitUpgrades records the
 * unscaled delay and lengths at start, and UpdateDelay derives the current ones from them by
 * attack speed. GetMeleeAttackState offers a random attack once the delay is over, and MeleeAttack
 * starts a Swing routine that arms the trigger for part of the animation. pendingSwings ties a
 * trigger to its routine, so that a new swing or OnDisable can stop it.
 */
#include "game/combat/weapons/MeleeWeapon.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/MeleeDamageTrigger.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/progress/stats/StatsManager.h"

ENGINE_REGISTER_COMPONENT(game::MeleeWeapon, "MeleeWeapon");

namespace game {

float MeleeWeapon::HeroAttackSpeed() {
    const StatsManager* stats = StatsManager::Instance();
    const float speed = stats ? stats->GetPlayerStat(StatsList::MeleeWeaponAttackSpeed) : 1.f;
    // The speed is used as a divisor, so zero or a negative value falls back to 1.
    return speed > 0.f ? speed : 1.f;
}

void MeleeWeapon::OnStart() {
    Weapon::OnStart();
    Archetype = WeaponArchetype::Melee;
    HitEntity* owner = WeaponOwner();
    // Set only when the holder is the player; the starting speed scaling and HitAlarm depend on
    // it.
    player.Reset(owner && owner == EntityManager::Instance().Player() ? owner : nullptr);
    InitUpgrades();
}

void MeleeWeapon::Init() {
    Weapon::Init();
    DamageTriggerActivator(true);
}

void MeleeWeapon::DeInit() { DamageTriggerActivator(false); }

void MeleeWeapon::InitUpgrades() {
    // The unscaled values must be read before UpdateDelay runs, since it overwrites the fields
    // they come from.
    animationsLength.clear();
    for (const MeleeAnim& anim : MeleeAnimations) animationsLength.push_back(anim.AnimationLength);
    baseDelay = AttackDelay;
    upgradesInitialised = true;
    for (const MeleeAnim& anim : MeleeAnimations) {
        if (MeleeDamageTrigger* trigger = anim.DamageTrigger.Get()) {
            trigger->Init(this);
            trigger->Damage = Damage;
            trigger->SetAttackStatus(false);
        }
    }
    if (player) {
        const float speed = HeroAttackSpeed();
        meleeWeaponPlayerAttackSpeed = speed;
        UpdateDelay(speed);
    }
}

void MeleeWeapon::UpdateDelay(float speed) {
    if (!upgradesInitialised || !(speed > 0.f)) return;
    // Dividing the base keeps repeated upgrades from compounding: a base delay of 1.2 at speed 1.5
    // gives 0.8, whatever the speed was before.
    AttackDelay = baseDelay / speed;
    for (size_t i = 0; i < MeleeAnimations.size() && i < animationsLength.size(); ++i)
        MeleeAnimations[i].AnimationLength = animationsLength[i] / speed;
}

void MeleeWeapon::UpdateStats(Human* hero) {
    (void)hero;
    const float speed = HeroAttackSpeed();
    // Only a rise is applied; a lower speed leaves the current timing as it is.
    if (speed > meleeWeaponPlayerAttackSpeed) {
        meleeWeaponPlayerAttackSpeed = speed;
        UpdateDelay(speed);
    }
}

MeleeAttackState MeleeWeapon::GetMeleeAttackState() {
    if (Now() - lastAttackTime < AttackDelay) return MeleeAttackState::Idle;
    if (MeleeAnimations.empty()) return MeleeAttackState::None;
    animationRandom = engine::Random::Range(0, int(MeleeAnimations.size()));
    return MeleeAnimations[size_t(animationRandom)].AnimationState;
}

void MeleeWeapon::DamageTriggerActivator(bool activate) {
    for (const MeleeAnim& anim : MeleeAnimations) {
        MeleeDamageTrigger* trigger = anim.DamageTrigger.Get();
        if (!trigger) continue;
        // Disarmed in both cases: switching the object on must not open a damage window, which is
        // left to Swing.
        trigger->SetAttackStatus(false);
        trigger->Owner().SetActive(activate);
        if (activate) trigger->Damage = Damage;
    }
}

engine::Routine MeleeWeapon::Swing(engine::Ref<MeleeDamageTrigger> trigger, float length) {
    // An animation of 1 second arms the trigger at 0.2 and disarms it at 1.0. The trigger is
    // looked up again after each wait, as it may be gone by then.
    const float armAt = length / 5.f;
    co_await engine::WaitSeconds{armAt};
    if (MeleeDamageTrigger* t = trigger.Get()) t->SetAttackStatus(true);
    co_await engine::WaitSeconds{length - armAt};
    if (MeleeDamageTrigger* t = trigger.Get()) t->SetAttackStatus(false);
}

void MeleeWeapon::MeleeAttack(MeleeAttackState attackState) {
    if (!IsActiveAndEnabled()) return;
    const engine::Ref<MeleeWeapon> self(this);
    // A copy: the attack callback may change the animations.
    const std::vector<MeleeAnim> animations = MeleeAnimations;
    for (const MeleeAnim& anim : animations) {
        if (anim.AnimationState != attackState) continue;
        lastAttackTime = Now();
        PendingSwing* pending = nullptr;
        for (PendingSwing& p : pendingSwings)
            if (p.trigger.Get() == anim.DamageTrigger.Get()) pending = &p;
        if (!pending) pending = &pendingSwings.emplace_back(PendingSwing{anim.DamageTrigger, {}});
        // The earlier routine must end first, or its late disarm would cut the new window short.
        // With a length of 1 and a restart at 0.5, the old disarm at 1.0 would close the window
        // opened at 0.7.
        StopRoutine(pending->routine);
        pending->routine = StartRoutine(Swing(anim.DamageTrigger, anim.AnimationLength));
        // The callback may disable or destroy the weapon, hence the check after it. pending is not
        // used past this point, because OnDisable empties the vector it points into.
        if (const AttackEvent attack = PerformAttackEvent) attack(this);
        if (!self || !IsActiveAndEnabled()) return;
    }
    HitAlarm();
}

void MeleeWeapon::OnDisable() {
    // Going off ends the window routines before their disarm comes; switched off alone, they
    // would still hit with the weapon put away.
    const std::vector<PendingSwing> swings = std::move(pendingSwings);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    pendingSwings.clear();
    for (const PendingSwing& swing : swings) {
        StopRoutine(swing.routine);
        if (MeleeDamageTrigger* trigger = swing.trigger.Get()) trigger->SetAttackStatus(false);
    }
}

void MeleeWeapon::HitAlarm() {
    HitEntity* hero = player.Get();
    if (!hero) return;
    EntityManager::Instance().OverallAlarm(hero, nullptr, GetTransform().Position(), AlarmRange);
}

void MeleeWeapon::SetDamage(float newDamage) {
    Damage = newDamage;
    // Triggers hold their own copy of the damage, so it has to be changed along with the weapon's.
    for (const MeleeAnim& anim : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = anim.DamageTrigger.Get()) trigger->Damage = newDamage;
}

}  // namespace game
