// The traffic manager's once-a-second top-up on the demo city's full lane network: a tick that
// finds a place for one car in the active sectors (a walk from a random sector and point, the
// overlap test at the lane start), takes the car and its driver and seated driver from the pool
// with their callbacks, and the car's return, which gives every count back; beside the same
// overlap test and the same three pool issues and returns made directly.

#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/player/factions/FactionsManager.h"
#include "game/population/traffic/TrafficDriver.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/population/traffic/VehicleDriversWeight.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleController.h"

namespace {

// Reads the lane network from the content directory fixed at build time. A failed read gives an
// empty string rather than an error, so a missing map only shows up later, when a benchmark finds
// no place for a car and skips itself.
std::string LaneMap() {
    return engine::Files::ReadText(std::string(CITY_CONTENT_DIR) + "/Resources/Traffic/VehicleRoadMap.json").value_or("");
}

// The world both benchmarks run in: inactive templates for the car and its two drivers, a pool
// holding copies of them, and a manager wired to all three. The world owns every object and the
// raw pointers only refer into it, so they are good for as long as the City lives.
struct City {
    City() {
        engine::Log::SetQuiet(true);
        // A fixed seed makes the random choices start from the same point in each run, which keeps
        // timings comparable.
        engine::Random::SetSeed(102);
        engine::SceneObject& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        sectors = world.CreateObject("Sectors").AddComponent<game::SectorManager>();
        pool = world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        engine::SceneObject& controller = Inactive("Car Controller");
        controller.AddComponent<game::VehicleController>();
        engine::SceneObject& carTemplate = Inactive("Saloon");
        carTemplate.AddComponent<engine::Body>()->SetUseGravity(false);
        carTemplate.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.f, 1.5f, 4.5f));
        car = carTemplate.AddComponent<game::DrivableCar>();
        car->VehicleControllerPrefab.Reset(&controller);
        driver = Inactive("Traffic Driver").AddComponent<game::TrafficDriver>();
        dummy = Inactive("Seated Driver").AddComponent<game::DummyDriver>();
        manager = world.CreateObject("TrafficManager").AddComponent<game::TrafficManager>();
        manager->TrafficDriverPrefab.Reset(driver);
        manager->VehiclesPrefab.emplace_back(car);
        auto* drivers = world.CreateObject("Drivers").AddComponent<game::VehicleDriversWeight>();
        drivers->DefaultDriver.Reset(dummy);
        manager->VehicleDriversWeight.Reset(drivers);
        // Every layer bit is set, the same mask the version by hand passes to its overlap test.
        manager->CollisionDetectionLayes = ~0u;
        // With room for a single car, a tick can add one only after the previous car has gone back
        // to the pool.
        manager->MaxCountVehicles = 1;
        // The sector manager must exist by now, because its grid is handed over as the map is
        // parsed.
        manager->SetRoadPoints(game::RoadNetwork::FromText(LaneMap(), "VehicleRoadMap", sectors->Grid()), {});
        // Five copies of each template are asked for up front, while an iteration holds one of
        // each at most, so the timed loops reuse objects instead of creating them.
        for (engine::SceneObject* prefab : {&carTemplate, &driver->Owner(), &dummy->Owner()}) pool->InitPoolingPrefab(prefab, 5);
        // Runs only after the prefabs, limits and road points are set, and keeps the first frame's
        // work out of the timings.
        world.Frame(0.02f);
    }
    // Makes an object that is already switched off when the caller adds components to it, so it
    // serves as a template and not as a live part of the scene.
    engine::SceneObject& Inactive(const char* name) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        return o;
    }
    engine::World world;
    game::SectorManager* sectors = nullptr;
    game::PoolManager* pool = nullptr;
    game::TrafficManager* manager = nullptr;
    game::DrivableCar* car = nullptr;
    game::TrafficDriver* driver = nullptr;
    game::DummyDriver* dummy = nullptr;
};

// Calls the manager's slow update directly, so each iteration is one full top-up with no frames or
// waiting between.
void BM_TrafficTick(benchmark::State& state) {
    City city;
    int64_t spawned = 0;
    for (auto _ : state) {
        city.manager->SlowUpdate();
        // SkipWithError does not leave the loop by itself, hence the break; it also keeps back()
        // below from being called on an empty list.
        if (city.manager->spawnedVehicle.empty()) {
            state.SkipWithError("no place for a car");
            break;
        }
        ++spawned;
        // Only the car is handed back here; this frees the single slot that the next iteration's
        // tick needs.
        city.pool->ReturnToPool(&city.manager->spawnedVehicle.back().Get()->Owner());
    }
    // Averaged over the iterations, so 1 means every tick placed a car.
    state.counters["cars"] = benchmark::Counter(double(spawned), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TrafficTick)->Unit(benchmark::kMicrosecond);

// The same work by hand: a far lane point of an active sector, its lane start's overlap
// test, the three issues and returns.
void BM_TrafficTickByHand(benchmark::State& state) {
    City city;
    std::vector<int32_t> active;
    city.sectors->GetAllActiveSectorsNonAlloc(active);
    std::vector<game::RoadPoint*> far;
    const glm::vec3 camera = city.sectors->DynamicWorldCenter();
    // Collected before timing starts, so the loop pays only for the pick. A point needs a link,
    // because its best destination is dereferenced later, and at least one lane, because lane 1 is
    // asked for; it must also lie more than one sector size from the centre.
    for (int32_t s : active)
        if (const auto* points = city.manager->RoadPoints().InSector(s))
            for (game::RoadPoint* p : *points)
                if (!p->RoadLinks.empty() && p->LineCount > 0 && glm::distance(p->Point, camera) > city.sectors->DynamicSectorSize())
                    far.push_back(p);
    if (far.empty()) state.SkipWithError("no far lane point");
    // One slot is enough to tell whether anything occupies the place.
    std::array<engine::Collider*, 1> hits{};
    const glm::quat none(1.f, 0.f, 0.f, 0.f);
    for (auto _ : state) {
        if (far.empty()) break;
        game::RoadPoint& p = *far[size_t(engine::Random::Range(0, int32_t(far.size())))];
        glm::vec3 start, end;
        city.manager->CalcTargetPoint(p, *game::TrafficManager::BestDestinationPoint(p), 1, start, end);
        // The result is kept only so the call is not optimised away; the three issues follow
        // whether or not the sphere touched something.
        benchmark::DoNotOptimize(engine::Physics::OverlapSphereNonAlloc(start, 4.5f, hits, ~0u));
        engine::SceneObject* car = city.pool->GetFromPool(&city.car->Owner(), start, none);
        engine::SceneObject* driver = city.pool->GetFromPool(&city.driver->Owner(), start, none);
        engine::SceneObject* seated = city.pool->GetFromPool(&city.dummy->Owner(), start, none);
        driver->GetTransform().SetParent(&car->GetTransform(), true);
        seated->GetTransform().SetParent(&car->GetTransform(), true);
        // Goes back in the reverse order of issue, both drivers before the car they are parented
        // to.
        city.pool->ReturnToPool(seated);
        city.pool->ReturnToPool(driver);
        city.pool->ReturnToPool(car);
    }
}
BENCHMARK(BM_TrafficTickByHand)->Unit(benchmark::kMicrosecond);

}  // namespace

