// The hero's car driven for 60 s at 60 physics steps a second (3,600 timed steps, the pedal
// held down on a flat ground, up to its top speed of 100 km/h), beside the same body on the
// same four wheel colliders pushed by a bare component with the force and torques the
// controller gives at full throttle below that speed: the difference is what the car
// controller and the vehicle's own hooks cost per step.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "FlatGround.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/car/SimpleWheelController.h"
#include "game/vehicles/car/SteeringWheels.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/damage/VehicleStatus.h"

#include "MeasureFrames.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kSteps = 60 * 60;

// What the controller does at full throttle below the top speed, without the controller.
struct BarePush : engine::Component {
    engine::Body* body = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};
    void OnPhysicsStep() override {
        const float dt = engine::Time::FixedDeltaTime();
        const bool below = glm::dot(body->Velocity(), body->Rotation() * glm::vec3(0.f, 0.f, 1.f)) * 3.6f < 100.f;
        if (below) body->AddRelativeForce(glm::vec3(0.f, 0.f, 800000.f * dt));
        for (engine::WheelCollider* w : wheels) w->SetMotorTorque(below ? dt * 30000.f / 4.f : 0.f);
    }
};

struct Street {
    engine::World world;
    std::shared_ptr<engine::VirtualAxis> pedal;
    engine::SceneObject* carObject = nullptr;

    Street() {
        bench_support::SetUpFlatGround(world, kStep);
        pedal = engine::InputSystem::Of(world).Virtual().CreateAxis("Vertical");
        pedal->Update(1.f);
    }
    ~Street() { engine::Time::SetFixedDeltaTime(0.02f); }

    // The body, hull and wheels of the demo car; `drivable` adds the vehicle with its parts.
    std::array<engine::WheelCollider*, 4> Car(bool drivable) {
        engine::SceneObject& o = world.CreateObject("Car");
        o.GetTransform().SetPosition({0.f, 0.f, -2000.f});
        carObject = &o;
        auto* body = o.AddComponent<engine::Body>();
        body->SetMass(1200.f);
        engine::SceneObject& health = world.CreateObject("Health");
        health.GetTransform().SetParent(&o.GetTransform(), false);
        health.GetTransform().SetLocalPosition({0.f, 0.95f, 0.f});
        health.AddComponent<engine::BoxCollider>()->SetSize({2.f, 1.1f, 4.5f});
        std::array<engine::WheelCollider*, 4> wheels{};
        const glm::vec3 places[4] = {{-0.85f, 0.42f, 1.4f}, {0.85f, 0.42f, 1.4f}, {-0.85f, 0.42f, -1.4f}, {0.85f, 0.42f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& w = world.CreateObject("Wheel" + std::to_string(i));
            w.GetTransform().SetParent(&o.GetTransform(), false);
            w.GetTransform().SetLocalPosition(places[i]);
            wheels[size_t(i)] = w.AddComponent<engine::WheelCollider>();
            wheels[size_t(i)]->SetRadius(0.35f);
            wheels[size_t(i)]->SetSuspensionDistance(0.3f);
            engine::SceneObject& tyre = world.CreateObject("Tyre");
            tyre.GetTransform().SetParent(&w.GetTransform(), false);
            if (drivable) w.AddComponent<game::SimpleWheelController>();
        }
        if (!drivable) {
            auto* push = o.AddComponent<BarePush>();
            push->body = body;
            push->wheels = wheels;
            return wheels;
        }
        health.AddComponent<game::VehicleStatus>();
        engine::SceneObject& source = world.CreateObject("Source");
        source.GetTransform().SetParent(&o.GetTransform(), false);
        source.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        source.AddComponent<game::VehicleSource>();
        auto* steering = o.AddComponent<game::SteeringWheels>();
        steering->Wheels = {engine::Ref<engine::WheelCollider>(wheels[0]), engine::Ref<engine::WheelCollider>(wheels[1])};
        auto* car = o.AddComponent<game::DrivableCar>();
        engine::SceneObject& controller = world.CreateObject("Car Controller");
        controller.SetActive(false);
        controller.AddComponent<game::CarController>();
        engine::SceneObject& specific = world.CreateObject("Car Specific");
        specific.SetActive(false);
        specific.AddComponent<game::CarSpecific>();
        car->VehicleControllerPrefab.Reset(&controller);
        car->VehicleSpecificPrefab.Reset(specific.GetComponent<game::CarSpecific>());
        car->Init();
        car->Drive(nullptr);
        return wheels;
    }
};

void Run(benchmark::State& state, bool drivable) {
    Street street;
    street.Car(drivable);
    MeasureFrames(state, street.world, 30, kStep);
    state.counters["km/h"] = glm::length(street.carObject->GetComponent<engine::Body>()->Velocity()) * 3.6f;
}

void PlayersCarDriven(benchmark::State& state) { Run(state, true); }
BENCHMARK(PlayersCarDriven)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BareBodyOnWheels(benchmark::State& state) { Run(state, false); }
BENCHMARK(BareBodyOnWheels)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
