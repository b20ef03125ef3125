// Police cars chasing the hero in the demo city: twenty of them from the pool with their
// chasing autopilots, ten on each of the streets 100 m north and south of him (the traffic's
// own spawning off), driven for 3 s so that they are on their way. Then one physics step's work of their autopilots (the twenty autopilot
// steps: the target, the agent's way, sensors, recovery, forces, wheels) beside one frame of
// their navigation agents' own work (the navigation system's frame, which plans and steers the
// same twenty agents). The counters show how many chase and how many agents there are.
// Run: ./build/bench_autopilot

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BenchPreferences.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"

namespace {

struct Chase {
    BenchPreferences preferences{"bench-autopilot"};
    std::unique_ptr<engine::World> world;
    std::vector<game::Autopilot*> pilots;

    bool Start() {
        engine::Log::SetQuiet(true);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::Random::SetSeed(7u);
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        if (!engine::SceneLibrary::Of(*world).LoadNow("Game")) return false;
        for (int i = 0; i < 150; ++i) world->Frame(0.02f);
        game::TrafficManager* traffic = game::TrafficManager::InstanceOrNull();
        game::PoolManager* pool = game::PoolManager::InstanceOrNull();
        engine::SceneObject* hero = world->FindWithTag("Player");
        if (!traffic || !pool || !hero || traffic->CopVehiclesPrefab.empty() || !traffic->AutopilotPrefab.Get()) return false;
        traffic->AllowSpawnTraffic(false);
        // Ten cars on each of the streets 100 m north and south of the hero's, facing along them.
        const glm::vec3 at = hero->GetTransform().Position();
        const float streetZ = std::round(at.z / 100.f) * 100.f;
        for (int k = 0; k < 20; ++k) {
            const float z = streetZ + (k < 10 ? -100.f : 100.f) + 1.75f;
            const float x = at.x - 135.f + 30.f * float(k % 10);
            game::DrivableVehicle* car = pool->GetFromPool<game::DrivableVehicle>(traffic->CopVehiclesPrefab[0].Get(), glm::vec3(x, 0.f, z),
                                                                                  engine::Quaternion::LookRotation(glm::vec3(1.f, 0.f, 0.f)));
            engine::Transform* seat = car ? car->VehiclePoints.TrafficDriverPosition.Get() : nullptr;
            if (!seat) return false;
            game::Autopilot* pilot = pool->GetFromPool<game::Autopilot>(traffic->AutopilotPrefab.Get(), seat->Position() + glm::vec3(0.f, 0.5f, 0.f),
                                                                       seat->Rotation());
            if (!pilot) return false;
            pilot->GetTransform().SetParent(&car->GetTransform(), true);
            pilot->InitChase(car->MainRigidbody());
            pilots.push_back(pilot);
        }
        // On their way: three seconds of the chase.
        for (int i = 0; i < 150; ++i) world->Frame(0.02f);
        return true;
    }
    int Chasing() const {
        int n = 0;
        for (const game::Autopilot* p : pilots) n += p->IsWorking() ? 1 : 0;
        return n;
    }
};

void BM_TwentyChasingAutopilotsStep(benchmark::State& state) {
    Chase chase;
    if (!chase.Start()) return state.SkipWithError("no police chase in the game scene");
    for (auto _ : state)
        for (game::Autopilot* pilot : chase.pilots) pilot->OnPhysicsStep();
    state.counters["autopilots"] = double(chase.pilots.size());
    state.counters["chasing"] = chase.Chasing();
}

void BM_TheirNavigationAgentsFrame(benchmark::State& state) {
    Chase chase;
    if (!chase.Start()) return state.SkipWithError("no police chase in the game scene");
    engine::NavigationSystem* nav = chase.world->GetSystem<engine::NavigationSystem>();
    if (!nav) return state.SkipWithError("no navigation");
    for (auto _ : state) nav->FrameUpdate(0.02f);
    state.counters["autopilots"] = double(chase.pilots.size());
    state.counters["chasing"] = chase.Chasing();
}

BENCHMARK(BM_TwentyChasingAutopilotsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TheirNavigationAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
