// One physics step of an arena with 1,000 static colliders and 200 moving bodies, through the
// engine's physics and with Bullet's own calls for the same scene, so that the layer's share
// (reading moved objects, writing poses back, contact tracking and delivery) is visible. The
// "allocations" counter counts heap allocations by operator new per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include "AllocationCounter.h"

namespace {

using engine::Vec3;

// The arena: floor, ceiling and four walls, a 25 x 40 grid of pillars (less six), and 200 balls that bounce
// around for ever (no gravity, no friction, full bounce).
struct Layout {
    std::vector<Vec3> pillars;
    std::vector<Vec3> balls, velocities;
    static constexpr float kHalf = 60.f;
    Layout() {
        for (int x = 0; x < 25; ++x)
            for (int z = 0; z < 40; ++z) pillars.push_back({-57.f + 4.75f * float(x), 1.f, -58.f + 3.f * float(z)});
        engine::RandomGenerator rng(7);
        for (int i = 0; i < 200; ++i) {
            balls.push_back({rng.Range(-55.f, 55.f), rng.Range(3.f, 8.f), rng.Range(-55.f, 55.f)});
            velocities.push_back({rng.Range(-8.f, 8.f), rng.Range(-3.f, 3.f), rng.Range(-8.f, 8.f)});
        }
    }
};

struct Toucher : engine::Component {
    int touches = 0;
    void OnCollisionBegin(const engine::Collision&) override { ++touches; }
    void OnCollisionStay(const engine::Collision&) override { ++touches; }
};

void LayerStep(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    Layout layout;
    engine::World world;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Install(world);
    physics.SetGravity({0, 0, 0});
    engine::PhysicsMaterial bouncy{0.f, 0.f, 1.f, engine::MaterialCombine::Minimum, engine::MaterialCombine::Maximum};
    auto box = [&](const Vec3& at, const Vec3& size) {
        engine::SceneObject& o = world.CreateObject("Static");
        o.GetTransform().SetPosition(at);
        auto* c = o.AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetMaterial(bouncy);
    };
    const float h = Layout::kHalf;
    box({0, -0.5f, 0}, {2 * h, 1, 2 * h});
    box({0, 5, 0}, {2 * h, 1, 2 * h});  // a ceiling keeps them in
    box({h, 2, 0}, {1, 12, 2 * h});
    box({-h, 2, 0}, {1, 12, 2 * h});
    box({0, 2, h}, {2 * h, 12, 1});
    box({0, 2, -h}, {2 * h, 12, 1});
    for (size_t i = 6; i < layout.pillars.size(); ++i) box(layout.pillars[i], {1, 2, 1});
    for (size_t i = 0; i < layout.balls.size(); ++i) {
        engine::SceneObject& o = world.CreateObject("Ball");
        o.GetTransform().SetPosition({layout.balls[i].x, 2.5f, layout.balls[i].z});
        o.AddComponent<engine::SphereCollider>()->SetMaterial(bouncy);
        o.AddComponent<Toucher>();
        auto* b = o.AddComponent<engine::Body>();
        b->SetSleepThreshold(0.f);
        b->SetAngularDrag(0.f);
        b->SetVelocity(layout.velocities[i]);
    }
    for (int i = 0; i < 50; ++i) physics.PhysicsStep(0.02f);  // warm up the pair cache and buffers
    long allocations = 0;
    for (auto _ : state) {
        long before = g_allocations.load(std::memory_order_relaxed);
        physics.PhysicsStep(0.02f);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["colliders"] = physics.ColliderCount();
    state.counters["bodies"] = physics.BodyCount();
    state.counters["contacts"] = physics.ContactPairCount();
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LayerStep)->Unit(benchmark::kMicrosecond);

void BulletStep(benchmark::State& state) {
    Layout layout;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &config);
    dynamics.setGravity(btVector3(0, 0, 0));
    dynamics.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto box = [&](const Vec3& at, const Vec3& size) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        o->setFriction(0.f);
        o->setRestitution(1.f);
        o->forceActivationState(ISLAND_SLEEPING);
        dynamics.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(o));
    };
    const float h = Layout::kHalf;
    box({0, -0.5f, 0}, {2 * h, 1, 2 * h});
    box({0, 5, 0}, {2 * h, 1, 2 * h});
    box({h, 2, 0}, {1, 12, 2 * h});
    box({-h, 2, 0}, {1, 12, 2 * h});
    box({0, 2, h}, {2 * h, 12, 1});
    box({0, 2, -h}, {2 * h, 12, 1});
    for (size_t i = 6; i < layout.pillars.size(); ++i) box(layout.pillars[i], {1, 2, 1});
    btSphereShape sphere(0.5f);
    btVector3 inertia;
    sphere.calculateLocalInertia(1.f, inertia);
    for (size_t i = 0; i < layout.balls.size(); ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &sphere, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(layout.balls[i].x, 2.5f, layout.balls[i].z));
        info.m_friction = 0.f;
        info.m_restitution = 1.f;
        auto b = std::make_unique<btRigidBody>(info);
        b->setSleepingThresholds(0.f, 0.f);
        b->setLinearVelocity(btVector3(layout.velocities[i].x, layout.velocities[i].y, layout.velocities[i].z));
        dynamics.addRigidBody(b.get());
        bodies.push_back(std::move(b));
    }
    dynamics.getSolverInfo().m_restitutionVelocityThreshold = 2.f;
    std::vector<btTransform> poses(bodies.size());
    for (int i = 0; i < 50; ++i) dynamics.stepSimulation(0.02f, 0, 0.02f);
    int touching = 0;
    for (auto _ : state) {
        dynamics.stepSimulation(0.02f, 0, 0.02f);
        // What any user of Bullet does after a step: read the poses and walk the contacts.
        for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
        touching = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p)
                if (manifold->getContactPoint(p).getDistance() <= 0.01f) {
                    ++touching;
                    break;
                }
        }
        benchmark::DoNotOptimize(poses.data());
    }
    state.counters["contacts"] = touching;
    for (auto& b : bodies) dynamics.removeRigidBody(b.get());
    for (auto& o : statics) dynamics.removeCollisionObject(o.get());
}
BENCHMARK(BulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
