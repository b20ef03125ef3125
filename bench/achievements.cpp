// What the achievements cost: 100 kill achievements hearing 1,000 kills by the hero a frame
// through the bus, beside the same handlers called directly over the same achievements.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/achievements/CountingAchievements.h"
#include "game/player/body/Human.h"

namespace {

constexpr int kEvents = 1000;
constexpr int kAchievements = 100;

// The world owns every object, and the pointers beside it are plain views into it. `kills` lists
// the same achievements the manager holds, so both benchmarks work on identical set-ups.
struct Achievements {
    engine::World world;
    game::GameEventManager* manager = nullptr;
    game::Human* hero = nullptr;
    game::HitEntity* victim = nullptr;
    std::vector<game::KillAchievement*> kills;

    Achievements() {
        engine::Log::SetQuiet(true);
        manager = world.CreateObject("Events").AddComponent<game::GameEventManager>();
        hero = world.CreateObject("Hero").AddComponent<game::Human>();
        game::EntityManager::Instance().RegisterPlayer(*hero);
        victim = world.CreateObject("Victim").AddComponent<game::HitEntity>();
        // Each achievement goes into both of the manager's lists, and into `kills` for the direct
        // calls.
        for (int i = 0; i < kAchievements; ++i) {
            auto* a = world.CreateObject("Kills").AddComponent<game::KillAchievement>();
            a->achievementName = "Kills " + std::to_string(i);
            kills.push_back(a);
            manager->allAchievements.emplace_back(a);
            manager->activeAchievements.emplace_back(a);
        }
        world.Frame(0.02f);
        // Counting for ever: no kill completes them.
        for (game::KillAchievement* a : kills) a->achiveParams.achiveTarget = std::numeric_limits<int32_t>::max();
    }
    // This body runs before the members are destroyed, so the world still holds the hero when he
    // is dereferenced.
    ~Achievements() { game::EntityManager::Instance().UnregisterPlayer(*hero); }
};

// The manager is looked up again for every kill, so that lookup is part of the measured time.
void BM_AchievementsHearKillsThroughTheBus(benchmark::State& state) {
    Achievements a;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            game::GameEventManager::Instance().Event->NpcKilledEvent({0, 0, 0}, game::Faction::Gang, a.victim, a.hero);
    }
    // Reading a counter afterwards keeps the compiler from treating the counting as unused.
    benchmark::DoNotOptimize(a.kills.front()->achiveParams.achiveCounter);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AchievementsHearKillsThroughTheBus)->Unit(benchmark::kMicrosecond);

// One iteration makes 1,000 x 100 = 100,000 handler calls, kill by kill, with no manager involved.
void BM_AchievementsHearKillsDirectly(benchmark::State& state) {
    Achievements a;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            for (game::KillAchievement* k : a.kills) k->NpcKilledEvent({0, 0, 0}, game::Faction::Gang, a.victim, a.hero);
    }
    benchmark::DoNotOptimize(a.kills.front()->achiveParams.achiveCounter);
    // An item is a kill, not a handler call, so the rate compares directly with the bus
    // benchmark's.
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_AchievementsHearKillsDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace
