// The combat NPC's weapons: the pooled set on the hands, the choice by archetype, the attack
// record of each frame, and the shoot and melee states that fire them.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "game/population/combat/CombatNpcFixture.h"
#include "game/population/combat/NPCMeleeHitAssistant.h"
#include "game/population/combat/NPCShootingAssistant.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Drives a fighting NPC's weapon holder and its two animator state behaviours step by step in a
// test world. Each test turns a Thug into a fighter and reads its weapons through the fighter's
// WeaponController. The state tests call OnStateEnter and OnStateUpdate themselves with chosen
// state times, so no real shooting or melee clip has to play. Frames between those calls moves the
// game clock on, which the attack delays and the swing times depend on.
class NpcWeaponsTest : public testing_support::CombatNpcWorld {
protected:
    // An animator on the NPC with the shoot speed parameter and a melee integer.
    engine::Animator& ShootingAnimator(BaseNPC& npc) {
        // The controller is looked up by name, so the file has to exist before SetController asks
        // for NpcShooting. ShootSpeed starts at 1, which lets a test see that a state has written
        // another value.
        testing_support::WriteFile(contentDir, "Animation/NpcShooting.json", R"({
            "parameters": [ { "name": "ShootSpeed", "type": "Float", "default": 1 },
                            { "name": "Melee", "type": "Int", "default": 0 } ],
            "clips": { "Idle": { "length": 1.0, "loop": true } },
            "layers": [ { "name": "Base Layer", "states": [ { "name": "Idle", "clip": "Idle" } ] } ] })");
        auto* animator = npc.Owner().AddComponent<engine::Animator>();
        EXPECT_TRUE(animator->SetController("NpcShooting"));
        return *animator;
    }
    // The time counts whole cycles of a looping state: 0.2 is early in the first cycle, 1.2 the
    // same point in the second.
    static engine::AnimatorStateInfo At(float normalizedTime) {
        engine::AnimatorStateInfo info;
        info.normalizedTime = normalizedTime;
        info.loop = true;
        return info;
    }
};

TEST_F(NpcWeaponsTest, TheSetHangsOnTheHandsAndStartsWithTheGun) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(npc);
    SmartHumanoidWeaponController& holder = *fighter.WeaponController;
    ASSERT_EQ(holder.Weapons.size(), 2u);
    ASSERT_NE(holder.currentInitedWeapons.Get(), nullptr);
    // Taken while the holder still has the set. Giving it back empties the holder's list, but the
    // set is switched off and not destroyed, so this reference can still be read at the end.
    WeaponForSmartHumanoidNPC& set = *holder.currentInitedWeapons;
    EXPECT_EQ(set.RightHandWeaponPlaceholder->GetTransform().Parent(), &npc.SpecificNpcLinks->RightHand->GetTransform());
    EXPECT_EQ(set.LeftHandWeaponPlaceholder->GetTransform().Parent(), &npc.SpecificNpcLinks->LeftHand->GetTransform());
    RangedWeapon* gun = GunOf(fighter);
    ASSERT_EQ(holder.CurrentWeapon(), gun);
    EXPECT_TRUE(gun->Owner().ActiveInHierarchy());
    EXPECT_EQ(gun->WeaponOwner(), npc.StatusNpc.Get());
    EXPECT_EQ(gun->AmmoInCartridgeCount(), 10) << "loaded from the reserve";
    // The order of the weapons in the list is not relied on: the bat is whichever of the two is
    // not the gun.
    Weapon* bat = holder.Weapons[0].Get() == gun ? holder.Weapons[1].Get() : holder.Weapons[0].Get();
    EXPECT_FALSE(bat->Owner().ActiveSelf()) << "one weapon shows at a time";

    // Calm again: the set goes back to the pool with its placeholders home.
    npc.ChangeController(Kind::Simple);
    EXPECT_TRUE(holder.Weapons.empty());
    EXPECT_EQ(set.RightHandWeaponPlaceholder->GetTransform().Parent(), &set.GetTransform());
    EXPECT_FALSE(set.Owner().ActiveSelf());
}

