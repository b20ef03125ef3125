// Fifty motorcycles and fifty bicycles ridden for 60 s at 50 physics steps a second on a flat
// ground by scripted riders (full throttle, the stick swinging slowly from side to side),
// beside the same bodies on the same wheels driven by a bare component that sets the rear
// wheel's torque and the front wheel's angle each frame. The difference is what the two
// controllers (input, steering, brakes, gears, lean, roll and upright hold, the rider's
// stamina) and their vehicles' own hooks cost per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/car/SteeringWheels.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/rides/BikeAnimatorController.h"
#include "game/vehicles/rides/BikeController.h"
#include "game/vehicles/rides/DrivableBike.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "game/vehicles/rides/MotorcycleController.h"

#include "MeasureFrames.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSteps = 50 * 60;
constexpr int kEach = 50;

// The throttle and the stick of every rider: the stick swings once in eight seconds.
struct ScriptedRiders : engine::Component {
    std::shared_ptr<engine::VirtualAxis> vertical, horizontal;
    float t = 0.f;
    void OnFrame() override {
        t += engine::Time::DeltaTime();
        vertical->Update(1.f);
        horizontal->Update(0.3f * std::sin(t * 0.785f));
    }
};

// What the controllers give the wheels, without them: the rear wheel's torque and the front
// wheel's angle.
struct BareRider : engine::Component {
    engine::WheelCollider* front = nullptr;
    engine::WheelCollider* rear = nullptr;
    float torque = 0.f, t = 0.f;
    void OnFrame() override {
        t += engine::Time::DeltaTime();
        front->SetSteerAngle(12.f * std::sin(t * 0.785f));
        rear->SetMotorTorque(torque);
    }
};

struct Street {
    engine::World world;
    ScriptedRiders* riders = nullptr;
    engine::SceneObject* motoController = nullptr;
    engine::SceneObject* bikeController = nullptr;
    game::MotorcycleSpecific* motoSpecific = nullptr;

    Street() {
        bench_support::SetUpFlatGround(world, kStep);
        riders = world.CreateObject("Riders").AddComponent<ScriptedRiders>();
        engine::VirtualInput& input = engine::InputSystem::Of(world).Virtual();
        riders->vertical = input.CreateAxis("Vertical");
        riders->horizontal = input.CreateAxis("Horizontal");
    }

    engine::SceneObject& Template(const std::string& name) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        return o;
    }

    engine::WheelCollider& Wheel(engine::SceneObject& bike, float z) {
        engine::SceneObject& w = world.CreateObject("Wheel");
        w.GetTransform().SetParent(&bike.GetTransform(), false);
        w.GetTransform().SetLocalPosition({0.f, 0.42f, z});
        auto* wheel = w.AddComponent<engine::WheelCollider>();
        wheel->SetRadius(0.33f);
        wheel->SetSuspensionDistance(0.25f);
        return *wheel;
    }

    // A two-wheeler's root with its body, hull, source box and wheels, `lane` metres across.
    engine::SceneObject& Root(const char* name, int lane, bool drivable) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition({float(lane) * 12.f, 0.05f, 0.f});
        o.AddComponent<engine::Body>()->SetMass(500.f);
        engine::SceneObject& health = world.CreateObject("Health");
        health.GetTransform().SetParent(&o.GetTransform(), false);
        health.GetTransform().SetLocalPosition({0.f, 0.75f, 0.f});
        health.AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.55f, 1.9f});
        engine::SceneObject& source = world.CreateObject("Source");
        source.GetTransform().SetParent(&o.GetTransform(), false);
        auto* box = source.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({0.8f, 1.2f, 2.2f});
        if (drivable) {
            health.AddComponent<game::VehicleStatus>();
            source.AddComponent<game::VehicleSource>();
        }
        engine::WheelCollider& front = Wheel(o, 0.75f);
        engine::WheelCollider& rear = Wheel(o, -0.75f);
        if (drivable) {
            o.AddComponent<game::SteeringWheels>()->Wheels.emplace_back(&front);
        } else {
            auto* bare = o.AddComponent<BareRider>();
            bare->front = &front;
            bare->rear = &rear;
            bare->torque = 300.f;
        }
        return o;
    }

    void Motorcycle(int lane, bool drivable) {
        engine::SceneObject& o = Root("Motorcycle", lane, drivable);
        if (!drivable) {
            o.SetActive(true);
            return;
        }
        if (!motoController) {
            motoController = &Template("Moto Controller");
            motoController->AddComponent<game::MotorcycleController>()->EngineTorque = 400.f;
            motoSpecific = Template("Moto Specific").AddComponent<game::MotorcycleSpecific>();
        }
        auto* moto = o.AddComponent<game::DrivableMotorcycle>();
        moto->VehicleControllerPrefab.Reset(motoController);
        moto->VehicleSpecificPrefab.Reset(motoSpecific);
        moto->MaxSpeed = 120.f;
        o.SetActive(true);
        moto->Init();
        moto->Drive(nullptr);
    }

    void Bicycle(int lane, bool drivable) {
        engine::SceneObject& o = Root("Bicycle", lane, drivable);
        if (!drivable) {
            o.SetActive(true);
            return;
        }
        if (!bikeController) {
            bikeController = &Template("Bike Controller");
            bikeController->AddComponent<game::BikeController>()->EngineTorque = 200.f;
            bikeController->AddComponent<game::BikeAnimatorController>();
        }
        auto* bike = o.AddComponent<game::DrivableBike>();
        bike->VehicleControllerPrefab.Reset(bikeController);
        bike->MaxSpeed = 35.f;
        o.SetActive(true);
        bike->Init();
        bike->Drive(nullptr);
        // The scripted rider sits at once.
        if (auto* bound = dynamic_cast<game::BikeController*>(bike->controller.Get())) bound->crashed = false;
    }
};

void Run(benchmark::State& state, bool drivable) {
    Street street;
    for (int i = 0; i < kEach; ++i) {
        street.Motorcycle(2 * i, drivable);
        street.Bicycle(2 * i + 1, drivable);
    }
    MeasureFrames(state, street.world, 30, kStep);
    engine::Time::SetFixedDeltaTime(0.02f);
}

void FiftyMotorcyclesAndFiftyBicyclesRidden(benchmark::State& state) { Run(state, true); }
BENCHMARK(FiftyMotorcyclesAndFiftyBicyclesRidden)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
void TheSameBodiesOnBareWheels(benchmark::State& state) { Run(state, false); }
BENCHMARK(TheSameBodiesOnBareWheels)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
