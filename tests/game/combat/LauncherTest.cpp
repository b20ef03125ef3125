/*
 * Fires a projectile launcher in a small world and checks what leaves the muzzle, or what happens
 * in its place. The fixture prepares an explosion template, builds projectile templates that refer
 * to it, and puts a loaded launcher into the hero's hands. Tests then shoot through Attack or
 * HomingAttack and read the result from the projectiles the pool has issued, the hits a target
 * noted and the ammunition left. The template's damage (20) and the launcher's (30) differ on
 * purpose, so that a hit shows which of them was used.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/combat/WeaponWorld.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/explosions/ExplosionSFX.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/projectiles/HomingProjectile.h"

using namespace game;

namespace {

// Notes the hits it takes.
class Noting : public HitEntity {
public:
    struct Hit {
        DamageType type;
        HitEntity* owner;
        float damage;
        glm::vec3 at;
    };
    std::vector<Hit> hits;
    // Does not pass the hit on to HitEntity, so a direct hit has no other effect on the target
    // before the explosion's hit arrives and is noted in its turn.
    void OnHit(DamageType type, HitEntity* owner, float damage, const glm::vec3& at, const glm::vec3&,
               float) override {
        hits.push_back({type, owner, damage, at});
    }
};

// The hero at z = 3 facing +z holds a launcher 1 above his feet, level with the camera, which
// stands at (0, 1, 0) looking along +z.
class LauncherTest : public testing_support::WeaponWorld {
protected:
    void SetUp() override {
        // Has to come first: the camera and the world used below belong to the base fixture.
        WeaponWorld::SetUp();
        camera->GetTransform().SetPosition(glm::vec3(0, 1, 0));
        world->CreateObject("ExplosionSFX").AddComponent<ExplosionSFX>();
        blast = &world->CreateObject("Blast");
        // Inactive before the Explosion is added, so the object serves as a template only and does
        // not go off in the world itself. Shell does the same with its projectiles.
        blast->SetActive(false);
        // All bits are set, so no target escapes the blast because of its layer.
        blast->AddComponent<Explosion>()->AffectedLayerMask = ~0u;
        world->ConvertToTemplate(*blast);
    }
    // A projectile template of kind T: direct hit 20, explosion 100 over 3 with force 50.
    template <class T>
    engine::SceneObject& Shell(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        o.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        // Without gravity the velocity read from the body is the launch velocity alone.
        o.AddComponent<engine::Body>()->SetUseGravity(false);
        auto* p = o.AddComponent<T>();
        p->ExplosionPrefab.object.Reset(blast);
        p->ExplosionRange = 3.f;
        p->ExplosionDamage = 100.f;
        p->ExplosionForce = 50.f;
        p->ProjectileDamage = 20.f;
        world->ConvertToTemplate(o);
        return o;
    }
    // The hero's launcher of the template, `offset` from his feet (muzzle forward).
    RangeWeaponProjectile& HeroLauncher(engine::SceneObject& shell, glm::vec3 offset = glm::vec3(0, 1, 0)) {
        // The hero stands at z = 3 and the muzzle has no offset of its own, so with the default
        // `offset` it lies at (0, 1, 3), on the camera's line of sight.
        hero = &Hero(glm::vec3(0, 0, 3));
        WeaponController& controller = Controller(*hero);
        controller.Initialization();
        engine::SceneObject& o = world->CreateObject("Launcher");
        o.GetTransform().SetParent(&hero->Owner().GetTransform(), false);
        o.GetTransform().SetLocalPosition(offset);
        engine::SceneObject& muzzle = world->CreateObject("Muzzle");
        muzzle.GetTransform().SetParent(&o.GetTransform(), false);
        auto& launcher = *o.AddComponent<RangeWeaponProjectile>();
        launcher.Projectile.object.Reset(&shell);
        launcher.AttackDistance = 100.f;
        launcher.Damage = 30.f;
        launcher.AmmoCartridgeCapacity = 4;
        launcher.ammoInCartridgeCount = 4;
        launcher.AmmoOutOfCartridgeCount = 10;
        // The weapon must be in the controller's list before InitWeapon can select it by index; as
        // the test's first one it is expected at 0. Aiming starts only after that and one frame.
        controller.AddWeaponInList(&launcher);
        controller.InitWeapon(0);
        Frames(1);
        StartAiming();
        Ready(launcher);
        return launcher;
    }
    // Past the cooldown.
    void Ready(RangeWeaponProjectile& launcher) { launcher.lastAttackTime = -10.f; }
    // Every projectile of kind T out of the pool.
    template <class T>
    std::vector<T*> InFlight() const {
        std::vector<T*> issued(8, nullptr);
        // The pool fills the buffer and returns how many it wrote, and the resize cuts off the
        // unused nulls. There is room for 8, so this suits tests with a few projectiles; the one
        // that fires 100 counts ammunition instead.
        issued.resize(size_t(pool->GetItemInUse<T>(std::span<T*>(issued))));
        return issued;
    }

    engine::SceneObject* blast = nullptr;
    Human* hero = nullptr;
};

TEST_F(LauncherTest, AShotAtAWallCloserThanAUnitExplodesThereWithoutAProjectile) {
    RangeWeaponProjectile& launcher = HeroLauncher(Shell<BallisticProjectile>("Rocket"));
    // The wall's face half a unit in front of the muzzle.
    auto& wall = Target<Noting>("Wall", Faction::Gang, glm::vec3(0, 1, 4), glm::vec3(4, 4, 1));
    Sync();
    launcher.Attack(hero);

    EXPECT_TRUE(InFlight<BallisticProjectile>().empty());
    ASSERT_EQ(wall.hits.size(), 2u);
    // The template's direct hit at the aim point, then its explosion there at full strength.
    EXPECT_EQ(wall.hits[0].type, DamageType::Explosion);
    EXPECT_EQ(wall.hits[0].owner, hero);
    // The 20 of the template, not the launcher's 30: no copy is issued here, so there is none to
    // receive the gun's damage.
    EXPECT_FLOAT_EQ(wall.hits[0].damage, 20.f);
    EXPECT_NEAR(glm::distance(wall.hits[0].at, glm::vec3(0, 1, 3.5f)), 0.f, 0.05f);
    EXPECT_NEAR(wall.hits[1].damage, 100.f, 1e-3f);
    // The shot still costs a round, 4 down to 3, although no projectile was made.
    EXPECT_EQ(launcher.ammoInCartridgeCount, 3);
}

TEST_F(LauncherTest, ARocketLeavesTheMuzzleTowardsTheAimPointWithTheGunsDamage) {
    RangeWeaponProjectile& launcher = HeroLauncher(Shell<BallisticProjectile>("Rocket"));
    launcher.CurveRate = 0.1f;
    // The near face is at z = 22.5, far more than a unit from the muzzle, so a real rocket is
    // launched. Camera, muzzle and target share x = 0 and y = 1, so the aim is straight along +z
    // and any upward speed comes from CurveRate.
    Target<Noting>("Far", Faction::Gang, glm::vec3(0, 1, 23), glm::vec3(8, 8, 1));
    Sync();
    launcher.Attack(hero);

    const auto rockets = InFlight<BallisticProjectile>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->GetTransform().Position(), launcher.Muzzle->Position());
    // 50 x (forward + 0.1 x up).
    const glm::vec3 v = rockets[0]->GetComponent<engine::Body>()->Velocity();
    EXPECT_NEAR(glm::distance(v, glm::vec3(0, 5, 50)), 0.f, 1e-3f);
    // The issued copy carries the launcher's 30 in place of the template's 20.
    EXPECT_FLOAT_EQ(rockets[0]->ProjectileDamage, 30.f);
    EXPECT_EQ(rockets[0]->currentOwner.Get(), hero);
}

TEST_F(LauncherTest, AnAimPointBehindTheMuzzleLaunchesAlongTheShotItself) {
    // The launcher 2 to the hero's right, turned round: the crosshair's point lies behind it.
    RangeWeaponProjectile& launcher = HeroLauncher(Shell<BallisticProjectile>("Rocket"), glm::vec3(2, 1, 0));
    // The muzzle is at (2, 1, 3) and now faces -z, while the crosshair's point lies in the +z
    // direction.
    launcher.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
    Sync();
    launcher.Attack(hero);

    const auto rockets = InFlight<BallisticProjectile>();
    ASSERT_EQ(rockets.size(), 1u);
    // Along the camera's line, not from the muzzle across to the aim point.
    const glm::vec3 v = rockets[0]->GetComponent<engine::Body>()->Velocity();
    // A launch from x = 2 across to a point at x = 0 would show a negative x here; zero means the
    // camera's direction was used.
    EXPECT_NEAR(glm::distance(v, glm::vec3(0, 0, 50)), 0.f, 1e-3f);
}

TEST_F(LauncherTest, ALaunchAlongADirectionCarriesTheVelocityOfItsVehicle) {
    RangeWeaponProjectile& launcher = HeroLauncher(Shell<BallisticProjectile>("Rocket"));
    engine::SceneObject& car = world->CreateObject("Car");
    auto* body = car.AddComponent<engine::Body>();
    body->SetUseGravity(false);
    body->SetVelocity(glm::vec3(3, 0, 0));
    launcher.BaseRigidbody.Reset(body);
    // The direction has length 2 but must be normalized: the forward speed stays 50, not 100, and
    // the car's (3, 0, 0) is added to give (3, 0, 50).
    launcher.Attack(hero, glm::vec3(0, 0, 2));

    const auto rockets = InFlight<BallisticProjectile>();
    ASSERT_EQ(rockets.size(), 1u);
    const glm::vec3 v = rockets[0]->GetComponent<engine::Body>()->Velocity();
    EXPECT_NEAR(glm::distance(v, glm::vec3(3, 0, 50)), 0.f, 1e-3f);
}

TEST_F(LauncherTest, HomingShotsChaseAnEntityOrFlyToAPointButNeverAtTheShooter) {
    RangeWeaponProjectile& launcher = HeroLauncher(Shell<HomingProjectile>("Missile"));
    // The shooter is also the target here, and no missile may be issued at all.
    launcher.HomingAttack(hero, hero);
    EXPECT_TRUE(InFlight<HomingProjectile>().empty());

    HitEntity& enemy = Target("Enemy", Faction::Gang, glm::vec3(0, 0, 30));
    Ready(launcher);
    launcher.HomingAttack(hero, &enemy);
    auto missiles = InFlight<HomingProjectile>();
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_EQ(missiles[0]->currentTarget.Get(), &enemy);
    EXPECT_TRUE(missiles[0]->homingToFirstPos);

    Ready(launcher);
    launcher.HomingAttack(hero, glm::vec3(5, 0, 20));
    missiles = InFlight<HomingProjectile>();
    ASSERT_EQ(missiles.size(), 2u);
    // The order in which the pool lists the two missiles is not relied upon; the one that flies to
    // a point is recognised by havePosition.
    const HomingProjectile* toPoint = missiles[0]->havePosition ? missiles[0] : missiles[1];
    EXPECT_EQ(toPoint->endPosition, glm::vec3(5, 0, 20));
    EXPECT_FLOAT_EQ(toPoint->ProjectileDamage, 30.f);
}

TEST_F(LauncherTest, AHomingShotFromALauncherOfRocketsIsRefusedAndLogged) {
    RangeWeaponProjectile& launcher = HeroLauncher(Shell<BallisticProjectile>("Rocket"));
    engine::LogCapture log;
    // The launcher's template is a rocket without a HomingProjectile, so the request must end
    // before a copy is taken from the pool.
    launcher.HomingAttack(hero, glm::vec3(5, 0, 20));
    EXPECT_TRUE(log.Contains("has no HomingProjectile, no homing shot is made"));
    EXPECT_TRUE(InFlight<BallisticProjectile>().empty());
}

// A rocket that touches nothing goes back to the pool after its life time; with every copy the
// pool may issue in flight, a shot makes no projectile and spends no ammunition.
TEST_F(LauncherTest, RocketsThatHitNothingComeBackAndAShotThePoolCannotServeCostsNothing) {
    engine::SceneObject& rocket = Shell<BallisticProjectile>("Rocket");
    // Set on the template before the first shot, so that the issued copies carry it.
    rocket.GetComponent<BallisticProjectile>()->LifeTime = 2.f;
    RangeWeaponProjectile& launcher = HeroLauncher(rocket);
    launcher.Attack(hero, glm::vec3(0, 1, 0));  // up into the empty sky
    ASSERT_EQ(InFlight<BallisticProjectile>().size(), 1u);
    // 95 frames of 0.02 s make 1.9 s, short of the life time of 2 s; ten more make 2.1 s. The
    // margin on both sides keeps the check off the exact limit.
    Frames(95, 0.02f);
    EXPECT_EQ(InFlight<BallisticProjectile>().size(), 1u);
    Frames(10, 0.02f);
    EXPECT_TRUE(InFlight<BallisticProjectile>().empty());

    launcher.AmmoCartridgeCapacity = 1000;
    // Far more rounds than the pool can serve, so the loop cannot end for lack of ammunition.
    launcher.ammoInCartridgeCount = 1000;
    int fired = 0;
    // No frame passes inside the loop, so no rocket's life time runs out and every one stays in
    // flight. The bound of 200 only stops the loop if the pool never refuses.
    for (; fired < 200; ++fired) {
        const int32_t before = launcher.ammoInCartridgeCount;
        Ready(launcher);
        launcher.Attack(hero, glm::vec3(0, 1, 0));
        // An unchanged count means the shot made nothing. This happens on the attempt after the
        // hundredth rocket, leaving `fired` at 100 and 1000 - 100 = 900 rounds.
        if (launcher.ammoInCartridgeCount == before) break;
    }
    EXPECT_EQ(fired, 100) << "the pool's maximum";
    EXPECT_EQ(launcher.ammoInCartridgeCount, 900);
}

}  // namespace
