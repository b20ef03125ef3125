// The hero's aimed shot and the auto-aim search in a street of 400 boxes (some of them
// people): the aiming service's crosshair shot (the camera ray for the aim point, then the
// shot from the muzzle with the enemy check) beside the two bare physics rays it is made of,
// and one auto-aim search beside its bare camera ray.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/targeting/TargetManager.h"

#include "BareAimedShot.h"

namespace {

constexpr int kBoxes = 400;

// A street of boxes ahead of the camera, every fourth a damageable person; a shooter with a
// pistol and the aiming service with its crosshair at the screen centre.
struct Street {
    engine::World world;
    engine::PhysicsWorld& physics;
    engine::Camera* camera = nullptr;
    game::TargetManager* aim = nullptr;
    game::HitEntity* shooter = nullptr;
    game::RangedWeapon* gun = nullptr;
    std::filesystem::path folder;

    Street() : physics(engine::PhysicsWorld::Install(world)) {
        engine::Log::SetQuiet(true);
        folder = std::filesystem::temp_directory_path() / ("aiming-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Preferences().Open((folder / "preferences.db").string());
        world.CreateObject("Factions").AddComponent<game::FactionsManager>();
        const int character = engine::Layers::NameToLayer("Character");
        engine::SceneObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<engine::Camera>();
        for (int i = 0; i < kBoxes; ++i) {
            engine::SceneObject& o = world.CreateObject("Box");
            o.GetTransform().SetPosition(glm::vec3(float(i % 20 - 10) * 3.f, 0.f, 8.f + float(i / 20) * 4.f));
            o.AddComponent<engine::BoxCollider>();
            if (i % 4 == 0) {
                o.SetLayer(character);
                auto* person = o.AddComponent<game::HitEntity>();
                person->Faction = game::Faction::Gang;
            }
        }
        engine::SceneObject& s = world.CreateObject("Shooter");
        s.GetTransform().SetPosition(glm::vec3(0.5f, -1.f, 1.f));
        shooter = s.AddComponent<game::HitEntity>();
        shooter->Faction = game::Faction::Civilian;
        engine::SceneObject& g = world.CreateObject("Pistol");
        g.GetTransform().SetParent(&s.GetTransform(), false);
        g.GetTransform().SetLocalPosition(glm::vec3(0.3f, 1.3f, 0.3f));
        gun = g.AddComponent<game::RangedWeapon>();
        gun->Muzzle.Reset(&g.GetTransform());
        gun->AttackDistance = 200.f;
        const glm::vec3 centre(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f, 0.f);
        engine::SceneObject& rest = world.CreateObject("CrosshairStart");
        rest.GetTransform().SetPosition(centre);
        engine::SceneObject& cross = world.CreateObject("Crosshair");
        cross.GetTransform().SetPosition(centre);
        aim = world.CreateObject("TargetManager").AddComponent<game::TargetManager>();
        aim->ShootingLayerMask = engine::Layers::kAll;
        aim->AimingLayerMask = 1u << uint32_t(character);
        aim->CrosshairImage.Reset(cross.AddComponent<engine::Image>());
        aim->CrosshairStart.Reset(rest.AddComponent<engine::RectLayout>());
        world.Frame(0.02f);
        physics.SyncTransforms();
    }
    ~Street() {
        engine::Preferences().Close();
        std::filesystem::remove_all(folder);
    }
};

void BM_AimedShot(benchmark::State& state) {
    Street street;
    glm::vec3 direction(0.f);
    for (auto _ : state) {
        const game::CastResult& r =
            street.aim->ShootFromCamera(street.shooter, glm::vec3(0.f), direction, 200.f, street.gun, false);
        benchmark::DoNotOptimize(r.HitEntity.Get());
    }
}
BENCHMARK(BM_AimedShot);

// The same two rays with nothing around them: the camera ray for the aim point, then the shot.
void BM_BareAimedShotRays(benchmark::State& state) {
    Street street;
    const glm::vec3 muzzle = street.gun->GetTransform().Position();
    const glm::vec3 centre = street.aim->CurrCrosshairPosition();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareAimedShot(*street.camera, centre, muzzle));
    }
}
BENCHMARK(BM_BareAimedShotRays);

void BM_AutoAimSearch(benchmark::State& state) {
    Street street;
    for (auto _ : state) {
        street.aim->AutoAimSearch();
        benchmark::DoNotOptimize(street.aim->AutoAimTarget.Get());
    }
}
BENCHMARK(BM_AutoAimSearch);

void BM_BareAutoAimRay(benchmark::State& state) {
    Street street;
    const uint32_t mask = street.aim->AimingLayerMask;
    for (auto _ : state) {
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(street.aim->GetCameraScreenPointToRay(), &hit, 1000.f, mask));
        benchmark::DoNotOptimize(hit.collider);
    }
}
BENCHMARK(BM_BareAutoAimRay);

}  // namespace
