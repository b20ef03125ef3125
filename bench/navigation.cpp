// Navigation on a generated city of 8 x 8 blocks (214 m across): path queries between street
// crossings through the layer and with Detour's own calls on the same mesh (nearest polygons,
// path, straight path: the same work), and frames of agents walking to crossings across town
// through the layer and as bare Detour path corridors steered the way the layer steers them.
// On both sides the new destinations of agents that arrived (a path search each) are inside
// the timing; the "replans" counter shows both sides searched as often. Frames of a city
// with many carving obstacles, a few of them moved each frame, through the layer and with the
// same carving calls made by hand for the moved ones (the "carved" counter shows both sides
// keep as many cut into the mesh).

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/engine/navigation/StreetGrid.h"

namespace {

street_grid::Grid City() { return street_grid::Grid{8, 20.f, 6.f}; }

void BuildCity(engine::World&) {
    engine::Log::SetQuiet(true);
    engine::NavMesh::Build(City().Geometry(), {.cellSize = 0.3f, .tileSize = 48});
}

glm::vec3 RandomCrossing(engine::RandomGenerator& r, const street_grid::Grid& g) {
    return g.Crossing(r.Range(0, g.blocks + 1), r.Range(0, g.blocks + 1));
}

glm::vec3 V(const float* f) { return {f[0], f[1], f[2]}; }

// The mesh and query of a world's navigation, with the filter the layer's agents use.
struct MeshAccess {
    engine::NavigationSystem& nav;
    dtQueryFilter filter;
    explicit MeshAccess(engine::World& world) : nav(*world.GetSystem<engine::NavigationSystem>()) {
        nav.Data()->FillFilter(filter, engine::NavMesh::AllAreas, nav.Areas());
    }
    dtNavMeshQuery& Q() const { return nav.Data()->Query(); }
};

void BM_NavMeshBuild(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    engine::Log::SetQuiet(true);
    const auto geometry = City().Geometry();
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::Build(geometry, {.cellSize = 0.3f, .tileSize = 48}));
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

std::vector<std::pair<glm::vec3, glm::vec3>> QueryPairs() {
    const auto grid = City();
    engine::RandomGenerator r(7);
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    for (int i = 0; i < 256; ++i) pairs.emplace_back(RandomCrossing(r, grid), RandomCrossing(r, grid));
    return pairs;
}

void BM_PathQuery(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    BuildCity(world);
    const auto pairs = QueryPairs();
    engine::NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(engine::NavMesh::CalculatePath(a, b, engine::NavMesh::AllAreas, path));
    }
}
BENCHMARK(BM_PathQuery);

void BM_PathQueryDetour(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    BuildCity(world);
    const auto pairs = QueryPairs();
    MeshAccess mesh(world);
    const float extents[3] = {2.f, 4.f, 2.f};
    std::vector<dtPolyRef> polys(2048);
    std::vector<float> straight(256 * 3);
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        dtPolyRef start = 0, end = 0;
        float onStart[3], onEnd[3];
        mesh.Q().findNearestPoly(&a.x, extents, &mesh.filter, &start, onStart);
        mesh.Q().findNearestPoly(&b.x, extents, &mesh.filter, &end, onEnd);
        int n = 0, corners = 0;
        mesh.Q().findPath(start, end, onStart, onEnd, &mesh.filter, polys.data(), &n, int(polys.size()));
        if (n > 0)
            mesh.Q().findStraightPath(onStart, onEnd, polys.data(), n, straight.data(), nullptr, nullptr, &corners, 256);
        benchmark::DoNotOptimize(corners);
    }
}
BENCHMARK(BM_PathQueryDetour);

// The walkers of both sides: where they start, how fast they walk, where they go first; the
// same generator then picks each new destination.
struct Walkers {
    street_grid::Grid grid = City();
    engine::RandomGenerator r{11};
    std::vector<glm::vec3> starts, goals;
    std::vector<float> speeds;
    explicit Walkers(int count) {
        for (int i = 0; i < count; ++i) {
            starts.push_back(RandomCrossing(r, grid));
            speeds.push_back(r.Range(2.f, 6.f));
            goals.push_back(RandomCrossing(r, grid));
        }
    }
    glm::vec3 Next() { return RandomCrossing(r, grid); }
};

