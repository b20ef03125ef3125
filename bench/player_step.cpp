// One physics step of 1 and 20 heroes made from the hero's template, walking in a circle by
// the move stick: the hero's own step (input slots, stamina, health, the move states, the
// camera-relative move and the record) with the locomotion's Move it ends in, beside heroes
// whose Move is called with the same record by a bare component. Both sides run the same
// locomotion, animator and physics, so the difference is the hero's own step. The
// "allocations" counter counts heap allocations by operator new per step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/content/TemplateLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/input/InputManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerInitializer.h"

#include "MeasureFrames.h"

namespace {

// The stick goes round a circle in about six seconds.
glm::vec2 CircleStick(int step) {
    const float a = float(step) * 0.02f;
    return {std::sin(a), std::cos(a)};
}

// Fills the move stick before the heroes' steps, as the input preset does each frame.
struct Stick : engine::Component {
    int step = 0;
    void OnPhysicsStep() override {
        game::Input* slot = game::InputManager::Instance().GetInput(game::InputType::Move);
        slot->Valid = true;
        slot->Value = CircleStick(step++);
    }
};

// Calls Move with the record the hero's step builds from the same stick (the camera looks
// along +z, so the stick reads in the world's axes).
struct Walker : engine::Component {
    game::AnimationController* controller = nullptr;
    game::AnimationController::Input record;
    int step = 0;
    void OnPhysicsStep() override {
        const glm::vec2 stick = CircleStick(step++);
        record.camMove = {stick.x, 0.f, stick.y};
        record.inputMove = {stick.x, stick.y, 0.f};
        record.lookPos = GetTransform().Position() + GetTransform().Forward() * 100.f;
        controller->Move(record);
    }
};

struct Arena {
    engine::World world;
    engine::PhysicsWorld& physics;
    engine::SceneObject* tpl = nullptr;
    Arena() : physics(engine::PhysicsWorld::Install(world)) {
        engine::SceneObject& ground = world.CreateObject("Ground");
        ground.SetLayer(8);
        ground.GetTransform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<engine::BoxCollider>()->SetSize({400.f, 1.f, 400.f});
        world.CreateObject("Stick").AddComponent<Stick>();
        // The game's camera, looking along +z: the stick's forward is the world's.
        engine::SceneObject& camera = world.CreateObject("Main Camera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<game::CameraManager>();
        tpl = engine::TemplateLibrary::Of(world).Find("Hero");
    }
    static glm::vec3 Spot(int i) { return {float(i % 5) * 10.f - 20.f, 0.f, float(i / 5) * 10.f - 20.f}; }
    engine::SceneObject& Hero(int i) { return world.Instantiate(*tpl, Spot(i), engine::Quaternion::Identity); }
    void Run(benchmark::State& state) {
        MeasureFrames(state, world, 50);
    }
};

// Makes the heroes, each readied by `setUp`, and measures the step.
template <class F>
void RunHeroes(benchmark::State& state, F setUp) {
    engine::Log::SetQuiet(true);
    engine::Files::SetDataPath(CITY_CONTENT_DIR);
    Arena arena;
    if (!arena.tpl) {
        state.SkipWithError("no hero template");
        return;
    }
    for (int i = 0; i < int(state.range(0)); ++i) setUp(arena.Hero(i));
    arena.Run(state);
}

void HeroesPlayed(benchmark::State& state) {
    RunHeroes(state, [](engine::SceneObject& hero) { hero.GetComponent<game::PlayerInitializer>()->Initialaize(); });
}
BENCHMARK(HeroesPlayed)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

void HeroesMovedBare(benchmark::State& state) {
    RunHeroes(state, [](engine::SceneObject& hero) {
        // The hero's own step stays idle: it runs only once he is set up.
        auto* controller = hero.GetComponent<game::AnimationController>();
        controller->Initialization();
        auto* walker = hero.AddComponent<Walker>();
        walker->controller = controller;
        walker->record.AttackState = game::AttackState{};
    });
}
BENCHMARK(HeroesMovedBare)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
