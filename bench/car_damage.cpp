// One dent from a ram into a car body of 2,000 vertices, through the car's damage component,
// beside the same vertex work done bare on a plain array with the same matrices. Both run the
// same number of dents from the same vertices, so they drift alike; the dent also reports its
// allocations (none are wanted).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "AllocationCounter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFilter.h"
#include "game/vehicles/damage/CarDamage.h"

namespace {

constexpr int kColumns = 40, kRows = 50;  // 2,000 vertices
constexpr int kDents = 4000;
const glm::vec3 kPoint(0.3f, 0.7f, 2.1f);
constexpr float kForce = 0.01f;

// A bonnet of a grid of vertices over the front of a car, scaled to 2 by 2.5.
std::vector<glm::vec3> Bonnet() {
    std::vector<glm::vec3> v;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) v.emplace_back(float(i) / kColumns - 0.5f, 0.f, float(j) / kRows - 0.5f);
    return v;
}

struct Car {
    engine::World world;
    game::CarDamage* damage = nullptr;
    engine::MeshFilter* bonnet = nullptr;
    Car() {
        engine::Log::SetQuiet(true);
        engine::SceneObject& car = world.CreateObject("Car");
        damage = car.AddComponent<game::CarDamage>();
        engine::SceneObject& part = world.CreateObject("Bonnet");
        part.GetTransform().SetParent(&car.GetTransform(), false);
        part.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.7f, 1.f));
        part.GetTransform().SetLocalScale(glm::vec3(2.f, 1.f, 2.5f));
        bonnet = part.AddComponent<engine::MeshFilter>();
        auto mesh = std::make_shared<engine::Mesh>("Bonnet");
        mesh->SetVertices(Bonnet());
        bonnet->SetSharedMesh(mesh);
        damage->MeshList.emplace_back(bonnet);
        world.Frame(1.f / 60.f);
    }
};

void BM_RamDent(benchmark::State& state) {
    Car car;
    const long before = g_allocations.load();
    for (auto _ : state) car.damage->OnMeshForce(kPoint, kForce);
    state.counters["allocations_per_dent"] = double(g_allocations.load() - before) / double(state.iterations());
    benchmark::DoNotOptimize(car.bonnet->GetMesh().Vertices().data());
}
BENCHMARK(BM_RamDent)->Iterations(kDents);

// The same: each vertex to the world through the part's matrix, the range test, the falloff,
// the push straight away from the blow (the car's own
// turn towards its middle is 0 here) handed back through the inverse, and the bounds.
void BM_BareDentLoop(benchmark::State& state) {
    Car car;  // for the same matrices
    std::vector<glm::vec3> vertices = Bonnet();
    const glm::mat4& toWorld = car.bonnet->GetTransform().WorldMatrix();
    const float sqrRange = car.damage->demolutionRange * car.damage->demolutionRange;
    for (auto _ : state) {
        const glm::mat3 linear(toWorld);
        const glm::mat3 toLocal = glm::inverse(linear);
        const glm::vec3 origin(toWorld[3]);
        for (glm::vec3& v : vertices) {
            const glm::vec3 w = origin + linear * v;
            const glm::vec3 e = w - kPoint;
            const float sqr = glm::dot(e, e);
            if (!(sqr < sqrRange)) continue;
            const float falloff = 1.f - std::min(1.f, sqr / sqrRange);
            const float length = glm::length(e);
            const glm::vec3 direction = length > 1e-6f ? e / length : glm::vec3(0.f);
            v += toLocal * (direction * (kForce * falloff));
        }
        glm::vec3 lo = vertices[0], hi = vertices[0];
        for (const glm::vec3& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    benchmark::DoNotOptimize(vertices.data());
}
BENCHMARK(BM_BareDentLoop)->Iterations(kDents);

}  // namespace