constexpr float kFrame = 1.f / 30.f;
constexpr float kArrived = 0.5f;

void BM_AgentsFrame(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    BuildCity(world);
    Walkers walkers(int(state.range(0)));
    std::vector<engine::NavMeshAgent*> agents;
    for (size_t i = 0; i < walkers.starts.size(); ++i) {
        engine::SceneObject& o = world.CreateObject("Walker");
        o.GetTransform().SetPosition(walkers.starts[i]);
        auto* a = o.AddComponent<engine::NavMeshAgent>();
        a->SetSpeed(walkers.speeds[i]);
        a->SetDestination(walkers.goals[i]);
        agents.push_back(a);
    }
    long replans = 0;
    for (auto _ : state) {
        world.Frame(kFrame);
        for (auto* a : agents)
            if (!a->HasPath() || a->RemainingDistance() < kArrived) {
                a->SetDestination(walkers.Next());
                ++replans;
            }
    }
    state.counters["replans"] = benchmark::Counter(double(replans), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AgentsFrame)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// A walker as bare Detour: a path corridor steered to its next corner, with the layer's
// agent defaults (acceleration 8, radius 0.5, braking before the end).
struct BareWalker {
    static constexpr int kCorners = 4;
    static constexpr float kAcceleration = 8.f, kRadius = 0.5f;
    dtPathCorridor corridor;
    glm::vec3 pos{0.f}, velocity{0.f}, desired{0.f};
    float speed = 0.f;
    bool hasPath = false;
    float corners[kCorners * 3] = {};
    unsigned char flags[kCorners] = {};
    dtPolyRef cornerPolys[kCorners] = {};
    int cornerCount = 0;
    BareWalker() { corridor.init(512); }
};

struct BareCrowd {
    explicit BareCrowd(const MeshAccess& m) : mesh(m) {}
    const MeshAccess& mesh;
    std::vector<std::unique_ptr<BareWalker>> walkers;
    std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(2048);
    std::vector<float> straight = std::vector<float>(256 * 3);
    std::vector<unsigned char> straightFlags = std::vector<unsigned char>(256);
    std::vector<glm::vec4> written;  // position and heading: what the layer writes into the walkers' objects

    void Corners(BareWalker& w) {
        w.cornerCount = 0;
        w.desired = glm::vec3(0.f);
        if (!w.hasPath) return;
        w.cornerCount = w.corridor.findCorners(w.corners, w.flags, w.cornerPolys, BareWalker::kCorners, &mesh.Q(), &mesh.filter);
        if (w.cornerCount == 0) return;
        float toEnd = std::numeric_limits<float>::infinity();
        if (w.flags[w.cornerCount - 1] & DT_STRAIGHTPATH_END) {
            toEnd = glm::distance(w.pos, V(w.corners));
            for (int i = 1; i < w.cornerCount; ++i) toEnd += glm::distance(V(w.corners + 3 * (i - 1)), V(w.corners + 3 * i));
        }
        if (toEnd <= 0.01f) return;
        float speed = w.speed;
        if (std::isfinite(toEnd)) speed = std::min(speed, std::sqrt(2.f * BareWalker::kAcceleration * toEnd));
        const glm::vec3 dir = V(w.corners) - w.pos;
        const float len = glm::length(dir);
        if (len > 1e-5f) w.desired = dir / len * speed;
    }
    void Place(BareWalker& w, const glm::vec3& at) {
        const float extents[3] = {1.f, 2.f, 1.f};
        dtPolyRef poly = 0;
        float onMesh[3];
        mesh.Q().findNearestPoly(&at.x, extents, &mesh.filter, &poly, onMesh);
        w.pos = V(onMesh);
        w.corridor.reset(poly, onMesh);
    }
    void Go(BareWalker& w, const glm::vec3& target) {
        const float extents[3] = {2.f, 4.f, 2.f};
        dtPolyRef end = 0;
        float onEnd[3];
        int n = 0, corners = 0;
        w.hasPath = false;
        if (dtStatusSucceed(mesh.Q().findNearestPoly(&target.x, extents, &mesh.filter, &end, onEnd)) && end) {
            const dtStatus st = mesh.Q().findPath(w.corridor.getFirstPoly(), end, &w.pos.x, onEnd, &mesh.filter, polys.data(), &n,
                                                  int(polys.size()));
            if (dtStatusSucceed(st) && n > 0) {
                float goal[3] = {onEnd[0], onEnd[1], onEnd[2]};
                if (dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[size_t(n - 1)] != end)
                    mesh.Q().closestPointOnPoly(polys[size_t(n - 1)], &target.x, goal, nullptr);
                mesh.Q().findStraightPath(&w.pos.x, goal, polys.data(), n, straight.data(), nullptr, nullptr, &corners, 256);
                if (corners > 0) {
                    w.corridor.setCorridor(&straight[size_t(corners - 1) * 3], polys.data(), n);
                    w.hasPath = true;
                }
            }
        }
        if (!w.hasPath) w.corridor.reset(w.corridor.getFirstPoly(), &w.pos.x);
        Corners(w);
    }
    float Remaining(const BareWalker& w) {
        if (!w.hasPath) return 0.f;
        int n = 0;
        mesh.Q().findStraightPath(&w.pos.x, w.corridor.getTarget(), w.corridor.getPath(), w.corridor.getPathCount(),
                                  straight.data(), straightFlags.data(), nullptr, &n, 256);
        if (n == 0 || !(straightFlags[size_t(n - 1)] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
        float d = glm::distance(w.pos, V(straight.data()));
        for (int i = 1; i < n; ++i) d += glm::distance(V(&straight[size_t(i - 1) * 3]), V(&straight[size_t(i) * 3]));
        return d;
    }
    void Step(BareWalker& w, float dt) {
        Corners(w);
        w.velocity = engine::Vector::MoveTowards(w.velocity, w.desired, BareWalker::kAcceleration * dt);
        if (glm::length(w.velocity) > 1e-6f) {
            const glm::vec3 next = w.pos + w.velocity * dt;
            w.corridor.movePosition(&next.x, &mesh.Q(), &mesh.filter);
            w.pos = V(w.corridor.getPos());
            if (w.cornerCount > 0)
                w.corridor.optimizePathVisibility(w.corners + 3 * std::min(1, w.cornerCount - 1), 30.f * BareWalker::kRadius,
                                                  &mesh.Q(), &mesh.filter);
            Corners(w);
        }
    }
};

void BM_AgentsFrameDetour(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    BuildCity(world);
    MeshAccess mesh(world);
    Walkers walkers(int(state.range(0)));
    BareCrowd crowd(mesh);
    for (size_t i = 0; i < walkers.starts.size(); ++i) {
        crowd.walkers.push_back(std::make_unique<BareWalker>());
        BareWalker& w = *crowd.walkers.back();
        w.speed = walkers.speeds[i];
        crowd.Place(w, walkers.starts[i]);
        crowd.Go(w, walkers.goals[i]);
    }
    crowd.written.resize(crowd.walkers.size());
    long replans = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < crowd.walkers.size(); ++i) {
            crowd.Step(*crowd.walkers[i], kFrame);
            const BareWalker& w = *crowd.walkers[i];
            crowd.written[i] = glm::vec4(w.pos, std::atan2(w.velocity.x, w.velocity.z));
        }
        for (auto& w : crowd.walkers)
            if (!w->hasPath || crowd.Remaining(*w) < kArrived) {
                crowd.Go(*w, walkers.Next());
                ++replans;
            }
        benchmark::DoNotOptimize(crowd.written.data());
    }
    state.counters["replans"] = benchmark::Counter(double(replans), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AgentsFrameDetour)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// Obstacles standing on the city, of which kMovedPerFrame step aside (or back) each frame, in
// turn: the layer's obstacles carve again at once when moved; the bare side moves plain
// objects the same way and makes the same removals and additions on the mesh itself. Both
// run the world's frame, which rebuilds the touched tiles.
constexpr int kMovedPerFrame = 4;
constexpr glm::vec3 kObstacleHalf{0.6f, 1.f, 0.6f};
constexpr glm::vec3 kStepAside{1.5f, 0.f, 0.f};

struct ObstacleField {
    std::vector<engine::SceneObject*> objects;
    std::vector<glm::vec3> homes;
    long frame = 0;
    ObstacleField(engine::World& world, int count) {
        const auto grid = City();
        engine::RandomGenerator r(5);
        for (int i = 0; i < count; ++i) {
            homes.push_back({r.Range(0.f, grid.Size()), 0.5f, r.Range(0.f, grid.Size())});
            engine::SceneObject& o = world.CreateObject("Obstacle");
            o.GetTransform().SetPosition(homes.back());
            objects.push_back(&o);
        }
    }
    // Moves this frame's obstacles; calls moved(index, new centre) for each.
    template <class F>
    void Step(F&& moved) {
        for (int k = 0; k < kMovedPerFrame; ++k) {
            const size_t i = size_t((frame * kMovedPerFrame + k) % long(objects.size()));
            engine::Transform& t = objects[i]->GetTransform();
            const glm::vec3 next = t.Position() == homes[i] ? homes[i] + kStepAside : homes[i];
            t.SetPosition(next);
            moved(i, next);
        }
        ++frame;
    }
};

engine::World& CityWithRoomFor(engine::World& world, int obstacles) {
    engine::Log::SetQuiet(true);
    engine::NavMesh::Build(City().Geometry(), {.cellSize = 0.3f, .tileSize = 48, .maxObstacles = 2 * obstacles + 64});
    return world;
}

void BM_ObstaclesFrame(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    CityWithRoomFor(world, int(state.range(0)));
    ObstacleField field(world, int(state.range(0)));
    for (engine::SceneObject* o : field.objects) {
        auto* obstacle = o->AddComponent<engine::NavMeshObstacle>();
        obstacle->SetSize(kObstacleHalf * 2.f);
        obstacle->SetCarveOnlyStationary(false);
        obstacle->SetCarving(true);
    }
    auto& nav = *world.GetSystem<engine::NavigationSystem>();
    for (int i = 0; i < 400; ++i) world.Frame(kFrame);  // every obstacle carved, the tiles rebuilt
    for (auto _ : state) {
        field.Step([](size_t, const glm::vec3&) {});
        world.Frame(kFrame);
    }
    state.counters["carved"] = double(nav.Data()->ObstacleCount());
}
BENCHMARK(BM_ObstaclesFrame)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_ObstaclesFrameBare(benchmark::State& state) {
    engine::Files::SetDataPath("/nonexistent-city-bench");
    engine::World world;
    CityWithRoomFor(world, int(state.range(0)));
    ObstacleField field(world, int(state.range(0)));
    engine::NavMeshData& mesh = *world.GetSystem<engine::NavigationSystem>()->Data();
    std::vector<uint32_t> ids(field.objects.size(), 0);
    for (int i = 0; i < 400; ++i) {
        for (size_t k = 0; k < ids.size(); ++k)
            if (!ids[k]) ids[k] = mesh.AddBox(field.homes[k], kObstacleHalf, 0.f);
        world.Frame(kFrame);
    }
    for (auto _ : state) {
        field.Step([&](size_t i, const glm::vec3& at) {
            // As the layer does: the old cut goes (kept for the next frame when the cache is
            // full), the new one is made when the cache takes it.
            if (ids[i] && !mesh.Remove(ids[i])) return;
            ids[i] = mesh.AddBox(at, kObstacleHalf, 0.f);
        });
        world.Frame(kFrame);
    }
    state.counters["carved"] = double(mesh.ObstacleCount());
}
BENCHMARK(BM_ObstaclesFrameBare)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
