// What a street race's standings and screens cost a frame: eight racers moving on their
// checkpoints, sorted by the position controller and shown by the race screens (position and
// lap), beside the bare sort of the same racers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/missions/races/RaceManager.h"
#include "game/missions/races/RacePositionController.h"
#include "game/missions/races/Racer.h"
#include "game/missions/races/UiRaceManager.h"

namespace {

constexpr int kRacers = 8;

struct RaceFrame {
    engine::World world;
    game::RacePositionController* standings = nullptr;
    game::UiRaceManager* screens = nullptr;
    std::vector<std::shared_ptr<game::Racer>> racers;
    int frame = 0;

    RaceFrame() {
        engine::Log::SetQuiet(true);
        auto* races = world.CreateObject("Races").AddComponent<game::RaceManager>();
        races->laps = 2;
        standings = world.CreateObject("Standings").AddComponent<game::RacePositionController>();
        screens = world.CreateObject("Screens").AddComponent<game::UiRaceManager>();
        screens->racePositionView.Reset(world.CreateObject("Position").AddComponent<engine::Text>());
        screens->lapNumberView.Reset(world.CreateObject("Lap").AddComponent<engine::Text>());
        world.Frame(0.02f);
        screens->raceState = game::RaceState::Race;
        for (int i = 0; i < kRacers; ++i) {
            racers.push_back(std::make_shared<game::Racer>(nullptr, "Racer"));
            standings->AddItem(racers.back(), i == 0);
        }
    }
    // Every racer a little nearer its checkpoint, one of them passing the next each frame:
    // the same moves on both sides.
    void Move() {
        ++frame;
        for (int i = 0; i < kRacers; ++i) {
            game::Racer& r = *racers[size_t(i)];
            r.SetDistanceToPoint(float((frame * (i + 3) + i * 17) % 100));
            if ((frame + i) % 50 == 0) r.SetWaypointIndex(r.waypointIndex + 1);
        }
    }
};

void BM_RaceStandingsAndScreensAFrame(benchmark::State& state) {
    RaceFrame race;
    for (auto _ : state) {
        race.Move();
        race.standings->OnFrame();
        race.screens->OnFrame();
    }
    benchmark::DoNotOptimize(race.standings->GetRaceTable().front().get());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaceStandingsAndScreensAFrame);

void BM_RaceBareSortAFrame(benchmark::State& state) {
    RaceFrame race;
    std::vector<std::shared_ptr<game::Racer>> table = race.racers;
    for (auto _ : state) {
        race.Move();
        std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    }
    benchmark::DoNotOptimize(table.front().get());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaceBareSortAFrame);

}  // namespace
