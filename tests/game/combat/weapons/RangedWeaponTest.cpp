/*
 * Runs a RangedWeapon through reloading, choosing its attack state and firing, in a small game
 * world with real colliders and health. Tests write the gun's counters and its last attack time
 * directly, so a case starts from a known state instead of waiting for one. Tests that fire at a
 * placed target, or look for one on the crosshair line, call Sync once the target stands and only
 * then query or fire. The later fixtures check what a shot sets off around it: police alarms, and
 * a kill that destroys the shooter while his volley is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/WeaponWorld.h"

using namespace game;

namespace {

class RangedWeaponTest : public testing_support::WeaponWorld {
protected:
    // The hero at `position` with a box of his own, holding a pistol.
    struct Armed {
        Human* hero;
        WeaponController* controller;
        RangedWeapon* gun;
    };
    // The gun is created after the controller has been initialised and then added to the list,
    // where it takes index 0, so InitWeapon(0) puts it in hand in place of the fists.
    Armed ArmedHero(glm::vec3 position = glm::vec3(0, 0, 3)) {
        Human& hero = Hero(position);
        hero.Owner().SetLayer(character);
        hero.Owner().AddComponent<engine::BoxCollider>();
        WeaponController& controller = Controller(hero);
        controller.Initialization();
        RangedWeapon& gun = Gun(&hero.Owner());
        controller.AddWeaponInList(&gun);
        controller.InitWeapon(0);
        return {&hero, &controller, &gun};
    }
};

TEST_F(RangedWeaponTest, AnEmptyMagazineReloadsFromTheReserveAndADryGunAsksForHelp) {
    auto& help = *world->CreateObject("Help").AddComponent<testing_support::NotingHelp>();
    StartAiming();
    Armed a = ArmedHero();
    RangedWeapon& gun = *a.gun;
    Seconds(0.5f);  // past the first cooldown
    gun.ammoInCartridgeCount = 0;
    gun.AmmoOutOfCartridgeCount = 5;
    // The query does more than report: finding the magazine empty and rounds in reserve, it starts
    // the reload itself.
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Recharge);
    EXPECT_TRUE(gun.IsRecharging);
    // The reload is still running after 0.9 s and over by 1.1 s. The magazine takes only what the
    // reserve has, so 0 and 5 become 5 and 0, although it can hold 12.
    Seconds(0.9f);
    EXPECT_TRUE(gun.IsRecharging);
    Seconds(0.2f);
    EXPECT_FALSE(gun.IsRecharging);
    EXPECT_EQ(gun.ammoInCartridgeCount, 5);
    EXPECT_EQ(gun.AmmoOutOfCartridgeCount, 0);
    EXPECT_EQ(gun.AmmoCountText(), "5 / 0");
    EXPECT_TRUE(help.offers.empty());

    // Now magazine and reserve are both empty, so the same query starts no reload, answers Idle
    // and offers ammunition once.
    gun.ammoInCartridgeCount = 0;
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Idle);
    EXPECT_FALSE(gun.IsRecharging);
    EXPECT_EQ(help.offers, std::vector<HelpfullAdsType>{HelpfullAdsType::Ammo});
}

TEST_F(RangedWeaponTest, AnEndlessReserveFillsTheMagazineAndShowsItAlone) {
    StartAiming();
    RangedWeapon& gun = *ArmedHero().gun;
    gun.IsFiniteAmmo = false;
    gun.ammoInCartridgeCount = 0;
    gun.AmmoOutOfCartridgeCount = 3;
    // Called directly, so no reload time has to pass. The magazine goes from 0 to its full 12
    // while the 3 in reserve stay as they were.
    gun.RechargeFinish();
    EXPECT_EQ(gun.ammoInCartridgeCount, 12);
    EXPECT_EQ(gun.AmmoOutOfCartridgeCount, 3);
    EXPECT_EQ(gun.AmmoCountText(), "12");
    // Putting it away keeps no magazine and gives nothing back.
    gun.Discharge();
    EXPECT_EQ(gun.ammoInCartridgeCount, 0);
    EXPECT_EQ(gun.AmmoOutOfCartridgeCount, 3);
}

TEST_F(RangedWeaponTest, TheAttackStateGoesFriendCooldownReloadMagazine) {
    StartAiming();
    Armed a = ArmedHero();
    RangedWeapon& gun = *a.gun;
    HitEntity& ahead = Target("Ahead", Faction::Gang, glm::vec3(0, 0, 10));
    Sync();
    // The hero's own box lies on the crosshair line and holds nothing up.
    gun.lastAttackTime = -10.f;
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Shoot);
    // An attack stamped with the current time puts the gun on cooldown, while the -10 used around
    // it lies far enough back for the cooldown to be over.
    gun.lastAttackTime = float(engine::Time::GameTime());
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Idle);
    gun.lastAttackTime = -10.f;
    gun.IsRecharging = true;
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Recharge);
    gun.IsRecharging = false;
    // A friend in the line of fire holds it even with ammunition and no cooldown.
    ahead.Faction = Faction::Player;
    // Only the faction has changed since the first query answered Shoot; the box and the line are
    // the same.
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::ShootInFriendly);
}

TEST_F(RangedWeaponTest, AShotgunSpendsOneRoundOnEightPellets) {
    StartAiming();
    Armed a = ArmedHero();
    RangedWeapon& gun = *a.gun;
    gun.RangedWeaponType = RangedWeaponType::Shotgun;
    // Tall enough for shots from the hero's hold point.
    HitEntity& enemy = Target("Enemy", Faction::Gang, glm::vec3(0, 0, 10), glm::vec3(1, 4, 1));
    // Eight pellets of 20 take 160 in all, more than the usual 100 health, so the enemy gets 1000
    // to outlive the volley and end at 840.
    enemy.Health.Max = enemy.Health.Current = 1000.f;
    Sync();
    int pellets = 0;
    // The event fires once per pellet, not once per trigger pull, which is why it can count them
    // while the magazine drops by one.
    gun.AfterAttackEvent = [&](Weapon*) { ++pellets; };
    gun.lastAttackTime = -10.f;
    const int32_t before = gun.ammoInCartridgeCount;
    gun.Attack(a.hero);
    EXPECT_EQ(pellets, 8);
    EXPECT_EQ(gun.ammoInCartridgeCount, before - 1);
    EXPECT_FLOAT_EQ(enemy.Health.Current, 1000.f - 8 * 20.f);
    EXPECT_EQ(enemy.LastHitOwner.Get(), a.hero);
}

TEST_F(RangedWeaponTest, AnNpcShotAlongADirectionHitsWhatIsThere) {
    StartAiming();
    HitEntity& shooter = Target("Shooter", Faction::Gang, glm::vec3(0, 0, 0));
    RangedWeapon& gun = Gun(&shooter.Owner());
    gun.GetTransform().SetLocalPosition(glm::vec3(1, 0, 0));  // out of the shooter's own box
    Frames(1);
    gun.Init();
    HitEntity& victim = Target("Victim", Faction::Civilian, glm::vec3(10, 0, 0));
    Sync();
    std::vector<std::string> hits;
    // Notes the name of whoever the shot reaches. A single entry also shows that the shooter
    // himself was not hit.
    gun.InflictDamageEvent = [&](Weapon*, HitEntity*, HitEntity* v, const glm::vec3&, const glm::vec3&, float) {
        hits.push_back(v->Owner().Name());
    };
    gun.lastAttackTime = -10.f;
    gun.Attack(&shooter, &victim);
    EXPECT_EQ(hits, std::vector<std::string>{"Victim"});
}

}  // namespace

namespace {

class ShotAlarmTest : public testing_support::WeaponWorld {};

TEST_F(ShotAlarmTest, TheHerosShotsAndSwingsAlarmThePoliceAround) {
    struct Case {
        const char* what;
        bool gun;
        float distance;  // of the policeman from the weapon
        bool heard;
    };
    // The pairs bracket the two hearing distances: a shot carries 8 but not 12, a swing 4 but not
    // 6.
    const Case cases[] = {
        {"a shot, 8 away", true, 8.f, true},
        {"a shot, 12 away", true, 12.f, false},
        {"a swing, 4 away", false, 4.f, true},
        {"a swing, 6 away", false, 6.f, false},
    };
    StartAiming();
    Human& hero = Hero();
    WeaponController& c = Controller(hero);
    c.Initialization();
    RangedWeapon& gun = Gun(&hero.Owner());
    c.AddWeaponInList(&gun);
    Frames(1);
    int n = 0;
    for (const Case& k : cases) {
        heard.clear();
        BaseStatusNPC& cop = Npc("Cop" + std::to_string(n++), Faction::Police, glm::vec3(k.distance, 0, 0));
        Seconds(2.5f);  // one area alarm per disturber in 2 s
        if (k.gun) {
            c.InitWeapon(0);
            gun.lastAttackTime = -10.f;
            gun.Attack(&hero);
        } else {
            c.ActivateFists();
            Frames(1);
            c.MeleeWeaponAttack(MeleeAttackState::PunchLeft1);
        }
        EXPECT_EQ(!heard.empty(), k.heard) << k.what;
        // Each case needs its policeman alone. The one left at 8 would otherwise hear the shot
        // meant for the one at 12.
        world->DestroyImmediate(&cop.Owner());
    }
}

}  // namespace

namespace {

class ShotHooksTest : public testing_support::WeaponWorld {};

TEST_F(ShotHooksTest, AKillThatDestroysTheShooterEndsTheVolley) {
    StartAiming();
    Human& hero = Hero(glm::vec3(0, 0, 3));
    WeaponController& c = Controller(hero);
    c.Initialization();
    RangedWeapon& gun = Gun(&hero.Owner());
    gun.RangedWeaponType = RangedWeaponType::Shotgun;
    c.AddWeaponInList(&gun);
    c.InitWeapon(0);
    Frames(1);
    HitEntity& enemy = Target("Enemy", Faction::Gang, glm::vec3(0, 0, 10), glm::vec3(1, 4, 1));
    enemy.Health.Current = 1.f;
    Sync();
    int pellets = 0;
    gun.AfterAttackEvent = [&](Weapon*) { ++pellets; };
    engine::World* w = world.get();
    // The enemy has 1 health, so the first pellet kills him and this handler destroys the hero,
    // with the gun he holds, while Attack is still running.
    enemy.DiedEvent.Add([&hero, w] { w->DestroyImmediate(&hero.Owner()); });
    gun.lastAttackTime = -10.f;
    gun.Attack(&hero);
    EXPECT_TRUE(enemy.IsDead());
    // Not even the first pellet gets its event: once the damage has been dealt, Attack must notice
    // that its gun is gone and leave without using it. From here on the references to hero and gun
    // are dead, so the hero is looked up by name.
    EXPECT_EQ(pellets, 0);
    EXPECT_EQ(world->Find("Hero"), nullptr);
    Frames(2);
}

}  // namespace
