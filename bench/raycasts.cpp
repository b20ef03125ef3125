// 10,000 ray casts into a scene of 1,000 static colliders and 200 resting bodies, through the
// engine's physics (nearest hit, and the sorted buffer form) and with Bullet's own ray test
// using the same ray settings (the accurate convex cast, back faces of meshes skipped).
#include <benchmark/benchmark.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

using engine::Vec3;

// Each benchmark builds its own Layout, and since the generator's seed is a constant, they all
// cast the same rays at the same positions. LayerScene turns a layout into engine objects, while
// BulletRaycastNearest builds its counterpart directly in Bullet. Setup and one 0.02 s physics
// step come before the timed loop. The two nearest-hit benchmarks also report a hits counter, so a
// mismatch between the scenes or ray settings can show as differing counts beside the times.
constexpr int kRays = 10000;
constexpr float kLength = 50.f;

// A 40 x 25 grid of 1 x 2 x 1 boxes, 200 balls between them, and rays from random points
// above the ground in random directions.
struct Layout {
    std::vector<Vec3> boxes, balls, origins, directions;
    Layout() {
        for (int x = 0; x < 40; ++x)
            for (int z = 0; z < 25; ++z) boxes.push_back({-60.f + 3.f * float(x), 1.f, -60.f + 4.8f * float(z)});
        engine::RandomGenerator rng(11);
        // Balls and rays draw from one generator in turn, so changing the number of balls or the
        // order of the draws changes the rays as well.
        for (int i = 0; i < 200; ++i) balls.push_back({rng.Range(-60.f, 60.f), 0.5f, rng.Range(-60.f, 60.f)});
        for (int i = 0; i < kRays; ++i) {
            origins.push_back({rng.Range(-60.f, 60.f), rng.Range(0.2f, 3.f), rng.Range(-60.f, 60.f)});
            Vec3 d = rng.OnUnitSphere();
            // Shrinking y keeps the rays closer to level, and normalising afterwards keeps kLength
            // a true distance. A direction of (0.6, 0.8, 0) becomes (0.6, 0.24, 0), then about
            // (0.93, 0.37, 0).
            d.y *= 0.3f;
            directions.push_back(glm::normalize(d));
        }
    }
};

struct LayerScene {
    explicit LayerScene(const Layout& layout) : physics(engine::PhysicsWorld::Install(world)) {
        engine::Log::SetQuiet(true);
        for (const Vec3& p : layout.boxes) {
            engine::SceneObject& o = world.CreateObject("Box");
            o.GetTransform().SetPosition(p);
            o.AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        }
        for (const Vec3& p : layout.balls) {
            engine::SceneObject& o = world.CreateObject("Ball");
            o.GetTransform().SetPosition(p);
            o.AddComponent<engine::SphereCollider>();
            // The scene has no ground under the balls, so with gravity on the step below would set
            // them falling.
            o.AddComponent<engine::Body>()->SetUseGravity(false);
        }
        physics.PhysicsStep(0.02f);
    }
    // Must stay declared before physics: members are initialised in declaration order, and Install
    // needs a constructed world.
    engine::World world;
    engine::PhysicsWorld& physics;
};

void LayerRaycastNearest(benchmark::State& state) {
    Layout layout;
    LayerScene scene(layout);
    int hits = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter gives the hits of one pass over the rays, however
        // many iterations run.
        hits = 0;
        engine::RaycastHit hit;
        for (int i = 0; i < kRays; ++i)
            hits += scene.physics.Raycast(layout.origins[size_t(i)], layout.directions[size_t(i)], &hit, kLength);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(LayerRaycastNearest)->Unit(benchmark::kMillisecond);

void LayerRaycastIntoBuffer(benchmark::State& state) {
    Layout layout;
    LayerScene scene(layout);
    engine::RaycastHit buffer[8];
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < kRays; ++i)
            hits += scene.physics.RaycastNonAlloc(layout.origins[size_t(i)], layout.directions[size_t(i)], buffer, kLength);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(LayerRaycastIntoBuffer)->Unit(benchmark::kMillisecond);

void BulletRaycastNearest(benchmark::State& state) {
    Layout layout;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &config);
    // Bullet takes half extents, so this is the same 1 x 2 x 1 box that LayerScene sets by full
    // size.
    btBoxShape box(btVector3(0.5f, 1.f, 0.5f));
    btSphereShape sphere(0.5f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const Vec3& p : layout.boxes) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&box);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // The mask keeps static objects from pairing with one another, yet rays still reach them:
        // a ray callback's default group is 1, and the mask -1 ^ 2 = -3 keeps that bit.
        dynamics.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    btVector3 inertia;
    sphere.calculateLocalInertia(1.f, inertia);
    for (const Vec3& p : layout.balls) {
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &sphere, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto b = std::make_unique<btRigidBody>(info);
        b->setGravity(btVector3(0, 0, 0));
        dynamics.addRigidBody(b.get());
        // addRigidBody gives the body the world's gravity, replacing what was set before, so zero
        // has to be set after adding.
        b->setGravity(btVector3(0, 0, 0));
        bodies.push_back(std::move(b));
    }
    // With no substeps allowed, Bullet takes the whole 0.02 s as one variable step, the
    // counterpart of the single PhysicsStep in LayerScene.
    dynamics.stepSimulation(0.02f, 0, 0.02f);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const Vec3& o = layout.origins[size_t(i)];
            Vec3 e = o + layout.directions[size_t(i)] * kLength;
            btVector3 from(o.x, o.y, o.z), to(e.x, e.y, e.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            dynamics.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
    // The vectors are declared after the world and so destroyed before it. The world's destructor
    // walks the objects it still holds, so they have to be taken out while they are alive.
    for (auto& b : bodies) dynamics.removeRigidBody(b.get());
    for (auto& o : objects) dynamics.removeCollisionObject(o.get());
}
BENCHMARK(BulletRaycastNearest)->Unit(benchmark::kMillisecond);

}  // namespace
