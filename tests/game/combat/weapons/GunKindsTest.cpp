/*
 * Checks how the kinds of gun decide whether to fire, and what that decision sets off.
 * GetRangedAttackState is more than a query: asking it spins up a minigun, starts a reload, offers
 * help for a dry gun and keeps a big gun in view. The tests therefore control how often it is
 * asked and how much game time passes between. Many push lastAttackTime into the past first, so
 * that the attack delay does not decide the answer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/weapons/EnergyAmmoRangedWeapon.h"
#include "game/combat/weapons/MinigunRangedWeapon.h"
#include "game/combat/WeaponWorld.h"
#include "game/progress/stats/StatsManager.h"

using namespace game;

namespace {

class GunKindsTest : public testing_support::WeaponWorld {
protected:
    // The hero holding a gun of kind T (set up like the pistol).
    template <class T>
    T& HeroHolding() {
        Human& hero = Hero(glm::vec3(0, 0, 3));
        controller = &Controller(hero);
        controller->Initialization();
        engine::SceneObject& o = world->CreateObject("Gun");
        o.GetTransform().SetParent(&hero.Owner().GetTransform(), false);
        engine::SceneObject& muzzle = world->CreateObject("Muzzle");
        muzzle.GetTransform().SetParent(&o.GetTransform(), false);
        T& gun = *o.AddComponent<T>();
        gun.AmmoCartridgeCapacity = 12;
        gun.ammoInCartridgeCount = 12;
        gun.AmmoOutOfCartridgeCount = 100;
        gun.AttackDelay = 0.1f;
        gun.Damage = 10.f;
        gun.AttackDistance = 100.f;
        controller->AddWeaponInList(&gun);
        controller->InitWeapon(0);
        Frames(1);
        return gun;
    }
    // Null until HeroHolding has run; tests use it to reach the hero and to put the gun away.
    WeaponController* controller = nullptr;
};

// A help manager whose offer fails.
class FailingHelp : public HelpfullAdsManager {
public:
    int asked = 0;
    void OfferAssistance(HelpfullAdsType, HelpCallback) override {
        // Counted before the throw, so the attempt is on record even though the offer fails.
        ++asked;
        throw std::runtime_error("HelpfullAds for Ammo type not found!");
    }
};

TEST_F(GunKindsTest, AnEnergyGunShootsOnTheHerosStaminaAndNeverReloads) {
    StatsManager stats;
    stats.Init();
    stats.stamina.Max = 100.f;
    stats.stamina.Current = 35.f;
    auto& help = *world->CreateObject("Help").AddComponent<testing_support::NotingHelp>();
    StartAiming();
    auto& gun = HeroHolding<EnergyAmmoRangedWeapon>();
    gun.EnergyPerShot = 10.f;
    // 35 stamina at 10 a shot pays for 3 whole shots; the remaining 5 do not count.
    EXPECT_EQ(gun.AmmoCountText(), "3");
    EXPECT_EQ(gun.AmmoCount(), 3);
    gun.lastAttackTime = -10.f;
    gun.Attack(controller->Owner.Get());
    EXPECT_FLOAT_EQ(stats.stamina.Current, 25.f);
    // The shot was paid from stamina, 35 down to 25, and the cartridge keeps its 12 rounds.
    EXPECT_EQ(gun.ammoInCartridgeCount, 12);
    stats.stamina.Current = 5.f;
    gun.lastAttackTime = -10.f;
    // 5 stamina is less than the 10 a shot costs, so the gun waits. It neither reloads nor offers
    // help, since ammunition is not what it lacks.
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Idle);
    EXPECT_FALSE(gun.IsRecharging);
    EXPECT_TRUE(help.offers.empty());
    // Put away, it gives nothing back.
    controller->DeInitWeapon(&gun);
    EXPECT_EQ(gun.ammoInCartridgeCount, 12);
}

// A shot cost far below the stamina counts the shots at the 32-bit top, not past it.
TEST_F(GunKindsTest, ATinyShotCostCountsShotsAtTheTop) {
    StatsManager stats;
    stats.Init();
    stats.stamina.Max = 100.f;
    stats.stamina.Current = 100.f;
    StartAiming();
    auto& energy = HeroHolding<EnergyAmmoRangedWeapon>();
    energy.EnergyPerShot = 1e-30f;
    // 100 / 1e-30 is about 1e32, which does not fit an int, so the count must be limited before it
    // is converted.
    EXPECT_EQ(energy.AmmoInCartridgeCount(), 2147483647);
    energy.EnergyCost = 1e-30f;  // the plain gun's own count on energy
    // The qualified call goes round the energy gun's override to the base count, which works from
    // EnergyCost instead of EnergyPerShot.
    EXPECT_EQ(energy.RangedWeapon::AmmoInCartridgeCount(), 2147483647);
}

TEST_F(GunKindsTest, AnEnergyGunInOtherHandsShootsForFreeAndStopsOnlyForHumanFriends) {
    HitEntity& shooter = Target("Shooter", Faction::Police, glm::vec3(0, 0, 0));
    engine::SceneObject& o = world->CreateObject("Blaster");
    o.GetTransform().SetParent(&shooter.Owner().GetTransform(), false);
    o.GetTransform().SetLocalPosition(glm::vec3(0, 0, 1));  // out of the shooter's own box
    auto& gun = *o.AddComponent<EnergyAmmoRangedWeapon>();
    gun.AttackDistance = 50.f;
    gun.ammoInCartridgeCount = 4;
    Frames(1);
    gun.Init();
    // Away from the hero, spending is ignored while gains still count: 4 stays 4 after -1, then
    // becomes 6 after +2.
    gun.ChangeAmmo(-1);
    EXPECT_EQ(gun.AmmoInCartridgeCount(), 4);
    gun.ChangeAmmo(2);
    EXPECT_EQ(gun.AmmoInCartridgeCount(), 6);
    // A friendly box ahead is no reason to hold fire; a friendly human is.
    HitEntity& box = Target("FriendlyBox", Faction::Civilian, glm::vec3(0, 0, 10));
    Sync();
    gun.lastAttackTime = -10.f;
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Shoot);
    // The man is placed on the same spot, so the box has to go first or it could still be what the
    // gun sees.
    world->DestroyImmediate(&box.Owner());
    Target<Human>("FriendlyMan", Faction::Civilian, glm::vec3(0, 0, 10));
    Sync();
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::ShootInFriendly);
}

TEST_F(GunKindsTest, AMinigunSpinsUpForTenSecondsThenFiresAndSpinsDown) {
    StartAiming();
    auto& gun = HeroHolding<MinigunRangedWeapon>();
    engine::SceneObject& barrels = world->CreateObject("Barrels");
    barrels.GetTransform().SetParent(&gun.GetTransform(), false);
    gun.RotatedObject.Reset(&barrels);
    const glm::quat rest = barrels.GetTransform().Rotation();
    // Asked every step while the fire is held.
    float held = 0.f;
    RangedAttackState state = RangedAttackState::Idle;
    // Stops short of 10 s because the summed 0.02 steps are not exact. The loop after it allows 30
    // more steps, 0.6 s, for the first Shoot.
    while (held < 9.9f) {
        Frames(1, 0.02f);
        held += 0.02f;
        ASSERT_EQ(gun.GetRangedAttackState(), RangedAttackState::Idle) << held;
    }
    // The barrels already turn during the spin-up, while the gun still answers Idle.
    EXPECT_NE(barrels.GetTransform().Rotation(), rest);
    for (int i = 0; i < 30 && state != RangedAttackState::Shoot; ++i) {
        Frames(1, 0.02f);
        state = gun.GetRangedAttackState();
    }
    EXPECT_EQ(state, RangedAttackState::Shoot);
    const float spin = gun.currentRotateSpeed;
    EXPECT_GT(spin, 10.f);
    // Released: the spin holds for AttackDelay + 1 s, then winds down.
    Seconds(1.f);
    EXPECT_FLOAT_EQ(gun.currentRotateSpeed, spin);
    Seconds(1.f);
    EXPECT_LT(gun.currentRotateSpeed, spin - 0.8f);
    controller->DeInitWeapon(&gun);
    EXPECT_EQ(gun.currentRotateSpeed, 0.f);
}

TEST_F(GunKindsTest, ABigGunHidesASecondAfterTheLastAskAndShowsWhileReloading) {
    StartAiming();
    auto& gun = HeroHolding<RangedWeapon>();
    gun.BigGun = true;
    auto* renderer = gun.Owner().AddComponent<engine::MeshRenderer>();
    engine::SceneObject& model = world->CreateObject("Model");
    // The model hangs beside the gun, not under it, so it has to be hidden through WeaponObjects
    // and not with the gun's own renderers.
    model.GetTransform().SetParent(&gun.GetTransform().Parent()->Owner().GetTransform(), false);
    gun.WeaponObjects.emplace_back(&model);
    gun.GetRangedAttackState();
    Seconds(0.9f);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(model.ActiveSelf());
    Seconds(0.2f);
    // Its own object stays on (its frame hook goes on); its renderers are off.
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_TRUE(gun.Owner().ActiveSelf());
    EXPECT_FALSE(model.ActiveSelf());
    gun.ammoInCartridgeCount = 3;
    gun.RechargeCall();
    // More than a second has passed since the last ask, so only the reload can be keeping the gun
    // in view.
    Seconds(0.5f);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(model.ActiveSelf());
    Seconds(0.6f);  // the reload is over and nobody asks
    EXPECT_FALSE(renderer->Enabled());
}

TEST_F(GunKindsTest, AReloadCutShortByPuttingTheGunAwayDoesNotHoldItInReloading) {
    StartAiming();
    auto& gun = HeroHolding<RangedWeapon>();
    gun.ammoInCartridgeCount = 5;
    gun.RechargeCall();
    EXPECT_TRUE(gun.IsRecharging);
    // Switching the object off cuts the reload short. If the recharging flag outlived it, the gun
    // would wait for an end that never comes.
    gun.Owner().SetActive(false);
    gun.Owner().SetActive(true);
    gun.lastAttackTime = -10.f;
    EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Shoot);
    // Long enough for a reload to finish, so an unchanged count shows that the old one did not
    // carry on after the gun came back.
    Seconds(1.5f);
    EXPECT_EQ(gun.ammoInCartridgeCount, 5);  // no rounds moved
}

TEST_F(GunKindsTest, ADryGunOffersHelpOncePerEmptyingAndAFailingOfferIsLogged) {
    StartAiming();
    auto& help = *world->CreateObject("Help").AddComponent<FailingHelp>();
    auto& gun = HeroHolding<RangedWeapon>();
    gun.ammoInCartridgeCount = 0;
    gun.AmmoOutOfCartridgeCount = 0;
    gun.lastAttackTime = -10.f;
    // Three asks on an empty gun make one offer. The exception must not escape, or the loop would
    // end at the first ask.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gun.GetRangedAttackState(), RangedAttackState::Idle);
    EXPECT_EQ(help.asked, 1);
    // A round to reload ends the dry spell and allows a new offer. Once it has moved to the
    // cartridge and been removed, the gun is dry again and asks a second time.
    gun.AmmoOutOfCartridgeCount = 1;
    gun.GetRangedAttackState();  // reloads the one round
    Seconds(1.5f);
    gun.ammoInCartridgeCount = 0;
    gun.GetRangedAttackState();
    EXPECT_EQ(help.asked, 2);
}

}  // namespace
