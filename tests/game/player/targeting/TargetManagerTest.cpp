/*
 * Drives the aiming object through single casts, shots from the camera and the automatic target
 * search, and reads back the cast result, the shot direction or the crosshair. Objects are placed
 * and synced before a cast, since the ray meets only what the physics knows. StartAiming comes
 * before the casts, but after any set-up that the start itself has to notice, such as a removed
 * crosshair or a target to be found at once.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/LogCapture.h"
#include "game/combat/WeaponWorld.h"
#include "game/runtime/BaseProfile.h"
#include "game/vehicles/damage/VehicleStatus.h"

using namespace game;

namespace {

class TargetManagerTest : public testing_support::WeaponWorld {
protected:
    // A civilian at the origin with its own box.
    HitEntity& Shooter() { return Target("Shooter", Faction::Civilian, glm::vec3(0.f)); }
};

TEST_F(TargetManagerTest, CastsSayWhatTheyHitAndWhetherItIsAnEnemy) {
    struct Case {
        const char* what;
        std::optional<Faction> target;  // none: nothing in the way
        TargetType type;
        bool entity;
    };
    // For a civilian shooter a neutral counts as an enemy just like a hostile; only the friend
    // gives Default, and he is still named as the entity hit.
    const Case cases[] = {
        {"a friend", Faction::Police, TargetType::Default, true},
        {"a hostile", Faction::Gang, TargetType::Enemy, true},
        {"a neutral", Faction::Military, TargetType::Enemy, true},
        {"nothing", std::nullopt, TargetType::None, false},
    };
    StartAiming();
    // A civilian out of the line of fire shoots.
    HitEntity& shooter = Target("Shooter", Faction::Civilian, glm::vec3(5, 0, 0));
    for (const Case& c : cases) {
        HitEntity* target = c.target ? &Target("Target", *c.target, glm::vec3(0, 0, 10)) : nullptr;
        Sync();
        const glm::vec3 from(0, 0, 1), dir(0, 0, 1);
        const CastResult& r = aim->CastWithRay(&shooter, engine::Ray(from, dir), 50.f);
        EXPECT_EQ(r.TargetType, c.target ? c.type : TargetType::None) << c.what;
        EXPECT_EQ(r.HitEntity.Get(), c.entity ? target : nullptr) << c.what;
        if (!c.target) {
            // A miss still yields a usable end point: the ray's end at full range, here z = 1 + 50
            // = 51.
            EXPECT_EQ(r.HitPosition, from + dir * 50.f) << c.what;
            EXPECT_FLOAT_EQ(r.RayLength, 50.f) << c.what;
        } else {
            // The target's box is centred at z = 10 and met at 9.5; from the start at z = 1 that
            // makes a length of 8.5.
            EXPECT_NEAR(r.HitPosition.z, 9.5f, 1e-3f) << c.what;
            EXPECT_NEAR(r.RayLength, 8.5f, 1e-3f) << c.what;
        }
        // Removed at once, because the next case uses the same spot and the last one needs it
        // empty.
        if (target) world->DestroyImmediate(&target->Owner());
    }
}

TEST_F(TargetManagerTest, AShotThroughTheShootersOwnColliderNamesNoEntity) {
    StartAiming();
    HitEntity& shooter = Shooter();
    Target("Behind", Faction::Gang, glm::vec3(0, 0, 10));
    Sync();
    // The ray starts behind the shooter, so his box at the origin is met before the gang member at
    // z = 10. The cast ends there: it reports the object, but neither an entity nor an enemy.
    const CastResult& r = aim->CastWithRay(&shooter, engine::Ray(glm::vec3(0, 0, -3), glm::vec3(0, 0, 1)), 50.f);
    EXPECT_EQ(r.TargetType, TargetType::Default);
    EXPECT_EQ(r.HitEntity.Get(), nullptr);
    EXPECT_EQ(r.TargetObject.Get(), &shooter.Owner());
}

TEST_F(TargetManagerTest, AShotIntoACarFindsTheDriverWithinFourUnits) {
    StartAiming();
    struct Case {
        float behind;
        bool driverHit;
    };
    // The distance counts from the point where the car is hit. With 3 the driver's face is at 12.9
    // and he takes the hit; with 4.1 it is at 14, out of reach, and the car itself is reported at
    // 9.9.
    for (const Case c : {Case{3.f, true}, Case{4.1f, false}}) {
        // The car's near face at z = 9.9, the driver's at 9.9 + behind.
        VehicleStatus& car = Target<VehicleStatus>("Car", Faction::NoneFaction, glm::vec3(0, 0, 10), glm::vec3(2, 2, 0.2f));
        car.Owner().SetLayer(engine::Layers::NameToLayer("Vehicle"));
        HitEntity& driver = Target("Driver", Faction::Civilian, glm::vec3(0, 0, 9.9f + c.behind + 0.1f), glm::vec3(1, 1, 0.2f));
        Sync();
        const CastResult& r = aim->CastWithRay(nullptr, engine::Ray(glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 50.f);
        EXPECT_EQ(r.TargetType, TargetType::Enemy) << c.behind;
        EXPECT_EQ(r.HitEntity.Get(), c.driverHit ? static_cast<HitEntity*>(&driver) : &car) << c.behind;
        EXPECT_NEAR(r.HitPosition.z, c.driverHit ? 9.9f + c.behind : 9.9f, 1e-3f) << c.behind;
        world->DestroyImmediate(&car.Owner());
        world->DestroyImmediate(&driver.Owner());
    }
}

TEST_F(TargetManagerTest, ACrosshairShotBehindTheMuzzleFliesAlongTheCamera) {
    StartAiming();
    HitEntity& shooter = Shooter();
    RangedWeapon& gun = Gun(&shooter.Owner());
    // The muzzle at (3, 0, 10) points along +x; the aim point lies far along +z, to its left.
    gun.Muzzle.Reset(gun.GetTransform().FindChild("Muzzle"));
    gun.GetTransform().SetPosition(glm::vec3(3, 0, 10));
    gun.GetTransform().SetForward(glm::vec3(1, 0, 0));
    // The aim point is at x = 0 and the muzzle at x = 3 facing +x, so the way to it runs against
    // the muzzle. Normally the shot then takes the camera's direction (0, 0, 1); with the muzzle
    // direction ignored it heads from the muzzle to the aim point, so x is negative.
    for (bool ignore : {false, true}) {
        gun.IgnoreMuzzleDirection = ignore;
        // Cleared in each round, so the direction checked comes from this call.
        glm::vec3 dir(0.f);
        aim->ShootFromCamera(&shooter, glm::vec3(0.f), dir, 50.f, &gun, false);
        if (ignore) {
            EXPECT_LT(dir.x, 0.f);
        } else {
            EXPECT_NEAR(dir.x, 0.f, 1e-5f);
            EXPECT_NEAR(dir.z, 1.f, 1e-5f);
        }
    }
}

TEST_F(TargetManagerTest, ACrosshairShotWithoutAGunIsNotMade) {
    StartAiming();
    engine::LogCapture log;
    glm::vec3 dir(7.f);
    const CastResult& r = aim->ShootFromCamera(nullptr, glm::vec3(0.f), dir, 50.f, nullptr, false);
    EXPECT_EQ(r.TargetType, TargetType::None);
    EXPECT_EQ(r.HitEntity.Get(), nullptr);
    EXPECT_TRUE(log.Contains("without a gun"));
}

TEST_F(TargetManagerTest, TheAutoAimSwitchIsStoredAndOnByDefault) {
    StartAiming();
    EXPECT_TRUE(aim->UseAutoAim);
    aim->ChangeAutoAim();
    EXPECT_FALSE(aim->UseAutoAim);
    // The fallback passed is true, so reading false proves that the switch was written to the
    // profile.
    EXPECT_FALSE(BaseProfile::ResolveValue<bool>("AutoAim", true));
    // The next scene's aiming starts with the stored value.
    aim->UseAutoAim = true;
    // The member was just set to true by hand; only the stored value can turn it off again.
    aim->LoadAutoAim();
    EXPECT_FALSE(aim->UseAutoAim);
}

TEST_F(TargetManagerTest, WithoutACrosshairThereIsNoAutoAim) {
    // Must go before StartAiming, which looks for the image, logs its absence and turns auto-aim
    // off.
    aim->CrosshairImage.Reset();
    engine::LogCapture log;
    StartAiming();
    EXPECT_TRUE(log.Contains("Crosshair Image is not set!"));
    EXPECT_FALSE(aim->UseAutoAim);
}

TEST_F(TargetManagerTest, AnAutoAimTargetThatDiesIsDroppedAtTheNextSearch) {
    HitEntity& target = Target("Target", Faction::Gang, glm::vec3(0, 0, 10));
    Sync();
    StartAiming();
    // No frame has run yet: the first search happens within StartAiming, which is why the target
    // is placed and synced before it.
    ASSERT_EQ(aim->AutoAimTarget.Get(), &target.GetTransform());
    // On a target the crosshair turns red; hidden, it is switched off.
    Frames(1);
    // Green tells the two colours apart: 0 on a target, 1 without one.
    EXPECT_EQ(crosshair->GetColor().g, 0.f);
    aim->HideCrosshair = true;
    Frames(1);
    EXPECT_FALSE(crosshair->Enabled());
    aim->HideCrosshair = false;
    target.Die();
    // Half a second gives the next search time to run; the target is not expected to be dropped at
    // the moment of death.
    Seconds(0.5f);
    EXPECT_EQ(aim->AutoAimTarget.Get(), nullptr);
    EXPECT_TRUE(crosshair->Enabled());
    EXPECT_EQ(crosshair->GetColor().g, 1.f);
}

}  // namespace
