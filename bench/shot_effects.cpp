// What guns cost a frame and a shot. 100 laser guns that are big guns (each with its laser
// line's fade check and its model's visibility check) under a weapon manager whose flash
// counts down, beside 100 components with an empty frame hook; and a shotgun's shot of 8
// pellets through the aiming service beside 8 bare physics rays.

#include <benchmark/benchmark.h>


#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/combat/sfx/LaserTracer.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/targeting/TargetManager.h"
#include "game/runtime/PoolManager.h"

#include "BareAimedShot.h"
#include "BenchPreferences.h"

namespace {

// Sizes both frame scenes and multiplies both item counts, so a gun and an idle component are
// compared one for one. Changing it scales both sides together.
constexpr int kGuns = 100;
// Sets the shotgun's pellet count and the length of the bare ray loop. The two sides stay
// comparable only while both read it from here.
constexpr int kPellets = 8;

// Has an empty frame hook: what a frame costs 100 components that do nothing.
struct Idler : engine::Component {
    // The body stays empty so that the time measured is the world's own cost of running a frame
    // over these components.
    void OnFrame() override {}
};

// 100 big laser guns that have each drawn a line, and a lit muzzle flash.
struct Armoury {
    // Declared ahead of the world, so it is built first and destroyed last. Whatever the
    // components do while the world is torn down still happens within its lifetime.
    BenchPreferences folder{"shot-effects-bench-"};
    engine::World world;
    game::WeaponManager* manager = nullptr;
    engine::Transform* muzzle = nullptr;

    Armoury() {
        world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        engine::SceneObject& m = world.CreateObject("WeaponManager");
        // The object stays inactive until FlashLight is assigned, so the manager first becomes
        // active with its light already in place.
        m.SetActive(false);
        engine::SceneObject& light = world.CreateObject("FlashLight");
        light.GetTransform().SetParent(&m.GetTransform(), false);
        manager = m.AddComponent<game::WeaponManager>();
        manager->FlashLight.Reset(light.AddComponent<engine::Light>());
        m.SetActive(true);
        engine::SceneObject& line = world.CreateObject("LaserLine");
        // This one inactive object serves as the laser prefab of all the tracers.
        line.SetActive(false);
        line.AddComponent<engine::LineRenderer>();
        for (int i = 0; i < kGuns; ++i) {
            engine::SceneObject& o = world.CreateObject("Laser");
            // Same order as for the manager: the gun goes active only after its muzzle and the
            // tracer's prefab are set.
            o.SetActive(false);
            engine::SceneObject& mz = world.CreateObject("Muzzle");
            mz.GetTransform().SetParent(&o.GetTransform(), false);
            auto* gun = o.AddComponent<game::RangedWeapon>();
            gun->BigGun = true;
            gun->Muzzle.Reset(&mz.GetTransform());
            auto* tracer = o.AddComponent<game::LaserTracer>();
            tracer->LaserPrefab.object.Reset(&line);
            o.SetActive(true);
            // No shot is traced here, so the result of one is written by hand: a hit 12 units
            // along +z. AfterAttackEvent then reacts to these two values as it would after a real
            // attack.
            gun->LastHitDirectionVector = glm::vec3(0, 0, 1);
            gun->LastHitPosition = glm::vec3(0, 0, 12);
            gun->AfterAttackEvent(gun);
            // Overwritten on every pass, so it ends as the muzzle of the last gun, the one the
            // flash is started from.
            muzzle = &mz.GetTransform();
        }
        // Runs the first frame during setup, which keeps any first-frame work out of the timed
        // loop.
        world.Frame(0.02f);
    }
};

void BM_BigLaserGunFrames(benchmark::State& state) {
    Armoury armoury;
    for (auto _ : state) {
        // A shot every frame keeps the flash's countdown running.
        armoury.manager->StartShootSFX(armoury.muzzle, game::ShotSFXType::Laser);
        // The same 0.02 step as the idle benchmark, so the two differ in what the components do
        // and in the flash started above.
        armoury.world.Frame(0.02f);
    }
    // Counts guns, not frames: 10 iterations report 1,000 items. The single flash start of each
    // iteration is spread over the 100 guns.
    state.SetItemsProcessed(state.iterations() * kGuns);
}
BENCHMARK(BM_BigLaserGunFrames)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameHooks(benchmark::State& state) {
    BenchPreferences folder{"shot-effects-bench-"};
    engine::World world;
    for (int i = 0; i < kGuns; ++i) world.CreateObject("Idler").AddComponent<Idler>();
    // Matches the untimed first frame that the armoury runs in its constructor.
    world.Frame(0.02f);
    for (auto _ : state) world.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * kGuns);
}
BENCHMARK(BM_EmptyFrameHooks)->Unit(benchmark::kMicrosecond);

