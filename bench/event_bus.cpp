// What the game-event bus costs: 1,000 kills a frame reported through the bus to the current
// steps of 20 running missions and to 50 active achievements, beside the same handler calls
// made directly over the same listeners; and the same with missions of the city's own steps.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/missions/Achievement.h"
#include "game/missions/BaseTask.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/missions/QwestFile.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/car/DrivableCar.h"

namespace {

constexpr int kEvents = 1000;
constexpr int kMissions = 20;
constexpr int kAchievements = 50;

struct CountingTask : game::BaseTask {
    int64_t kills = 0;
    void NpcKilledEvent(const glm::vec3&, game::Faction, game::HitEntity*, game::HitEntity*) override { ++kills; }
};

struct CountingAchievement : game::Achievement {
    int64_t kills = 0;
    void NpcKilledEvent(const glm::vec3&, game::Faction, game::HitEntity*, game::HitEntity*) override { ++kills; }
};

struct Listeners {
    engine::World world;
    game::GameEventManager* manager = nullptr;
    std::vector<std::unique_ptr<game::Qwest>> missions;
    std::vector<CountingAchievement*> achievements;

    Listeners() {
        manager = world.CreateObject("Events").AddComponent<game::GameEventManager>();
        engine::SceneObject& car = world.CreateObject("Car");
        auto* driven = car.AddComponent<game::DrivableCar>();
        driven->controller.Reset(car.AddComponent<game::VehicleController>());
        world.CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>()->LastDrivableVehicle.Reset(driven);
        for (int i = 0; i < kMissions; ++i) {
            std::vector<std::unique_ptr<game::BaseTask>> tasks;
            tasks.push_back(std::make_unique<CountingTask>());
            missions.push_back(std::make_unique<game::Qwest>(std::move(tasks)));
            manager->ActiveQwests.push_back(missions.back().get());
        }
        for (int i = 0; i < kAchievements; ++i) {
            auto* a = world.CreateObject("Achievement").AddComponent<CountingAchievement>();
            achievements.push_back(a);
            manager->activeAchievements.emplace_back(a);
        }
    }
};

void BM_KillsThroughTheBus(benchmark::State& state) {
    Listeners listeners;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            game::GameEventManager::Instance().Event->NpcKilledEvent({0, 0, 0}, game::Faction::Gang, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(listeners.achievements.front()->kills);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_KillsThroughTheBus)->Unit(benchmark::kMicrosecond);

void BM_KillsCalledDirectly(benchmark::State& state) {
    Listeners listeners;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            for (auto& mission : listeners.missions)
                mission->currentTask->NpcKilledEvent({0, 0, 0}, game::Faction::Gang, nullptr, nullptr);
            for (CountingAchievement* a : listeners.achievements)
                a->NpcKilledEvent({0, 0, 0}, game::Faction::Gang, nullptr, nullptr);
        }
    }
    benchmark::DoNotOptimize(listeners.achievements.front()->kills);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_KillsCalledDirectly)->Unit(benchmark::kMicrosecond);

// The same, with the city's own kinds of missions: 20 running missions whose current steps are
// real mission steps of every kind that waits for events (a mark to reach, a car to take, a
// count of kills, items to collect, a combo, a purchase; a loop counter passed on the way in),
// hearing 1,000 events a frame (kills, marks reached and items taken that are not theirs, cars
// left, purchases of nothing they want), beside the same handler calls made directly on the
// same steps. The hero sits at the wheel of a car, so that the steps at the wheel (a point to
// drive to, a car to leave) stay current; a teleport moves on as it starts and is left out.
struct RealMissions {
    engine::World world;
    game::GameEventManager* manager = nullptr;
    std::vector<CountingAchievement*> achievements;