TEST_F(NpcWeaponsTest, ADryGunGivesWayToTheBatAndASingleWeaponIsKept) {
    // A gun with 0 rounds plus a bat; the set further down is the reverse, 30 rounds and no bat.
    engine::SceneObject& dry = WeaponSetTemplate("DryPistolAndBat", 0, true);
    SmartHumanoidController& armed = Fighter(Thug(glm::vec3(0.f), ActionType::Agressive, &dry));
    EXPECT_EQ(armed.WeaponController->CurrentArchetype(), WeaponArchetype::Melee);

    engine::SceneObject& pistolOnly = WeaponSetTemplate("PistolOnly", 30, false);
    SmartHumanoidController& shooter = Fighter(Thug(glm::vec3(5.f, 0.f, 0.f), ActionType::Agressive, &pistolOnly));
    EXPECT_EQ(shooter.WeaponController->CurrentArchetype(), WeaponArchetype::Ranged);
    // False means the set has no usable weapon of that kind. Asking for the kind already in hand
    // gives true, so true does not mean that a switch took place.
    EXPECT_FALSE(shooter.WeaponController->ActivateWeaponByType(WeaponArchetype::Melee));
    EXPECT_TRUE(shooter.WeaponController->ActivateWeaponByType(WeaponArchetype::Ranged));
}

TEST_F(NpcWeaponsTest, ASetIssuedAgainStartsWithItsFirstReserve) {
    HumanoidNPC& first = Thug(glm::vec3(0.f));
    SmartHumanoidController& fighter = Fighter(first);
    WeaponForSmartHumanoidNPC* set = fighter.WeaponController->currentInitedWeapons.Get();
    GunOf(fighter)->AmmoOutOfCartridgeCount = 3;
    first.ChangeController(Kind::Simple);

    HumanoidNPC& second = Thug(glm::vec3(5.f, 0.f, 0.f));
    SmartHumanoidController& next = Fighter(second);
    EXPECT_EQ(next.WeaponController->currentInitedWeapons.Get(), set) << "the pooled set again";
    RangedWeapon* gun = GunOf(next);
    // The first owner left only 3 rounds in reserve; a full 30 shows that this did not carry over
    // to the next owner.
    EXPECT_EQ(gun->AmmoCount(), 30);
    EXPECT_EQ(gun->WeaponOwner(), second.StatusNpc.Get());
}

TEST_F(NpcWeaponsTest, TheAttackRecordWithoutAnAttack) {
    SmartHumanoidController& fighter = Fighter(Thug(glm::vec3(0.f)));
    SmartHumanoidWeaponController& holder = *fighter.WeaponController;
    const AttackState& state = holder.UpdateAttackState(false);
    EXPECT_EQ(state.MeleeAttackState, MeleeAttackState::None);
    EXPECT_EQ(state.RangedAttackState, RangedAttackState::None);
    EXPECT_EQ(state.RangedWeaponType, RangedWeaponType::Pistol) << "the gun's kind shows all the same";
    // The bat is in the set but not in hand, so the melee kind stays Hand.
    EXPECT_EQ(state.MeleeWeaponType, MeleeWeaponType::Hand);
    EXPECT_FALSE(state.Aim);
    EXPECT_FALSE(state.CanAttack);

    Frames(3);  // past the gun's attack delay
    const AttackState& aiming = holder.UpdateAttackState(true);
    EXPECT_TRUE(aiming.Aim);
    EXPECT_EQ(aiming.RangedAttackState, RangedAttackState::Shoot);
    EXPECT_TRUE(aiming.CanAttack);

    // With the bat in hand the same attack request gives the opposite record: no aiming and no
    // ranged kind, but a first punch.
    ASSERT_TRUE(holder.ActivateWeaponByType(WeaponArchetype::Melee));
    const AttackState& swinging = holder.UpdateAttackState(true);
    EXPECT_FALSE(swinging.Aim);
    EXPECT_EQ(swinging.RangedWeaponType, RangedWeaponType::None);
    EXPECT_EQ(swinging.MeleeWeaponType, MeleeWeaponType::DoubleHand);
    EXPECT_EQ(swinging.MeleeAttackState, MeleeAttackState::PunchRight1);
    EXPECT_TRUE(swinging.CanAttack);
}

