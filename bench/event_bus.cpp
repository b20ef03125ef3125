// What the game-event bus costs: 1,000 kills a frame reported through the bus to the current
// steps of 20 running missions and to 50 active achievements, beside the same handler calls
// made directly over the same listeners.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/missions/Achievement.h"
#include "game/missions/BaseTask.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"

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

}  // namespace
