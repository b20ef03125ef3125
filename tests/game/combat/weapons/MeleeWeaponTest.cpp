#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "game/combat/WeaponWorld.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollStatus.h"
#include "game/progress/stats/StatsManager.h"

using namespace game;

namespace {

class MeleeWeaponTest : public testing_support::WeaponWorld {
protected:
    // The hero with fists in hand; their one swing lasts `length` seconds.
    struct Armed {
        Human* hero;
        WeaponController* controller;
        MeleeWeapon* fists;
        MeleeDamageTrigger* trigger;
    };
    Armed ArmedHero(float length = 1.f) {
        Human& hero = Hero();
        WeaponController& controller = Controller(hero);
        auto* fists = dynamic_cast<MeleeWeapon*>(controller.WeaponSet.Slots[0].WeaponInstance.Get());
        fists->MeleeAnimations[0].AnimationLength = length;
        controller.Initialization();
        Frames(1);
        return {&hero, &controller, fists, fists->MeleeAnimations[0].DamageTrigger.Get()};
    }
    bool Armed_(const MeleeDamageTrigger& t) const { return t.DamageTrigger->Enabled(); }
};

TEST_F(MeleeWeaponTest, ASwingArmsItsTriggerFromAFifthOfTheAnimationToItsEnd) {
    Armed a = ArmedHero(1.f);
    // Twice the speed halves the animation and the cooldown.
    a.fists->UpdateDelay(2.f);
    EXPECT_FLOAT_EQ(a.fists->MeleeAnimations[0].AnimationLength, 0.5f);
    EXPECT_FLOAT_EQ(a.fists->AttackDelay, a.fists->baseDelay / 2.f);
    EXPECT_FALSE(Armed_(*a.trigger));
    a.controller->MeleeWeaponAttack(MeleeAttackState::PunchLeft1);
    Seconds(0.06f);
    EXPECT_FALSE(Armed_(*a.trigger));
    Seconds(0.1f);
    EXPECT_TRUE(Armed_(*a.trigger));
    Seconds(0.3f);
    EXPECT_TRUE(Armed_(*a.trigger));
    Seconds(0.1f);
    EXPECT_FALSE(Armed_(*a.trigger));
}

// Asking for the fists while they are in hand (a rope flight does so every step) leaves them as
// taking them out again would: a swing under way ends, the next one arms; put away, they come out.
TEST_F(MeleeWeaponTest, FistsAskedForWhileInHandEndTheirSwingAndStayReady) {
    Armed a = ArmedHero(1.f);
    a.controller->MeleeWeaponAttack(MeleeAttackState::PunchLeft1);
    Seconds(0.1f);
    a.controller->ActivateFists();
    EXPECT_EQ(a.controller->CurrentWeapon(), a.fists);
    Seconds(0.3f);  // past the moment the cut swing would have armed
    EXPECT_FALSE(Armed_(*a.trigger));
    EXPECT_TRUE(a.trigger->Owner().ActiveInHierarchy());
    Seconds(0.5f);  // the cooldown is over
    a.controller->MeleeWeaponAttack(MeleeAttackState::PunchLeft1);
    Seconds(0.3f);
    EXPECT_TRUE(Armed_(*a.trigger));
    a.controller->HideWeapon();
    a.controller->ActivateFists();
    EXPECT_TRUE(a.fists->Owner().ActiveSelf());
    EXPECT_FALSE(Armed_(*a.trigger));
}

// The window's end is a routine, which the weapon going off ends: a swing cut short there
// (the holder knocked into his ragdoll, the weapon put away) leaves its trigger disarmed.
TEST_F(MeleeWeaponTest, ASwingCutShortByTheWeaponGoingOffLeavesItsTriggerDisarmed) {
    Armed a = ArmedHero(1.f);
    a.controller->MeleeWeaponAttack(MeleeAttackState::PunchLeft1);
    Seconds(0.4f);
    ASSERT_TRUE(Armed_(*a.trigger));
    a.hero->Owner().SetActive(false);
    Seconds(1.f);
    a.hero->Owner().SetActive(true);
    Seconds(0.1f);
    EXPECT_FALSE(Armed_(*a.trigger));
}

TEST_F(MeleeWeaponTest, AnEntityIsHitOncePerSwingAndNeverAFriend) {
    Armed a = ArmedHero();
    HitEntity& thug = Target("Thug", Faction::Gang, glm::vec3(0, 0, 1));
    auto* second = thug.Owner().AddComponent<engine::BoxCollider>();
    auto* third = thug.Owner().AddComponent<engine::BoxCollider>();
    HitEntity& pal = Target("Pal", Faction::Player, glm::vec3(0, 0, -1));
    a.trigger->SetAttackStatus(true);
    for (engine::Collider* c : {static_cast<engine::Collider*>(thug.GetComponent<engine::BoxCollider>()),
                                static_cast<engine::Collider*>(second), static_cast<engine::Collider*>(third)})
        a.trigger->OnTriggerBegin(*c);
    a.trigger->OnTriggerBegin(*pal.GetComponent<engine::BoxCollider>());
    a.trigger->OnTriggerBegin(*a.hero->Owner().AddComponent<engine::BoxCollider>());
    EXPECT_FLOAT_EQ(thug.Health.Current, 80.f);
    EXPECT_FLOAT_EQ(pal.Health.Current, 100.f);
    EXPECT_FLOAT_EQ(a.hero->Health.Current, 100.f);
    // The next swing hits again.
    a.trigger->SetAttackStatus(true);
    a.trigger->OnTriggerBegin(*second);
    EXPECT_FLOAT_EQ(thug.Health.Current, 60.f);
}

// Held under a body part (an arm that stands for its man), a weapon and its damage trigger
// belong to the man the part stands for.
TEST_F(MeleeWeaponTest, AWeaponUnderABodyPartBelongsToTheManThePartStandsFor) {
    HitEntity& man = Target("Man", Faction::Gang, {0.f, 0.f, 5.f});
    engine::SceneObject& arm = world->CreateObject("Arm");
    arm.GetTransform().SetParent(&man.GetTransform(), false);
    arm.AddComponent<BodyPartDamageReciever>()->RerouteEntity.Reset(&man);
    MeleeWeapon& fists = Fists(&arm);
    RangedWeapon& gun = Gun(&arm);
    fists.Init();
    gun.Init();
    MeleeDamageTrigger* trigger = fists.MeleeAnimations[0].DamageTrigger.Get();
    trigger->Init(&fists);
    EXPECT_EQ(fists.WeaponOwner(), &man);
    EXPECT_EQ(gun.WeaponOwner(), &man);
    EXPECT_EQ(trigger->owner.Get(), &man);
}

TEST_F(MeleeWeaponTest, AttackStatesFollowTheCooldown) {
    Armed a = ArmedHero();
    a.fists->lastAttackTime = -10.f;
    EXPECT_EQ(a.fists->GetMeleeAttackState(), MeleeAttackState::PunchLeft1);
    a.controller->MeleeWeaponAttack(MeleeAttackState::PunchLeft1);
    EXPECT_EQ(a.fists->GetMeleeAttackState(), MeleeAttackState::Idle);
    // The body's attack state: a swing on cooldown aims but does not attack.
    const AttackState& state = a.hero->UpdateAttackState(true);
    EXPECT_EQ(state.MeleeAttackState, MeleeAttackState::Idle);
    EXPECT_TRUE(state.Aim);
    EXPECT_FALSE(state.CanAttack);
    a.fists->MeleeAnimations.clear();
    a.fists->lastAttackTime = -10.f;
    EXPECT_EQ(a.fists->GetMeleeAttackState(), MeleeAttackState::None);
}

}  // namespace