    RealMissions() {
        // No pool here: each mission's missing start trigger is logged.
        engine::Log::SetQuiet(true);
        manager = world.CreateObject("Events").AddComponent<game::GameEventManager>();
        engine::SceneObject& car = world.CreateObject("Car");
        auto* driven = car.AddComponent<game::DrivableCar>();
        driven->controller.Reset(car.AddComponent<game::VehicleController>());
        world.CreateObject("Interactions").AddComponent<game::PlayerInteractionsManager>()->LastDrivableVehicle.Reset(driven);
        std::string file = "{\"Qwests\": [";
        const char* steps[] = {
            R"({"Kind": "ReachPointTask"})",
            R"({"Kind": "StealAVehicleTask"})",
            R"({"Kind": "MassacreTask", "RequiredVictimsCount": 1000000000})",
            R"({"Kind": "CollectItemsTask", "ItemCount": 1000000000, "TagetFaction": "Gang"})",
            R"({"Kind": "ComboTask", "RequiredComboCount": 1000000000})",
            R"({"Kind": "BuyGameItemTask", "ItemID": 99})",
            R"({"Name": "Pass", "Kind": "CounterTask", "Counts": 1, "ReturnTask": "Pass"}, {"Kind": "ReachPointTask"})",
            R"({"Kind": "DriveToPointTask"})",
            R"({"Kind": "LeaveACarAtPointTask"})",
        };
        constexpr int kinds = int(std::size(steps));
        for (int i = 0; i < kMissions; ++i) {
            if (i) file += ",";
            file += "{\"Name\": \"M" + std::to_string(i) + "\", \"Tasks\": [" + steps[i % kinds] + "]}";
        }
        file += "]}";
        game::QwestFile missions = game::QwestFile::Read(file, "bench");
        manager->LoadQwests(std::move(missions.all), missions.roots);
        const std::vector<game::Qwest*> available = manager->AvailableQwests();
        for (game::Qwest* qwest : available) manager->StartQwest(qwest);
        if (manager->ActiveQwests.size() != size_t(kMissions)) std::abort();
        for (int i = 0; i < kAchievements; ++i) {
            auto* a = world.CreateObject("Achievement").AddComponent<CountingAchievement>();
            achievements.push_back(a);
            manager->activeAchievements.emplace_back(a);
        }
    }
};

void RaiseThroughTheBus(game::IEvent& bus, int i) {
    switch (i % 4) {
        case 0: bus.NpcKilledEvent({0, 0, 0}, game::Faction::Gang, nullptr, nullptr); break;
        case 1: bus.PointReachedEvent({0, 0, 0}, nullptr); break;
        case 2: bus.PickedQwestItemEvent({0, 0, 0}, game::QwestPickupType::Case, nullptr); break;
        default: bus.GetOutVehicleEvent(nullptr); break;
    }
}

// A purchase every fifth event, through the bus or straight to the steps.
void BuyThroughTheBus(game::GameEventManager::GameEvent& bus, int i) {
    if (i % 5 == 0) bus.BuyItemEvent(nullptr);
}

void BM_EventsToRealMissionsThroughTheBus(benchmark::State& state) {
    RealMissions listeners;
    for (auto _ : state)
        for (int i = 0; i < kEvents; ++i) {
            game::GameEventManager& events = game::GameEventManager::Instance();
            RaiseThroughTheBus(*events.Event, i);
            BuyThroughTheBus(*static_cast<game::GameEventManager::GameEvent*>(events.Event.get()), i);
        }
    benchmark::DoNotOptimize(listeners.achievements.front()->kills);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_EventsToRealMissionsThroughTheBus)->Unit(benchmark::kMicrosecond);

void BM_EventsToRealMissionsCalledDirectly(benchmark::State& state) {
    RealMissions listeners;
    const std::vector<game::Qwest*> running = listeners.manager->ActiveQwests;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            for (game::Qwest* mission : running) {
                RaiseThroughTheBus(*mission->currentTask, i);
                if (i % 5 == 0) mission->currentTask->BuyItemEvent(nullptr);
            }
            for (CountingAchievement* a : listeners.achievements) RaiseThroughTheBus(*a, i);
        }
    }
    benchmark::DoNotOptimize(listeners.achievements.front()->kills);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_EventsToRealMissionsCalledDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
