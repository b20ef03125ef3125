// Twenty robots folding into their cars and back on a flat ground: one iteration is a whole
// cycle at 50 physics steps a second (the request, 0.3 s of T-pose and 3.54 s of folding, a
// pooled car with the robot's health, then the request back, the car home and 3.54 s of
// unfolding). Beside it the same twenty bodies moved bare through the same frames: made still,
// carried to where the car stands and back, and let go, without the routines, the models, the
// growing box or the pooled cars. The difference is what the fold and the forms cost.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FlatGround.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/transformer/DrivableCarForTransformer.h"
#include "game/vehicles/transformer/Transformer.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kRobots = 20;
// Frames of each half of a cycle: robot to car (0.3 s + 3.54 s) and car to robot (3.54 s),
// each with a few steps to spare (a wait ends on the step after its time has passed).
constexpr int kFoldFrames = 195, kUnfoldFrames = 180;
const glm::vec3 kCarOffset{0.f, 0.f, 3.f};

struct Yard {
    engine::World world;
    std::vector<engine::SceneObject*> bodies;
    std::vector<game::Transformer*> robots;

    explicit Yard(bool transformers) {
        bench_support::SetUpFlatGround(world, kStep);
        engine::SceneObject* car = transformers ? &CarTemplate() : nullptr;
        if (car) game::PoolManager::InstanceOrNull()->InitPoolingPrefab(car, kRobots + 2);
        for (int i = 0; i < kRobots; ++i) {
            engine::SceneObject& o = world.CreateObject("Robot" + std::to_string(i));
            o.GetTransform().SetPosition({12.f * float(i % 5), 0.f, 14.f * float(i / 5)});
            o.AddComponent<engine::Body>()->SetUseGravity(false);
            o.AddComponent<engine::CapsuleCollider>();
            o.AddComponent<game::HumanoidStatusNPC>();
            bodies.push_back(&o);
            if (!car) continue;
            auto* shape = o.AddComponent<game::Transformer>();
            engine::SceneObject& model = Child(o, "RobotModel");
            engine::SceneObject& folding = Child(o, "Folding");
            folding.AddComponent<engine::Animator>();
            folding.SetActive(false);
            engine::SceneObject& boxObject = Child(o, "Folding Box");
            auto* box = boxObject.AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({2.f, 1.5f, 4.5f});
            shape->robotModel.Reset(&model);
            shape->transformationModel.Reset(&folding);
            shape->transformationCollider.Reset(box);
            shape->carOffset = kCarOffset;
            shape->carPrefab.object.Reset(car);
            robots.push_back(shape);
        }
        world.Frame(kStep);
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        return o;
    }

    engine::SceneObject& CarTemplate() {
        engine::SceneObject& controller = world.CreateObject("Controller");
        controller.SetActive(false);
        controller.AddComponent<game::VehicleController>();
        engine::SceneObject& o = world.CreateObject("RobotCar");
        o.SetActive(false);
        o.AddComponent<engine::Body>()->SetUseGravity(false);
        o.AddComponent<engine::BoxCollider>()->SetSize({2.f, 1.5f, 4.5f});
        engine::SceneObject& health = Child(o, "Health");
        health.AddComponent<game::VehicleStatus>();
        engine::SceneObject& source = Child(o, "Source");
        source.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        source.AddComponent<game::VehicleSource>();
        auto* car = o.AddComponent<game::DrivableCarForTransformer>();
        car->VehicleControllerPrefab.Reset(&controller);
        world.ConvertToTemplate(o);
        return o;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kStep);
    }
};

void BM_TwentyRobotsFoldAndUnfold(benchmark::State& state) {
    Yard yard(true);
    for (auto _ : state) {
        for (game::Transformer* robot : yard.robots) robot->Transform();
        yard.Frames(kFoldFrames);
        for (game::Transformer* robot : yard.robots) robot->Transform();
        yard.Frames(kUnfoldFrames);
    }
    int robots = 0;
    for (const game::Transformer* robot : yard.robots)
        robots += robot->currentForm == game::TransformerForm::Robot && !robot->transformating ? 1 : 0;
    if (robots != kRobots) state.SkipWithError("not every robot came back to its feet");
    state.counters["standing robots"] = robots;
    state.counters["frames per cycle"] = kFoldFrames + kUnfoldFrames;
}
BENCHMARK(BM_TwentyRobotsFoldAndUnfold)->Unit(benchmark::kMillisecond);

void BM_TwentyBodiesMovedBare(benchmark::State& state) {
    Yard yard(false);
    constexpr int kTPose = 15;
    for (auto _ : state) {
        yard.Frames(kTPose);
        for (engine::SceneObject* o : yard.bodies) {
            engine::Body* body = o->GetComponent<engine::Body>();
            body->SetVelocity(glm::vec3(0.f));
            body->SetIsKinematic(true);
        }
        yard.Frames(kFoldFrames - kTPose);
        for (engine::SceneObject* o : yard.bodies) o->GetTransform().SetPosition(o->GetTransform().Position() + kCarOffset);
        for (engine::SceneObject* o : yard.bodies) o->GetTransform().SetPosition(o->GetTransform().Position() - kCarOffset);
        yard.Frames(kUnfoldFrames);
        for (engine::SceneObject* o : yard.bodies) o->GetComponent<engine::Body>()->SetIsKinematic(false);
    }
    state.counters["frames per cycle"] = kFoldFrames + kUnfoldFrames;
}
BENCHMARK(BM_TwentyBodiesMovedBare)->Unit(benchmark::kMillisecond);

}  // namespace
