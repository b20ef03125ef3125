// The demo city's two road maps: read into road points (every point made, every "$ref"
// resolved), beside the JSON library parsing the same texts into its own values alone; and a
// busy street's worth of routing: 100,000 moves to the next edge and 100,000 lane segments on
// the lane network.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/population/traffic/RoadMapText.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/sectors/SectorGrid.h"

namespace {

// Loads both map texts once into a function-local static that the benchmarks share. The reading
// pair turns the same strings into road points or into plain JSON values. The routing pair uses
// only the first text, the vehicle map, which Lanes installs in a TrafficManager: one benchmark
// walks the network with GetNextRoute inside the timed loop, the other records such a walk
// beforehand and times CalcTargetPoint over it.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const char* name : {"VehicleRoadMap", "PedestrianRoadMap"}) {
            const std::optional<std::string> text =
                engine::Files::ReadText(std::string(CITY_CONTENT_DIR) + "/Resources/Traffic/" + name + ".json");
            // A file that can't be read still takes its slot, as an empty text, so index 0 stays
            // the vehicle map that Lanes asks for.
            out.push_back(text.value_or(""));
        }
        return out;
    }();
    return texts;
}

void BM_RoadMapsRead(benchmark::State& state) {
    size_t points = 0;
    for (auto _ : state) {
        for (const std::string& text : Texts()) {
            game::RoadMapContent read = game::ReadRoadMap(text);
            if (!read.error.empty()) state.SkipWithError(read.error.c_str());
            points += read.points.size();
            benchmark::DoNotOptimize(read);
        }
    }
    // The sum runs over all iterations and is divided by their number: 3 passes over maps holding
    // 400 points together give 1200 / 3 = 400.
    state.counters["points"] = benchmark::Counter(double(points), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RoadMapsRead)->Unit(benchmark::kMillisecond);

void BM_RoadMapsJsonLibraryParse(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : Texts()) {
            // Destroyed inside the timed loop, so the time includes freeing the values, as it does
            // for the content read in BM_RoadMapsRead.
            nlohmann::json j = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(j);
        }
    }
}
BENCHMARK(BM_RoadMapsJsonLibraryParse)->Unit(benchmark::kMillisecond);

constexpr int kCalls = 100000;

struct Lanes {
    Lanes() {
        engine::Log::SetQuiet(true);
        manager = world.CreateObject("TrafficManager").AddComponent<game::TrafficManager>();
        manager->SetRoadPoints(game::RoadNetwork::FromText(Texts()[0], "VehicleRoadMap", game::SectorGrid{}), {});
        // Seeded after the network is set up, so later draws from engine::Random start from the
        // same state in both routing benchmarks.
        engine::Random::SetSeed(7);
    }
    engine::World world;
    game::TrafficManager* manager = nullptr;
};

void BM_GetNextRoute(benchmark::State& state) {
    Lanes lanes;
    const std::vector<game::RoadPoint*>& points = lanes.manager->RoadPoints().Points();
    if (points.empty()) state.SkipWithError("no lane network");
    for (auto _ : state) {
        game::RoadPoint* from = points.empty() ? nullptr : points.front();
        game::RoadPoint* to = from ? game::TrafficManager::BestDestinationPoint(*from) : nullptr;
        int32_t line = 1;
        // GetNextRoute updates its arguments in place, so each call carries on from the edge the
        // last one left. A null destination ends the walk before kCalls.
        for (int i = 0; i < kCalls && to; ++i) lanes.manager->GetNextRoute(from, to, line);
        benchmark::DoNotOptimize(to);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_GetNextRoute)->Unit(benchmark::kMillisecond);

void BM_CalcTargetPoint(benchmark::State& state) {
    Lanes lanes;
    // The edges a mover takes, gathered first so that only the lane segments are timed.
    struct Edge {
        game::RoadPoint *from, *to;
        int32_t line;
    };
    std::vector<Edge> edges;
    const std::vector<game::RoadPoint*>& points = lanes.manager->RoadPoints().Points();
    game::RoadPoint* from = points.empty() ? nullptr : points.front();
    game::RoadPoint* to = from ? game::TrafficManager::BestDestinationPoint(*from) : nullptr;
    int32_t line = 1;
    for (int i = 0; i < kCalls && to; ++i) {
        // Stored before moving on, so the starting edge is included and no edge has a null
        // destination. The pointers refer to the network held by lanes, which outlives this list.
        edges.push_back({from, to, line});
        lanes.manager->GetNextRoute(from, to, line);
    }
    if (edges.empty()) state.SkipWithError("no lane network");
    for (auto _ : state) {
        glm::vec3 sum(0.f);
        for (const Edge& e : edges) {
            glm::vec3 start, end;
            lanes.manager->CalcTargetPoint(*e.from, *e.to, e.line, start, end);
            // Adding up both ends makes one value depend on each result, so the compiler can't
            // drop the work as unused.
            sum += start + end;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CalcTargetPoint)->Unit(benchmark::kMillisecond);

}  // namespace
