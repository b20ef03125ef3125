// One physics step of 1 and 100 heroes made from the hero's template in two of his abilities:
// super-flight with the stick forward (the flight movement of the root-motion hook) and rope
// flight towards a hook far above (the rope's flight stage of every step), each beside the
// same number of bare capsule bodies without gravity whose velocity is set, or which are
// pulled towards the same point, by a component each step. The "allocations" counter counts
// heap allocations by operator new per step.
#include <benchmark/benchmark.h>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/player/animation/AnimationController.h"

#include "MeasureFrames.h"

namespace {

// A hook far above the arena: no flight reaches it while the benchmark runs.
constexpr glm::vec3 kHook{0.f, 100000.f, 0.f};

// Drives one hero as the player's step does: the stick forward, looking ahead.
struct Driver : engine::Component {
    game::AnimationController* controller = nullptr;
    game::AnimationController::Input record;
    void OnPhysicsStep() override {
        record.lookPos = GetTransform().Position() + GetTransform().Forward() * 100.f;
        controller->Move(record);
    }
};

// What a bare body gets instead: its velocity set to the cruise, or a pull towards the hook.
struct BareFlyer : engine::Component {
    engine::Body* body = nullptr;
    bool pulled = false;
    void OnPhysicsStep() override {
        if (!pulled) {
            body->SetVelocity(GetTransform().Forward() * 8.f);
            return;
        }
        GetTransform().LookAt(kHook);
        body->AddForce(glm::normalize(kHook - body->Position()) * 800.f);
    }
};

struct Sky {
    engine::World world;
    engine::PhysicsWorld& physics;
    Sky() : physics(engine::PhysicsWorld::Install(world)) {
        engine::Log::SetQuiet(true);
        engine::Files::SetDataPath(CITY_CONTENT_DIR);
        engine::SceneObject& ground = world.CreateObject("Ground");
        ground.SetLayer(8);
        ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<engine::BoxCollider>()->SetSize({400.f, 1.f, 400.f});
        engine::SceneObject& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
    }
    // High in the air, apart from each other.
    static glm::vec3 Spot(int i) { return {float(i % 10) * 8.f - 40.f, 200.f, float(i / 10) * 8.f - 40.f}; }
    void Run(benchmark::State& state) {
        MeasureFrames(state, world, 20);
        state.counters["bodies"] = physics.BodyCount();
    }
    // Heroes from the template; `setUp` puts each in the ability.
    template <class SetUp>
    bool Heroes(int count, SetUp setUp) {
        engine::SceneObject* tpl = engine::TemplateLibrary::Of(world).Find("Hero");
        if (!tpl) return false;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& hero = world.Instantiate(*tpl, Spot(i), engine::Quaternion::Identity);
            auto* controller = hero.GetComponent<game::AnimationController>();
            controller->Initialization();
            auto* driver = hero.AddComponent<Driver>();
            driver->controller = controller;
            driver->record.AttackState = game::AttackState{};
            setUp(*controller, *driver);
        }
        return true;
    }
    void BareBodies(int count, bool pulled) {
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& o = world.CreateObject("Capsule");
            o.GetTransform().SetPosition(Spot(i));
            auto* capsule = o.AddComponent<engine::CapsuleCollider>();
            capsule->SetCenter({0.f, 1.f, 0.f});
            capsule->SetRadius(0.3f);
            auto* body = o.AddComponent<engine::Body>();
            body->SetMass(70.f);
            body->SetUseGravity(false);
            body->SetConstraints(engine::BodyConstraints::FreezeRotation);
            auto* flyer = o.AddComponent<BareFlyer>();
            flyer->body = body;
            flyer->pulled = pulled;
        }
    }
};

void HeroesSuperFlying(benchmark::State& state) {
    Sky sky;
    const bool made = sky.Heroes(int(state.range(0)), [](game::AnimationController& c, Driver& d) {
        // Flying without the ability's management, which would follow the player's state.
        c.StartSuperFly();
        d.record.inputMove = {0.f, 1.f, 0.f};
        d.record.camMove = {0.f, 0.f, 1.f};
    });
    if (!made) {
        state.SkipWithError("no hero template");
        return;
    }
    sky.Run(state);
}
BENCHMARK(HeroesSuperFlying)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BareCruisingBodies(benchmark::State& state) {
    Sky sky;
    sky.BareBodies(int(state.range(0)), false);
    sky.Run(state);
}
BENCHMARK(BareCruisingBodies)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void HeroesOnTheRope(benchmark::State& state) {
    Sky sky;
    const bool made = sky.Heroes(int(state.range(0)), [](game::AnimationController& c, Driver&) {
        c.useRope = true;
        c.ropeIsActive = true;
        c.ropeState = game::AnimationController::RopeShootState::Flying;
        c.target.point = kHook;
        c.target.normal = {0.f, -1.f, 0.f};
    });
    if (!made) {
        state.SkipWithError("no hero template");
        return;
    }
    sky.Run(state);
}
BENCHMARK(HeroesOnTheRope)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BarePulledBodies(benchmark::State& state) {
    Sky sky;
    sky.BareBodies(int(state.range(0)), true);
    sky.Run(state);
}
BENCHMARK(BarePulledBodies)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