namespace {

class MeleeStatsTest : public MeleeWeaponTest {};

TEST_F(MeleeStatsTest, TheHerosStatsScaleHisBlowsAndOnlyEverSpeedThemUp) {
    StatsManager stats;
    StatsMas damage, speed;
    damage.stat = StatsList::MeleeWeaponDamage;
    damage.values = {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f};
    speed.stat = StatsList::MeleeWeaponAttackSpeed;
    speed.values = {2.f, 2.f, 2.f, 2.f, 2.f, 2.f};
    stats.upgradeValues = {damage, speed};
    stats.Init();
    ASSERT_EQ(StatsManager::Instance(), &stats);

    Armed a = ArmedHero(1.f);
    // At start the hero's speed stat halves the swing.
    EXPECT_FLOAT_EQ(a.fists->MeleeAnimations[0].AnimationLength, 0.5f);
    a.controller->UpdatePlayerStats();
    EXPECT_FLOAT_EQ(a.controller->meleeWeaponDamageMultipler, 1.5f);
    HitEntity& thug = Target("Thug", Faction::Gang, glm::vec3(0, 0, 1));
    a.trigger->SetAttackStatus(true);
    a.trigger->OnTriggerBegin(*thug.GetComponent<engine::BoxCollider>());
    EXPECT_FLOAT_EQ(thug.Health.Current, 100.f - 30.f);

    // A lower speed changes nothing; a higher one shortens the swing again.
    stats.upgradeValues[1].values.assign(6, 1.f);
    a.controller->UpdatePlayerStats();
    EXPECT_FLOAT_EQ(a.fists->MeleeAnimations[0].AnimationLength, 0.5f);
    stats.upgradeValues[1].values.assign(6, 4.f);
    a.controller->UpdatePlayerStats();
    EXPECT_FLOAT_EQ(a.fists->MeleeAnimations[0].AnimationLength, 0.25f);
    EXPECT_FLOAT_EQ(a.fists->AttackDelay, a.fists->baseDelay / 4.f);
}

}  // namespace

