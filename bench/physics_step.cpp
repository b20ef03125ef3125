// One physics step of an arena with 1,000 static colliders and 50, 200 or 800 moving balls,
// through the engine's physics and with Bullet's own calls for the same scene built the way
// the layer builds it (plain sphere shapes, the same masses, inertia, materials, sleep
// thresholds and solver settings), so that the layer's share (reading moved objects, writing
// poses back, contact tracking and delivery) is visible. Each benchmark's set-up first runs
// both sides to the same step and refuses to measure unless they have the same number of
// touching pairs: the two sides must simulate the same thing. The "allocations" counter counts
// heap allocations by operator new per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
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

constexpr int kWarmUp = 50;  // steps before timing: the pair cache and buffers fill
constexpr float kStep = 0.02f;

// The arena: floor, ceiling and four walls, a 25 x 40 grid of pillars (less six), and balls
// that bounce around for ever (no gravity, no friction, full bounce).
struct Layout {
    struct Box {
        Vec3 at, size;
    };
    std::vector<Box> statics;
    std::vector<Vec3> balls, velocities;
    static constexpr float kHalf = 60.f;
    explicit Layout(int ballCount) {
        const float h = kHalf;
        statics = {{{0, -0.5f, 0}, {2 * h, 1, 2 * h}}, {{0, 5, 0}, {2 * h, 1, 2 * h}},  // a ceiling keeps them in
                   {{h, 2, 0}, {1, 12, 2 * h}},        {{-h, 2, 0}, {1, 12, 2 * h}},
                   {{0, 2, h}, {2 * h, 12, 1}},        {{0, 2, -h}, {2 * h, 12, 1}}};
        int pillar = 0;
        for (int x = 0; x < 25; ++x)
            for (int z = 0; z < 40; ++z)
                if (pillar++ >= 6) statics.push_back({{-57.f + 4.75f * float(x), 1.f, -58.f + 3.f * float(z)}, {1, 2, 1}});
        engine::RandomGenerator rng(7);
        for (int i = 0; i < ballCount; ++i) {
            balls.push_back({rng.Range(-55.f, 55.f), 2.5f, rng.Range(-55.f, 55.f)});
            velocities.push_back({rng.Range(-8.f, 8.f), rng.Range(-3.f, 3.f), rng.Range(-8.f, 8.f)});
        }
    }
};

// What both sides give every ball: the layer's defaults, and the sleep threshold as the layer
// turns it into Bullet's.
constexpr float kSleepEnergy = 0.005f;
constexpr float kAngularDrag = 0.f;

struct Toucher : engine::Component {
    int touches = 0;
    void OnCollisionBegin(const engine::Collision&) override { ++touches; }
    void OnCollisionStay(const engine::Collision&) override { ++touches; }
};

// The arena through the engine.
struct LayerArena {
    engine::World world;
    engine::PhysicsWorld& physics;

    explicit LayerArena(const Layout& layout) : physics(engine::PhysicsWorld::Install(world)) {
        engine::Log::SetQuiet(true);
        physics.SetGravity({0, 0, 0});
        engine::PhysicsMaterial bouncy{0.f, 0.f, 1.f, engine::MaterialCombine::Minimum, engine::MaterialCombine::Maximum};
        for (const Layout::Box& b : layout.statics) {
            engine::SceneObject& o = world.CreateObject("Static");
            o.GetTransform().SetPosition(b.at);
            auto* c = o.AddComponent<engine::BoxCollider>();
            c->SetSize(b.size);
            c->SetMaterial(bouncy);
        }
        for (size_t i = 0; i < layout.balls.size(); ++i) {
            engine::SceneObject& o = world.CreateObject("Ball");
            o.GetTransform().SetPosition(layout.balls[i]);
            o.AddComponent<engine::SphereCollider>()->SetMaterial(bouncy);
            o.AddComponent<Toucher>();
            auto* b = o.AddComponent<engine::Body>();
            b->SetSleepThreshold(kSleepEnergy);
            b->SetAngularDrag(kAngularDrag);
            b->SetVelocity(layout.velocities[i]);
        }
    }
    void Step() { physics.PhysicsStep(kStep); }
    int Contacts() const { return physics.ContactPairCount(); }
};

