// One physics step of 1, 100 and 1,000 heroes made from the hero's template, each walking in a
// circle: the locomotion step (Move), the animator with its root motion and the surface sensor's ray,
// beside the same number of bare capsule bodies on the same ground whose velocity is set by a
// component each step, so that the locomotion's share of a step is visible. The "allocations"
// counter counts heap allocations by operator new per step, "world_exits" the bodies taken out of
// Bullet's world per step (each such exit walks every pair in the world).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/player/animation/AnimationController.h"

#include "MeasureFrames.h"

namespace {

// A move that goes round a circle in about six seconds.
glm::vec3 CircleMove(int step, int index) {
    const float a = float(step) * 0.02f + float(index);
    return {std::sin(a), 0.f, std::cos(a)};
}

// Drives one hero as the player's step does.
struct Walker : engine::Component {
    game::AnimationController* controller = nullptr;
    game::AnimationController::Input record;
    int index = 0, step = 0;
    void OnPhysicsStep() override {
        record.camMove = CircleMove(step++, index);
        record.lookPos = GetTransform().Position() + record.camMove * 100.f;
        controller->Move(record);
    }
};

// Sets a bare body's velocity each step to the same circle.
struct Pusher : engine::Component {
    engine::Body* body = nullptr;
    int index = 0, step = 0;
    void OnPhysicsStep() override { body->SetVelocity(CircleMove(step++, index) * 4.f); }
};

struct Arena {
    engine::World world;
    engine::PhysicsWorld& physics;
    Arena() : physics(engine::PhysicsWorld::Install(world)) {
        engine::SceneObject& ground = world.CreateObject("Ground");
        ground.SetLayer(8);
        ground.GetTransform().SetPosition({400.f, -0.5f, 400.f});
        ground.AddComponent<engine::BoxCollider>()->SetSize({400.f, 1.f, 400.f});
    }
    // Where the city's streets are, hundreds of metres from the origin: world poses there waver
    // in their last digits, and nothing may take that for a move.
    static glm::vec3 Spot(int i) {
        return {float(i % 32) * 4.f + 340.f, 0.f, float(i / 32) * 4.f + 340.f};
    }
    void Run(benchmark::State& state) {
        for (int i = 0; i < 50; ++i) world.Frame(0.02f);  // settling
        const int exits = physics.BodyWorldExits();
        MeasureFrames(state, world, 0);
        state.counters["bodies"] = physics.BodyCount();
        // Bodies taken out of Bullet's world (to be rebuilt) per frame: each walks every pair.
        state.counters["world_exits"] = double(physics.BodyWorldExits() - exits) / double(state.iterations());
    }
};

void HeroesWalking(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
    Arena arena;
    engine::SceneObject* tpl = engine::TemplateLibrary::Of(arena.world).Find("Hero");
    if (!tpl) {
        state.SkipWithError("no hero template");
        return;
    }
    for (int i = 0; i < int(state.range(0)); ++i) {
        engine::SceneObject& hero = arena.world.Instantiate(*tpl, Arena::Spot(i), engine::Quaternion::Identity);
        auto* controller = hero.GetComponent<game::AnimationController>();
        controller->Initialization();
        auto* walker = hero.AddComponent<Walker>();
        walker->controller = controller;
        walker->index = i;
        walker->record.AttackState = game::AttackState{};
    }
    arena.Run(state);
}
BENCHMARK(HeroesWalking)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BareCapsules(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    Arena arena;
    for (int i = 0; i < int(state.range(0)); ++i) {
        engine::SceneObject& o = arena.world.CreateObject("Capsule");
        o.GetTransform().SetPosition(Arena::Spot(i));
        auto* capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0.f, 1.f, 0.f});
        capsule->SetRadius(0.3f);
        auto* body = o.AddComponent<engine::Body>();
        body->SetMass(70.f);
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
        auto* pusher = o.AddComponent<Pusher>();
        pusher->body = body;
        pusher->index = i;
    }
    arena.Run(state);
}
BENCHMARK(BareCapsules)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
