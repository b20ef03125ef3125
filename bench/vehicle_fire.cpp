// Fifty damaged cars burning at once, a frame of game time each run: their health losing ten
// a second, the smoke level looked at after every hit and the fire's routine, beside the same
// fifty objects whose routine wakes every second and does nothing.

#include <benchmark/benchmark.h>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

namespace {

constexpr int kCars = 50;
constexpr float kFrame = 1.f / 60.f;

// A routine that wakes as the fire does and does nothing.
class Idle : public engine::Component {
public:
    void OnStart() override { StartRoutine(Wake()); }
    engine::Routine Wake() {
        while (true) co_await engine::WaitSeconds{game::VehicleStatus::FirePeriod};
    }
};

struct Street {
    engine::World world;
    explicit Street(bool burning) {
        engine::Log::SetQuiet(true);
        world.CreateObject("PoolManager").AddComponent<game::PoolManager>();
        engine::SceneObject& smoke = world.CreateObject("Smoke");
        smoke.SetActive(false);
        for (int i = 0; i < kCars; ++i) {
            engine::SceneObject& car = world.CreateObject("Car");
            engine::SceneObject& health = world.CreateObject("Health");
            health.GetTransform().SetParent(&car.GetTransform(), false);
            if (!burning) {
                health.AddComponent<Idle>();
                continue;
            }
            auto* status = health.AddComponent<game::VehicleStatus>();
            car.AddComponent<game::DrivableVehicle>();
            engine::SceneObject& point = world.CreateObject("Smoke Point");
            point.GetTransform().SetParent(&health.GetTransform(), false);
            status->SmokePoint.Reset(&point);
            for (auto level : {game::VehicleStatus::SmokeState::Low, game::VehicleStatus::SmokeState::Medium,
                               game::VehicleStatus::SmokeState::Critical})
                status->CarSmokes.push_back({level, engine::TemplateRef{engine::Ref<engine::SceneObject>(&smoke)}});
            // Health enough never to burn down within the run, at the share that burns.
            status->Health.Setup(1e6f, 1e8f);
        }
        world.Frame(kFrame);
        if (burning)
            for (auto* status : world.FindObjectsOfType<game::VehicleStatus>()) status->IgniteCar();
    }
};

void BM_FiftyBurningCars(benchmark::State& state) {
    Street street(true);
    for (auto _ : state) street.world.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kCars);
    // What one car lost over the run: ten at once and ten a second.
    const auto statuses = street.world.FindObjectsOfType<game::VehicleStatus>();
    state.counters["health_lost_per_car"] = statuses.empty() ? 0.0 : 1e6 - double(statuses.front()->Health.Current);
}
BENCHMARK(BM_FiftyBurningCars);

void BM_FiftyIdleRoutines(benchmark::State& state) {
    Street street(false);
    for (auto _ : state) street.world.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kCars);
}
BENCHMARK(BM_FiftyIdleRoutines);

}  // namespace