// The same arena with Bullet's own calls, set up as the layer sets up its world and bodies.
struct BareArena {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> poses;
    int touching = 0;

    explicit BareArena(const Layout& layout) {
        dynamics.setGravity(btVector3(0, 0, 0));
        dynamics.setForceUpdateAllAabbs(false);
        btContactSolverInfo& info = dynamics.getSolverInfo();
        info.m_numIterations = 10;
        info.m_restitutionVelocityThreshold = 2.f;
        info.m_splitImpulse = true;
        info.m_splitImpulsePenetrationThreshold = 0.f;
        // Friction 0 and bounce 1 on every side: Bullet's own combination (products) gives
        // what the layer's material combination gives.
        for (const Layout::Box& b : layout.statics) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.at.x, b.at.y, b.at.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->setFriction(0.f);
            o->setRestitution(1.f);
            o->forceActivationState(ISLAND_SLEEPING);
            dynamics.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(o));
        }
        shapes.push_back(std::make_unique<btSphereShape>(0.5f));
        btCollisionShape* sphere = shapes.back().get();
        btVector3 inertia;
        sphere->calculateLocalInertia(1.f, inertia);
        const float sleep = std::sqrt(2.f * kSleepEnergy);
        for (size_t i = 0; i < layout.balls.size(); ++i) {
            btRigidBody::btRigidBodyConstructionInfo ci(1.f, nullptr, sphere, inertia);
            ci.m_startWorldTransform.setOrigin(btVector3(layout.balls[i].x, layout.balls[i].y, layout.balls[i].z));
            ci.m_friction = 0.f;
            ci.m_restitution = 1.f;
            auto b = std::make_unique<btRigidBody>(ci);
            b->setSleepingThresholds(sleep, sleep);
            b->setDamping(0.f, 0.f);
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(btVector3(0, 0, 0));
            b->setLinearVelocity(btVector3(layout.velocities[i].x, layout.velocities[i].y, layout.velocities[i].z));
            dynamics.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        poses.resize(bodies.size());
    }
    ~BareArena() {
        for (auto& b : bodies) dynamics.removeRigidBody(b.get());
        for (auto& o : statics) dynamics.removeCollisionObject(o.get());
    }
    // What any user of Bullet does after a step: read the poses and walk the touching pairs
    // (points as close as the layer counts touching).
    void Step() {
        dynamics.stepSimulation(kStep, 0, kStep);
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
    int Contacts() const { return touching; }
};

// Both sides run to the end of the warm-up; false (and the benchmark skipped with the two
// counts) unless they touch in as many pairs at each of the last steps.
bool SameContacts(benchmark::State& state, const Layout& layout) {
    LayerArena layer(layout);
    BareArena bare(layout);
    int touchingSteps = 0;
    for (int i = 0; i < kWarmUp; ++i) {
        layer.Step();
        bare.Step();
        if (layer.Contacts() != bare.Contacts()) {
            state.SkipWithError(("step " + std::to_string(i) + ": the layer touches in " + std::to_string(layer.Contacts()) +
                                 " pairs, bare Bullet in " + std::to_string(bare.Contacts()))
                                    .c_str());
            return false;
        }
        if (layer.Contacts() > 0) ++touchingSteps;
    }
    if (touchingSteps == 0) {
        state.SkipWithError("no contacts during the warm-up: the arena compares nothing");
        return false;
    }
    return true;
}

template <class Arena>
void MeasureStep(benchmark::State& state) {
    const Layout layout(int(state.range(0)));
    if (!SameContacts(state, layout)) return;
    Arena arena(layout);
    for (int i = 0; i < kWarmUp; ++i) arena.Step();
    long allocations = 0, contacts = 0;
    for (auto _ : state) {
        long before = g_allocations.load(std::memory_order_relaxed);
        arena.Step();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        contacts += arena.Contacts();
    }
    state.counters["contacts"] = benchmark::Counter(double(contacts), benchmark::Counter::kAvgIterations);
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

void LayerStep(benchmark::State& state) { MeasureStep<LayerArena>(state); }
void BulletStep(benchmark::State& state) { MeasureStep<BareArena>(state); }
BENCHMARK(LayerStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