namespace {

class MeleeVictimsTest : public testing_support::WeaponWorld {
protected:
    struct Armed {
        Human* hero;
        WeaponController* controller;
        MeleeWeapon* fists;
        MeleeDamageTrigger* trigger;
    };
    Armed ArmedHero(float length = 1.f) {
        Human& hero = Hero();
        WeaponController& controller = Controller(hero);
        auto* fists = dynamic_cast<MeleeWeapon*>(controller.WeaponSet.Slots[0].WeaponInstance.Get());
        fists->MeleeAnimations[0].AnimationLength = length;
        controller.Initialization();
        Frames(1);
        return {&hero, &controller, fists, fists->MeleeAnimations[0].DamageTrigger.Get()};
    }
};

TEST_F(MeleeVictimsTest, ABlowOnALimbOrARagdollBoneReachesWhatItStandsFor) {
    Armed a = ArmedHero();
    HitEntity& thug = Target("Thug", Faction::Gang, glm::vec3(0, 0, 5));
    engine::SceneObject& arm = world->CreateObject("Arm");
    arm.AddComponent<engine::BoxCollider>();
    auto* part = arm.AddComponent<BodyPartDamageReciever>();
    part->RerouteEntity.Reset(&thug);
    part->DamageCounter = 3.f;
    a.trigger->SetAttackStatus(true);
    a.trigger->OnTriggerBegin(*arm.GetComponent<engine::BoxCollider>());
    // Melee counts once whatever limb it lands on.
    EXPECT_FLOAT_EQ(thug.Health.Current, 80.f);
    // The limb and the body are one victim per swing.
    a.trigger->OnTriggerBegin(*thug.GetComponent<engine::BoxCollider>());
    EXPECT_FLOAT_EQ(thug.Health.Current, 80.f);
    // Shots on a limb count by its factor.
    part->OnHit(DamageType::Bullet, a.hero, 10.f, glm::vec3(0.f), glm::vec3(0, 0, 1), 0.f);
    EXPECT_FLOAT_EQ(thug.Health.Current, 50.f);

    engine::SceneObject& ragdoll = world->CreateObject("Ragdoll");
    auto* status = ragdoll.AddComponent<RagdollStatus>();
    status->Faction = Faction::Gang;
    status->Health.Max = status->Health.Current = 100.f;
    engine::SceneObject& bone = world->CreateObject("head");
    bone.AddComponent<engine::BoxCollider>();
    bone.AddComponent<RagdollDamageReciever>()->RdStatus.Reset(status);
    a.trigger->OnTriggerBegin(*bone.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(status->LastHitOwner.Get(), a.hero);
}

TEST_F(MeleeVictimsTest, AQuickSecondSwingKeepsItsWholeWindow) {
    Armed a = ArmedHero(1.f);
    a.fists->AttackDelay = 0.3f;
    a.controller->MeleeWeaponAttack(MeleeAttackState::PunchLeft1);
    Seconds(0.4f);
    a.controller->MeleeWeaponAttack(MeleeAttackState::PunchLeft1);  // armed 0.6 to 1.4
    Seconds(0.7f);  // past the first swing's end at 1.0
    EXPECT_TRUE(a.trigger->DamageTrigger->Enabled());
    Seconds(0.4f);
    EXPECT_FALSE(a.trigger->DamageTrigger->Enabled());
}

TEST_F(MeleeVictimsTest, HitEffectsGoBackToThePoolOnceTheirParticlesAreOver) {
    Armed a = ArmedHero();
    engine::SceneObject& effect = world->CreateObject("HitSpark");
    effect.SetActive(false);
    auto* particles = effect.AddComponent<engine::ParticleSystem>();
    particles->Looping = false;
    particles->Duration = 0.1f;
    particles->StartLifetime = 0.2f;
    a.trigger->HitParticle.Reset(&effect.GetTransform());
    engine::SceneObject& wall = world->CreateObject("Wall");
    auto* collider = wall.AddComponent<engine::BoxCollider>();
    int most = 0;
    for (int i = 0; i < 200; ++i) {
        a.trigger->OnTriggerBegin(*collider);
        most = std::max(most, pool->ItemInUseCount);
        Frames(1, 0.1f);
    }
    // One contact every 0.1 s, each effect out for 0.3 s.
    EXPECT_LE(most, 4);
    Seconds(0.5f);
    EXPECT_EQ(pool->ItemInUseCount, 0);
}

}  // namespace