// A street of boxes ahead of the camera and a shooter with a shotgun.
struct Street {
    BenchPreferences folder{"shotgun-bench-"};
    engine::World world;
    // A reference, so it must be bound in the initialiser list, and it has to stay declared after
    // the world because members are initialised in declaration order.
    engine::PhysicsWorld& physics;
    engine::Camera* camera = nullptr;
    game::TargetManager* aim = nullptr;
    game::HitEntity* shooter = nullptr;
    game::RangedWeapon* gun = nullptr;

    Street() : physics(engine::PhysicsWorld::Install(world)) {
        world.CreateObject("Factions").AddComponent<game::FactionsManager>();
        engine::SceneObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<engine::Camera>();
        for (int i = 0; i < 400; ++i) {
            engine::SceneObject& o = world.CreateObject("Box");
            // Lays out 20 columns by 20 rows: x runs from -30 to 27 in steps of 3 and z from 8 to
            // 84 in steps of 4. Box 0 sits at (-30, 0, 8) and box 399 at (27, 0, 84).
            o.GetTransform().SetPosition(glm::vec3(float(i % 20 - 10) * 3.f, 0.f, 8.f + float(i / 20) * 4.f));
            o.AddComponent<engine::BoxCollider>();
        }
        engine::SceneObject& s = world.CreateObject("Shooter");
        s.GetTransform().SetPosition(glm::vec3(0.5f, -1.f, 1.f));
        shooter = s.AddComponent<game::HitEntity>();
        engine::SceneObject& g = world.CreateObject("Shotgun");
        g.GetTransform().SetParent(&s.GetTransform(), false);
        // An offset from the shooter: with no rotation or scaling, (0.5, -1, 1) plus this puts the
        // gun at (0.8, 0.3, 1.3).
        g.GetTransform().SetLocalPosition(glm::vec3(0.3f, 1.3f, 0.3f));
        gun = g.AddComponent<game::RangedWeapon>();
        // The gun's own transform is its muzzle, which is why the bare benchmark can take the
        // gun's position as the start of its muzzle rays.
        gun->Muzzle.Reset(&g.GetTransform());
        gun->RangedWeaponType = game::RangedWeaponType::Shotgun;
        gun->ShotgunBulletsCount = kPellets;
        gun->ScatterAngle = 5.f;
        gun->IsFiniteAmmo = false;
        // Reaches well past the last row of boxes at z 84.
        gun->AttackDistance = 200.f;
        gun->AttackDelay = 0.f;
        // The middle of the screen in pixels, so a 1280 by 720 screen gives (640, 360, 0). The
        // crosshair and its rest position both start here.
        const glm::vec3 centre(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f, 0.f);
        engine::SceneObject& rest = world.CreateObject("CrosshairStart");
        rest.GetTransform().SetPosition(centre);
        engine::SceneObject& cross = world.CreateObject("Crosshair");
        cross.GetTransform().SetPosition(centre);
        aim = world.CreateObject("TargetManager").AddComponent<game::TargetManager>();
        aim->ShootingLayerMask = engine::Layers::kAll;
        aim->AimingLayerMask = engine::Layers::kAll;
        aim->CrosshairImage.Reset(cross.AddComponent<engine::Image>());
        aim->CrosshairStart.Reset(rest.AddComponent<engine::RectLayout>());
        world.Frame(0.02f);
        gun->AttackDelay = 0.f;  // every iteration may fire
        // About 1.07 billion rounds. Even at 8 rounds a shot that covers over 134 million shots,
        // so the magazine does not run dry during a measurement.
        gun->ammoInCartridgeCount = 1 << 30;
        // Brings the physics side up to date with the positions set above. The timed loops run no
        // world frame, so this has to happen before the first ray.
        physics.SyncTransforms();
    }
};

void BM_ShotgunShot(benchmark::State& state) {
    Street street;
    for (auto _ : state) {
        // No frame runs in this loop to move the game's time on, so the last attack is put back
        // into the past before each shot to keep the gun ready.
        street.gun->lastAttackTime = -10.f;
        street.gun->Attack(street.shooter);
        benchmark::DoNotOptimize(street.gun->LastHitPosition);
    }
    // Counts pellets, so a shot adds 8 items, the same as one pass of the bare loop.
    state.SetItemsProcessed(state.iterations() * kPellets);
}
BENCHMARK(BM_ShotgunShot)->Unit(benchmark::kMicrosecond);

// Each pellet's camera ray and muzzle ray with nothing around them.
void BM_BarePelletRays(benchmark::State& state) {
    Street street;
    // Muzzle and crosshair are read once before timing. Nothing moves in the loop, so they stay
    // valid and their look-up is left out of the cost.
    const glm::vec3 muzzle = street.gun->GetTransform().Position();
    const glm::vec3 centre = street.aim->CurrCrosshairPosition();
    for (auto _ : state) {
        for (int i = 0; i < kPellets; ++i) {
            // All eight rays get the same screen point and muzzle; the gun's scatter angle plays
            // no part here.
            benchmark::DoNotOptimize(BareAimedShot(*street.camera, centre, muzzle));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPellets);
}
BENCHMARK(BM_BarePelletRays)->Unit(benchmark::kMicrosecond);

}  // namespace
