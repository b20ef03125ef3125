/*
 * Keeps one weapon of an NPC's set in hand and relays its attacks. Init borrows the set from the
 * pool, the set fills the Weapons list, and ChangeWeapon makes one of them current. Each frame
 * UpdateAttackState rebuilds the shared attackState from that weapon, and Attack stores the
 * victim. A later call to AttackWithWeapon passes the stored victim to the weapon, which answers
 * through the callbacks hung on it by InitWeapon: sound, muzzle effect and damage. DeInit has to
 * undo this before the set goes back to the pool.
 */
#include "game/population/combat/SmartHumanoidWeaponController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/Weapon.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BaseNPC.h"
#include "game/population/combat/WeaponForSmartHumanoidNPC.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::SmartHumanoidWeaponController, "SmartHumanoidWeaponController");

namespace game {

WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const {
    const Weapon* weapon = currentWeapon.Get();
    return weapon ? weapon->Archetype : WeaponArchetype::Ranged;
}

void SmartHumanoidWeaponController::Init(BaseNPC* controlledNPC) {
    // Set before a weapon is chosen, because InitWeapon reads it to tell the weapon who owns it.
    controllerOwner.Reset(controlledNPC ? static_cast<HitEntity*>(controlledNPC->StatusNpc.Get()) : nullptr);
    const SpecificNPCLinks* links = controlledNPC ? controlledNPC->SpecificNpcLinks.Get() : nullptr;
    engine::SceneObject* usingWeapons = links ? links->UsingWeapons.Get() : nullptr;
    PoolManager* pool = PoolManager::InstanceOrNull();
    const std::string name = controlledNPC ? controlledNPC->Owner().Name() : std::string("?");
    if (!usingWeapons || !pool) {
        engine::Log::Warning("NPC " + name + " has no weapon set to fight with");
        return;
    }
    const engine::Ref<SmartHumanoidWeaponController> self(this);
    engine::SceneObject* copy = pool->GetFromPool(usingWeapons);
    if (!self || !copy) return;
    auto* set = copy->GetComponent<WeaponForSmartHumanoidNPC>();
    // A copy that can't serve as a weapon set goes straight back, as nothing would hold a
    // reference to return it later.
    if (!set) {
        engine::Log::Error("NPC " + name + ": the weapon set " + usingWeapons->Name() + " has no WeaponForSmartHumanoidNPC");
        pool->ReturnToPool(copy);
        return;
    }
    // The copy may still carry a pose from earlier use, so its local position and rotation are
    // reset after it is hung here.
    copy->GetTransform().SetParent(&GetTransform(), false);
    copy->GetTransform().SetLocalPosition(glm::vec3(0.f));
    copy->GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Remembered before the set is known to hold weapons, so that DeInit returns an empty set to
    // the pool as well.
    currentInitedWeapons.Reset(set);
    // This call fills Weapons, so the count may be tested only after it.
    set->Init(controlledNPC, this);
    if (Weapons.empty()) {
        engine::Log::Warning("NPC " + name + ": the weapon set " + usingWeapons->Name() + " holds no weapon");
        return;
    }
    // A single weapon is made current directly, because ActivateWeaponByType refuses to search a
    // list of fewer than two. With more, a gun with ammunition wins, then a melee weapon; if
    // neither is found the NPC stays unarmed.
    if (Weapons.size() == 1) {
        ChangeWeapon(Weapons[0].Get());
    } else if (!ActivateWeaponByType(WeaponArchetype::Ranged)) {
        ActivateWeaponByType(WeaponArchetype::Melee);
    }
}

// The current weapon is put away while the set is still held. The set's own DeInit then runs
// before ReturnToPool, because it brings the placeholders back from the hand bones; otherwise they
// would stay on the body while the set went to the pool.
void SmartHumanoidWeaponController::DeInit() {
    controllerOwner.Reset();
    DeInitWeapon();
    WeaponForSmartHumanoidNPC* set = currentInitedWeapons.Get();
    currentInitedWeapons.Reset();
    Weapons.clear();
    if (!set) return;
    set->DeInit();
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&set->Owner());
}

bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    // The ammunition isn't checked here: asking for Ranged with an empty gun in hand still returns
    // true. Only a gun to be switched to must have some left.
    if (const Weapon* weapon = currentWeapon.Get(); weapon && weapon->Archetype == archetype) return true;
    if (Weapons.size() < 2) return false;
    for (const engine::Ref<Weapon>& candidate : Weapons) {
        Weapon* weapon = candidate.Get();
        if (!weapon || weapon->Archetype != archetype) continue;
        if (const auto* gun = dynamic_cast<const RangedWeapon*>(weapon); gun && gun->AmmoCount() <= 0) continue;
        ChangeWeapon(weapon);
        return true;
    }
    return false;
}

// Returns a reference to one record that the next call overwrites, so a caller who wants to change
// or keep it needs a copy. The fields are reset first, so nothing from the previous frame or
// weapon survives.
const AttackState& SmartHumanoidWeaponController::UpdateAttackState(bool attack) {
    attackState.MeleeAttackState = MeleeAttackState::None;
    attackState.RangedAttackState = RangedAttackState::None;
    attackState.RangedWeaponType = RangedWeaponType::None;
    attackState.MeleeWeaponType = MeleeWeaponType::Hand;
    attackState.Aim = false;
    attackState.CanAttack = false;
    Weapon* weapon = currentWeapon.Get();
    if (DebugLog && weapon) engine::Log::Info("Current weapon: " + weapon->Owner().Name());
    auto* gun = dynamic_cast<RangedWeapon*>(weapon);
    // The gun's type is reported even when no attack is wanted; Aim and CanAttack are not.
    if (gun) attackState.RangedWeaponType = gun->RangedWeaponType;
    if (!attack || !weapon) return attackState;
    if (gun) {
        attackState.Aim = true;
        attackState.RangedAttackState = gun->GetRangedAttackState();
        // Only Shoot allows a strike. With ShootInFriendly the NPC goes on aiming but holds its
        // fire, and the controller's UpdateAttack answers that state with a step aside.
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
        attackState.Aim = false;
        attackState.MeleeWeaponType = melee->MeleeType;
        // During the cooldown the weapon isn't asked for a new melee state; Idle is reported
        // instead.
        attackState.MeleeAttackState = melee->IsOnCooldown() ? MeleeAttackState::Idle : melee->GetMeleeAttackState();
        // The sign of the enum value decides: states numbered zero or higher allow a strike,
        // negative ones don't.
        attackState.CanAttack = int32_t(attackState.MeleeAttackState) >= 0;
    }
    return attackState;
}

bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const {
    const auto* gun = dynamic_cast<const RangedWeapon*>(currentWeapon.Get());
    return !gun || gun->AmmoCount() > 0;
}

void SmartHumanoidWeaponController::Attack(HitEntity* entity) {
    attackTargetParameters.Victim.Reset(entity);
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
}

// The call is put off, so the weapon and victim used are those stored when it runs, not when it
// was requested. The captured reference makes it do nothing if the holder is gone by then.
void SmartHumanoidWeaponController::AttackWithWeapon() {
    const engine::Ref<SmartHumanoidWeaponController> self(this);
    Invoke("InvokedAttack", 0.f, [self] {
        if (SmartHumanoidWeaponController* holder = self.Get()) holder->InvokedAttack();
    });
}

void SmartHumanoidWeaponController::InvokedAttack() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->Attack(controllerOwner.Get(), attackTargetParameters.Victim.Get());
}

// Takes the state as a plain integer and casts it without a range check. Ignored when the current
// weapon isn't a melee weapon.
void SmartHumanoidWeaponController::MeleeWeaponAttack(int32_t meleeAttackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.Get())) melee->MeleeAttack(MeleeAttackState(meleeAttackState));
}

void SmartHumanoidWeaponController::HideWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->Owner().SetActive(false);
}

void SmartHumanoidWeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->Owner().SetActive(true);
}

// Choosing the weapon already in hand does nothing, so it isn't initialised twice. Null puts the
// current one away and leaves the NPC unarmed.
void SmartHumanoidWeaponController::ChangeWeapon(Weapon* newWeapon) {
    if (newWeapon == currentWeapon.Get()) return;
    DeInitWeapon();
    if (newWeapon) InitWeapon(newWeapon);
}

void SmartHumanoidWeaponController::InitWeapon(Weapon* weapon) {
    currentWeapon.Reset(weapon);
    weapon->Owner().SetActive(true);
    weapon->Init();
    // The NPC's status strikes, not a body part the gun happens to hang under.
    if (HitEntity* owner = controllerOwner.Get()) weapon->SetWeaponOwner(owner);
    // The weapon belongs to the pooled set and can outlive this holder, so the callbacks keep a
    // reference to test instead of a bare this.
    const engine::Ref<SmartHumanoidWeaponController> self(this);
    weapon->PerformAttackEvent = [self](Weapon* w) {
        if (SmartHumanoidWeaponController* holder = self.Get()) holder->PerformAttackEvent(w);
    };
    weapon->InflictDamageEvent = [self](Weapon* w, HitEntity* owner, HitEntity* victim, const glm::vec3& hitPos,
                                        const glm::vec3& hitVector, float defenceReduction) {
        if (SmartHumanoidWeaponController* holder = self.Get())
            holder->InflictDamageEvent(w, owner, victim, hitPos, hitVector, defenceReduction);
    };
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) {
        gun->RechargeStartedEvent = [self](Weapon* w) {
            if (SmartHumanoidWeaponController* holder = self.Get()) holder->RechargeStartedEvent(w);
        };
    }
}

// currentWeapon is cleared first, so code reached from the weapon's DeInit already sees an unarmed
// holder. The attack and damage callbacks are removed before that call too, so it can't strike
// through this NPC.
void SmartHumanoidWeaponController::DeInitWeapon() {
    Weapon* weapon = currentWeapon.Get();
    currentWeapon.Reset();
    if (!weapon) return;
    weapon->PerformAttackEvent = nullptr;
    weapon->InflictDamageEvent = nullptr;
    weapon->DeInit();
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) gun->RechargeStartedEvent = nullptr;
    weapon->Owner().SetActive(false);
}

// The sound is played for both kinds of weapon; the muzzle effect needs a gun, its muzzle and the
// effects manager.
void SmartHumanoidWeaponController::PerformAttackEvent(Weapon* weapon) {
    if (!weapon) return;
    weapon->PlayAttackSound(WeaponAudio.Get());
    auto* gun = dynamic_cast<RangedWeapon*>(weapon);
    if (!gun) return;
    WeaponManager* effects = WeaponManager::Instance();
    if (engine::Transform* muzzle = gun->Muzzle.Get(); effects && muzzle) effects->StartShootSFX(muzzle, gun->ShotSfx);
}

// Damage and its type are read from the weapon when the hit lands. A missing victim ends the hit
// here, while a missing owner is passed on as null.
void SmartHumanoidWeaponController::InflictDamageEvent(Weapon* weapon, HitEntity* owner, HitEntity* victim,
                                                       const glm::vec3& hitPos, const glm::vec3& hitVector,
                                                       float defenceReduction) {
    if (!weapon || !victim) return;
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void SmartHumanoidWeaponController::RechargeStartedEvent(Weapon* weapon) {
    if (auto* gun = dynamic_cast<RangedWeapon*>(weapon)) gun->PlayRechargeSound(WeaponAudio.Get());
}

// Also harmless before Init: with no current weapon the cast gives null and nothing happens.
void SmartHumanoidWeaponController::OnEnable() {
    if (auto* gun = dynamic_cast<RangedWeapon*>(currentWeapon.Get()); gun && gun->IsCartridgeEmpty()) gun->RechargeFinish();
}

}  // namespace game
