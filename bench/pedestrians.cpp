// Two hundred pedestrians walking the demo city's pavement graph for a minute of play (3000
// steps of 20 ms): the controllers' walk (the pedestrian controller of each NPC, taken from the
// pool, steering, routing and waiting on its sensor) beside the same walk made by a bare loop
// over two hundred plain objects: the same lines of the same graph, the same turn and speed.
// Both sides run the same world frame. Run: ./build/bench_pedestrians

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "BenchPreferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "game/population/BaseNPC.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/PoolManager.h"

namespace {

constexpr int kWalkers = 200;
constexpr int kSteps = 60 * 50;
constexpr float kStep = 0.02f;
constexpr float kWalkSpeed = 1.4f;
constexpr float kStopping = 0.5f;

// A world with the pool and the traffic manager holding the city's pavement graph, spawning
// nothing itself.
struct Pavements {
    BenchPreferences preferences{"bench-pedestrians"};
    std::unique_ptr<engine::World> world;
    game::TrafficManager* traffic = nullptr;
    game::PoolManager* pool = nullptr;

    Pavements() {
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::Random::SetSeed(11u);
        world = std::make_unique<engine::World>();
        engine::PhysicsWorld::Install(*world);
        pool = world->CreateObject("PoolManager").AddComponent<game::PoolManager>();
        traffic = world->CreateObject("TrafficManager").AddComponent<game::TrafficManager>();
        traffic->SerializedMapForPedestrian = "Traffic/PedestrianRoadMap";
        traffic->AllowSpawnTraffic(false);
        for (int i = 0; i < 150; ++i) world->Frame(kStep);  // past the manager's start: the maps are read
    }
    // A random pavement point with a neighbour, its neighbour and a line.
    void RandomLine(game::RoadPoint*& from, game::RoadPoint*& to, int32_t& line) const {
        const auto& points = traffic->SidewalkPoints().Points();
        do {
            from = points[size_t(engine::Random::Range(0, int(points.size())))];
            to = game::TrafficManager::BestDestinationPoint(*from);
        } while (!to);
        line = engine::Random::Range(0, std::max(from->LineCount, 1)) + 1;
    }
};

void BM_PedestriansByTheirControllers(benchmark::State& state) {
    Pavements city;
    if (city.traffic->SidewalkPoints().Empty()) return state.SkipWithError("no pavement graph");
    engine::SceneObject& walk = city.world->CreateObject("Walk");
    walk.SetActive(false);
    auto* controller = walk.AddComponent<game::PedestrianHumanoidController>();
    controller->StoppingDistance = kStopping;
    controller->WalkSpeed = kWalkSpeed;
    engine::SceneObject& prefab = city.world->CreateObject("Walker");
    prefab.SetActive(false);
    auto* host = prefab.AddComponent<game::BaseNPC>();
    host->Controllers = {{game::BaseNPC::NPCControllerType::Pedestrian, {}}};
    host->Controllers[0].Controller.object.Reset(&walk);
    city.pool->InitPoolingPrefab(&walk, kWalkers);
    city.pool->InitPoolingPrefab(&prefab, kWalkers);
    for (int i = 0; i < kWalkers; ++i) {
        game::RoadPoint *from, *to;
        int32_t line;
        city.RandomLine(from, to, line);
        auto* npc = city.pool->GetFromPool<game::BaseNPC>(&prefab, from->Point, glm::quat(1, 0, 0, 0));
        if (auto* walker = dynamic_cast<game::PedestrianHumanoidController*>(npc->CurrentController()))
            walker->InitPedestrianPath(from, to, line);
    }
    for (auto _ : state) city.world->Frame(kStep);
    state.counters["walkers"] = kWalkers;
}

// The bare side: plain objects and their lines, walked by one loop each step.
void BM_PedestriansByABareLoop(benchmark::State& state) {
    Pavements city;
    if (city.traffic->SidewalkPoints().Empty()) return state.SkipWithError("no pavement graph");
    struct Walker {
        engine::Transform* t;
        game::RoadPoint *from, *to;
        int32_t line;
        glm::vec3 target;
        float sinceLook;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < kWalkers; ++i) {
        Walker w{};
        city.RandomLine(w.from, w.to, w.line);
        engine::SceneObject& o = city.world->CreateObject("Walker");
        o.GetTransform().SetPosition(w.from->Point);
        w.t = &o.GetTransform();
        glm::vec3 start;
        city.traffic->CalcTargetSidewalkPoint(*w.from, *w.to, w.line, start, w.target);
        walkers.push_back(w);
    }
    const float rotateSpeed = 1.f;
    for (auto _ : state) {
        city.world->Frame(kStep);
        for (Walker& w : walkers) {
            const glm::vec3 p = w.t->Position();
            const bool moving = glm::distance(p, w.target) > kStopping;
            glm::vec3 d(w.target.x - p.x, 0.f, w.target.z - p.z);
            const float len = glm::length(d);
            d = len > 0.00001f ? d / len : glm::vec3(0.f);
            const glm::vec3 f = w.t->Forward();
            const float k = 0.5f - 0.5f * glm::dot(f, d);
            if (k > 0.f && len > 0.00001f) {
                const float from = std::atan2(f.x, f.z);
                float delta = std::atan2(d.x, d.z) - from;
                while (delta > 3.14159265f) delta -= 6.2831853f;
                while (delta < -3.14159265f) delta += 6.2831853f;
                w.t->SetRotation(glm::angleAxis(from + delta * std::min(rotateSpeed * kStep / k, 1.f), glm::vec3(0, 1, 0)));
            }
            if (moving) w.t->SetPosition(p + w.t->Forward() * (kWalkSpeed * kStep));
            // Routing twice a second, as the controllers do.
            w.sinceLook += kStep;
            if (w.sinceLook >= 0.5f) {
                w.sinceLook = 0.f;
                if (!moving) {
                    city.traffic->GetNextRoute(w.from, w.to, w.line);
                    glm::vec3 start;
                    city.traffic->CalcTargetSidewalkPoint(*w.from, *w.to, w.line, start, w.target);
                }
            }
        }
    }
    state.counters["walkers"] = kWalkers;
}

BENCHMARK(BM_PedestriansByTheirControllers)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_PedestriansByABareLoop)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

}  // namespace