TEST_F(NpcWeaponsTest, TheShootStateFiresOncePerCycleAndNothingWhilePaused) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    engine::Animator& animator = ShootingAnimator(npc);
    SmartHumanoidController& fighter = Fighter(npc);
    RangedWeapon& gun = *GunOf(fighter);
    // The shoot state's speed is one shot per delay: 1 / 0.25 = 4.
    gun.AttackDelay = 0.25f;
    Human& hero = Hero(glm::vec3(0.f, 0.f, 5.f));
    fighter.WeaponController->Attack(&hero);
    Frames(30);
    NPCShootingAssistant shooting;
    shooting.OnStateEnter(animator, At(0.f), 1);
    EXPECT_EQ(shooting.weaponController.Get(), fighter.WeaponController.Get());
    EXPECT_FLOAT_EQ(animator.GetFloat("ShootSpeed"), 4.f);
    // Read after the attack order and the wait, so the checks below count from here and not from a
    // full cartridge.
    const int loaded = gun.AmmoInCartridgeCount();

    engine::Time::SetTimeScale(0.f);
    // A paused update must not use up the cycle's shot either: the update at 0.2 after the pause
    // still fires it.
    shooting.OnStateUpdate(animator, At(0.1f), 1);
    Frames(2);
    EXPECT_EQ(gun.AmmoInCartridgeCount(), loaded) << "paused";
    engine::Time::SetTimeScale(1.f);
    shooting.OnStateUpdate(animator, At(0.2f), 1);
    Frames(1);
    EXPECT_EQ(gun.AmmoInCartridgeCount(), loaded - 1);
    // Half a second is twice the gun's delay, so the gun itself could fire again; only the rule of
    // one shot per cycle holds it back.
    Frames(30);
    shooting.OnStateUpdate(animator, At(0.5f), 1);
    Frames(1);
    EXPECT_EQ(gun.AmmoInCartridgeCount(), loaded - 1) << "once per cycle";
    // These two updates cost one round between them: 0.95 ends the spent cycle and 1.2 lies in the
    // next.
    shooting.OnStateUpdate(animator, At(0.95f), 1);
    shooting.OnStateUpdate(animator, At(1.2f), 1);
    Frames(1);
    EXPECT_EQ(gun.AmmoInCartridgeCount(), loaded - 2) << "again past 0.9 of the cycle";

    // A controller given back is no longer fired by the state.
    npc.ChangeController(Kind::Simple);
    // Entering looks the controller up afresh, which clears the one kept from the earlier entry.
    shooting.OnStateEnter(animator, At(0.f), 1);
    EXPECT_EQ(shooting.weaponController.Get(), nullptr);
}

TEST_F(NpcWeaponsTest, AGunWithoutDelayShootsAtTheMostAndSaysSo) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    engine::Animator& animator = ShootingAnimator(npc);
    SmartHumanoidController& fighter = Fighter(npc);
    Frames(2);
    // The inverse of a zero delay has no finite value, so the speed is held at MaxShootSpeed and a
    // message is logged.
    GunOf(fighter)->AttackDelay = 0.f;
    engine::LogCapture log;
    NPCShootingAssistant shooting;
    shooting.OnStateEnter(animator, At(0.f), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat("ShootSpeed"), NPCShootingAssistant::MaxShootSpeed);
    EXPECT_TRUE(log.Contains("AttackDelay of 0"));
}

TEST_F(NpcWeaponsTest, TheMeleeStateSwingsOncePerEntry) {
    HumanoidNPC& npc = Thug(glm::vec3(0.f));
    engine::Animator& animator = ShootingAnimator(npc);
    SmartHumanoidController& fighter = Fighter(npc);
    ASSERT_TRUE(fighter.WeaponController->ActivateWeaponByType(WeaponArchetype::Melee));
    auto& bat = *dynamic_cast<MeleeWeapon*>(fighter.WeaponController->CurrentWeapon());
    Frames(2);
    NPCMeleeHitAssistant melee;
    animator.SetInteger("Melee", 3);
    melee.OnStateEnter(animator, At(0.f), 1);
    EXPECT_EQ(melee.meleeAttackState, 3);
    // Read after the entry, so the later time proves that the update swings. The frames in between
    // are needed, or both times could be equal.
    const float before = bat.lastAttackTime;
    Frames(5);
    melee.OnStateUpdate(animator, At(0.1f), 1);
    EXPECT_TRUE(melee.hitted);
    EXPECT_GT(bat.lastAttackTime, before);
    const float swung = bat.lastAttackTime;
    // Time passes again, so a second swing would leave a later time behind.
    Frames(5);
    melee.OnStateUpdate(animator, At(0.3f), 1);
    EXPECT_FLOAT_EQ(bat.lastAttackTime, swung) << "one swing per entry";
}

}  // namespace
