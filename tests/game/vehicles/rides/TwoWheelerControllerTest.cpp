// The motorcycle's and the bicycle's controllers on a flat ground, driven by the named axes:
// the throttle drives the rear wheel, a backward throttle brakes while rolling on and reverses
// slowly from a stop; model data or a controller of another kind are said in the log and
// ridden without a failed cast; the bicycle's pedals wait until the rider sits.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/LogCapture.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/car/SteeringWheels.h"
#include "game/vehicles/rides/BikeAnimatorController.h"
#include "game/vehicles/rides/BikeController.h"
#include "game/vehicles/rides/AnimalContoroller.h"
#include "game/vehicles/rides/AnimalSpecific.h"
#include "game/vehicles/rides/DrivableAnimal.h"
#include "game/vehicles/rides/DrivableBike.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "game/vehicles/rides/MotorcycleController.h"
#include "../VehicleFixture.h"

namespace {

using namespace engine;

// A level, gravity-bound world for one two-wheeler at a time. A test builds the vehicle, calls
// Drive to bind its controller, sets an axis with Update and lets Frames carry the input to the
// wheels, whose torques it then reads through `front` and `rear`.
class TwoWheelerWorld : public vehicle_testing::VehicleWorld {
protected:
    void SetUp() override {
        // The base set-up comes first, because everything below is created in its `world`.
        VehicleWorld::SetUp();
        SceneObject& ground = world->CreateObject("Ground");
        ground.SetLayer(Layers::NameToLayer("Terrain"));
        // A box 1 m thick centred at -0.5 has its top face at y = 0, the height the wheel figures
        // below count from.
        ground.GetTransform().SetPosition(glm::vec3(0.f, -0.5f, 0.f));
        ground.AddComponent<BoxCollider>()->SetSize(glm::vec3(400.f, 1.f, 400.f));
        VirtualInput& input = InputSystem::Of(*world).Virtual();
        vertical = input.CreateAxis("Vertical");
        horizontal = input.CreateAxis("Horizontal");
    }

    // The template stays inactive, so it is only a source for a prefab slot. Fields set on its
    // components before Drive, such as EngineTorque, are the ones the bound controller is later
    // checked for.
    SceneObject& Template(const char* name) {
        SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        return o;
    }

    // A two-wheeler of kind T on its wheels, the front one steered, with that controller.
    template <class T>
    T& OnTwoWheels(SceneObject& controller) {
        // At 0.05 the wheel hubs sit at 0.47; less the radius of 0.33 that leaves a gap of 0.14,
        // within the 0.25 of suspension travel.
        T& bike = Vehicle<T>(glm::vec3(0.f, 0.05f, 0.f), "Bike");
        SceneObject& o = bike.Owner();
        bike.MainRigidbody()->SetUseGravity(true);
        bike.MainRigidbody()->SetMass(500.f);
        SceneObject& health = bike.GetVehicleStatus()->Owner();
        health.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.75f, 0.f));
        // Centred at 0.75 and 0.55 high, the box starts 0.475 above the bike's origin, so the
        // wheels carry the bike and the body doesn't scrape the ground.
        health.AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f, 0.55f, 1.9f));
        // The sign of z decides both the name and the field: positive is the front, as +z is the
        // direction of travel.
        for (float z : {0.75f, -0.75f}) {
            SceneObject& w = world->CreateObject(z > 0.f ? "Front" : "Rear");
            w.GetTransform().SetParent(&o.GetTransform(), false);
            w.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.42f, z));
            auto* wheel = w.AddComponent<WheelCollider>();
            wheel->SetRadius(0.33f);
            wheel->SetSuspensionDistance(0.25f);
            (z > 0.f ? front : rear) = wheel;
        }
        o.AddComponent<game::SteeringWheels>()->Wheels.emplace_back(front);
        // This fills the slot only; the live controller is read from `controller` after Drive.
        bike.VehicleControllerPrefab.Reset(&controller);
        return bike;
    }

    // The model data come in as the base type, so a test can also hand over data of the wrong
    // kind. They and the top speed are in place before Init runs.
    game::DrivableMotorcycle& Motorcycle(game::VehicleSpecific* specific) {
        SceneObject& controller = Template("Moto Controller");
        controller.AddComponent<game::MotorcycleController>()->EngineTorque = 400.f;
        auto& moto = OnTwoWheels<game::DrivableMotorcycle>(controller);
        moto.VehicleSpecificPrefab.Reset(specific);
        moto.MaxSpeed = 120.f;
        moto.Init();
        return moto;
    }

    // Metres per second along the bike's own nose: negative means rolling backwards, and sideways
    // slip or a fall counts for nothing.
    float ForwardSpeed(game::DrivableVehicle& v) {
        engine::Body* rigid = v.MainRigidbody();
        return glm::dot(rigid->Velocity(), rigid->Rotation() * glm::vec3(0.f, 0.f, 1.f));
    }

    std::shared_ptr<VirtualAxis> vertical, horizontal;
    // Each call of OnTwoWheels overwrites both pointers, so they belong to the vehicle built last.
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
};

// The phases build on each other: two seconds of drive give the roll that the brake needs, and
// braking to a stop is what lets the same throttle reverse.
TEST_F(TwoWheelerWorld, TheMotorcycleBrakesAgainstItsRollAndReversesSlowlyFromAStop) {
    SceneObject& specific = Template("Moto Specific");
    auto& moto = Motorcycle(specific.AddComponent<game::MotorcycleSpecific>());
    moto.Drive(nullptr);
    auto* controller = dynamic_cast<game::MotorcycleController*>(moto.controller.Get());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->FrontWheelCollider.Get(), front);
    EXPECT_EQ(controller->RearWheelCollider.Get(), rear);
    // The 35 degrees come from the model data; with data of another kind the angle stays 0, as the
    // next test shows.
    EXPECT_FLOAT_EQ(controller->leanAngle, 35.f);
    vertical->Update(1.f);
    Frames(100, 0.02f);
    EXPECT_GT(ForwardSpeed(moto), 2.f) << "driven forward";
    EXPECT_GT(rear->MotorTorque(), 0.f);

    // Half the throttle backwards while it still rolls on: both wheels brake, the rear harder.
    vertical->Update(-0.5f);
    // A single frame, so the bike is still rolling forward and the throttle must mean braking.
    Frames(1, 0.02f);
    EXPECT_TRUE(controller->isBraking);
    // Half a throttle gives the front a tenth of Brake and the rear a half: with a Brake of 2,500
    // that would be 250 and 1,250.
    EXPECT_FLOAT_EQ(front->BrakeTorque(), 0.5f / 5.f * controller->Brake);
    EXPECT_FLOAT_EQ(rear->BrakeTorque(), 0.5f * controller->Brake);
    // The wait is capped at 500 frames, ten seconds, so a bike that never reverses fails here
    // instead of hanging. The assertion ends the test then, since the checks below need
    // `reversing`.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 500 && !controller->reversing; ++i) Frames(1, 0.02f);
        return controller->reversing;
    }());
    // One more frame gives the controller a pass that starts with `reversing` already set before
    // its torques are read.
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(rear->BrakeTorque(), 0.f);
    EXPECT_FLOAT_EQ(rear->MotorTorque(), -0.5f * 400.f * 0.25f) << "a quarter of the engine backwards";
    Frames(150, 0.02f);
    EXPECT_LT(ForwardSpeed(moto), -0.3f) << "rolling backwards";
    // The factor 3.6 turns m/s into km/h. The motor stops pushing at 10, and the extra 1 leaves
    // room for a slight overshoot.
    EXPECT_GT(ForwardSpeed(moto) * 3.6f, -11.f) << "not past 10 km/h";
}

// Model data of a car on a motorcycle: said once, and the bike rides upright without bars.
TEST_F(TwoWheelerWorld, MotorcycleModelDataOfAnotherKindAreLoggedAndRidden) {
    SceneObject& specific = Template("Car Specific");
    auto& moto = Motorcycle(specific.AddComponent<game::CarSpecific>());
    // The capture has to be open before Drive, which is where the message is written.
    LogCapture log;
    moto.Drive(nullptr);
    EXPECT_TRUE(log.Contains("the motorcycle's model data are not a MotorcycleSpecific"));
    auto* controller = dynamic_cast<game::MotorcycleController*>(moto.controller.Get());
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->leanAngle, 0.f);
    vertical->Update(1.f);
    Frames(100, 0.02f);
    EXPECT_GT(ForwardSpeed(moto), 2.f);
    // An up axis above 0.95 means a tilt of less than about 18 degrees.
    EXPECT_GT(moto.GetTransform().Up().y, 0.95f);
}

// A bicycle carrying a plain controller: its contacts say so once and throw nobody off.
TEST_F(TwoWheelerWorld, ABicycleWithAnotherKindOfControllerLogsItsContactsAndGoesOn) {
    auto* entry = world->CreateObject("Entry").AddComponent<game::PlayerInteractionsManager>();
    auto& bike = OnTwoWheels<game::DrivableBike>(ControllerTemplate());
    bike.Drive(nullptr);
    ASSERT_NE(bike.controller.Get(), nullptr);
    // Drive was given no rider, so the flag is raised by hand.
    entry->inVehicle = true;
    Collision hit;
    // The whole 20 m/s lies along the contact normal, well past the 14.8 at which a grounded
    // bicycle throws its rider, so a weak knock can't be why nobody falls.
    hit.relativeVelocity = glm::vec3(0.f, 0.f, -20.f);
    const ContactPoint points[] = {{glm::vec3(0.f, 0.5f, 1.f), glm::vec3(0.f, 0.f, -1.f)}};
    hit.contacts = points;
    LogCapture log;
    bike.OnCollisionBegin(hit);
    // The same hit again: a message written per contact would be counted twice below.
    bike.OnCollisionBegin(hit);
    int said = 0;
    // Each matching line adds one, the comparison being a bool.
    for (const LogLine& line : log.Lines()) said += line.text.find("the bound controller is not a BikeController") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_NE(bike.controller.Get(), nullptr) << "nobody thrown off";
}

// A ridden animal knocked hard: under its own car-kind controller nothing at all happens (no
// damage, no sound, no line); under a bicycle controller the same knock throws the rider off.
TEST_F(TwoWheelerWorld, ARiddenAnimalsKnockThrowsOffOnlyUnderABicycleController) {
    auto* entry = world->CreateObject("Entry").AddComponent<game::PlayerInteractionsManager>();
    Collision hit;
    hit.relativeVelocity = glm::vec3(0.f, 0.f, -20.f);
    const ContactPoint points[] = {{glm::vec3(0.f, 0.5f, 1.f), glm::vec3(0.f, 0.f, -1.f)}};
    hit.contacts = points;
    struct Case {
        const char* controller;
        bool thrownOff;
    };
    for (const Case& c : {Case{"AnimalContoroller", false}, Case{"BikeController", true}}) {
        SCOPED_TRACE(c.controller);
        SceneObject& controller = Template(c.controller);
        if (c.thrownOff) controller.AddComponent<game::BikeController>();
        else controller.AddComponent<game::AnimalContoroller>();
        // The animal borrows the two-wheeler's body, box and wheels; only its vehicle type and the
        // controller differ between the cases.
        auto& animal = OnTwoWheels<game::DrivableAnimal>(controller);
        animal.Owner().AddComponent<game::AnimalSpecific>();
        animal.Drive(nullptr);
        ASSERT_NE(animal.controller.Get(), nullptr);
        entry->inVehicle = true;
        // Taken before the hit, as both cases must leave the health untouched.
        const float health = animal.GetVehicleStatus()->Health.Current;
        LogCapture log;
        animal.OnCollisionBegin(hit);
        // Two frames let a reaction that comes later than the contact itself still show up in the
        // checks.
        Frames(2);
        EXPECT_FLOAT_EQ(animal.GetVehicleStatus()->Health.Current, health);
        EXPECT_EQ(log.Contains(game::BikeController::DroppedMessage), c.thrownOff);
        if (!c.thrownOff) {
            // The streamed text is evaluated only when the expectation fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        }
        // The rider gets out before the animal is destroyed, and the flag and one frame are
        // cleared away so that the second case starts afresh.
        animal.GetOut();
        entry->inVehicle = false;
        world->Destroy(&animal.Owner());
        Frames(1);
    }
}

// Bound, the bicycle's pedals wait for the rider to sit: two frames and 0.3 s, then "Enter",
// then "Sit" TimeToSit later.
TEST_F(TwoWheelerWorld, TheBicyclePedalsWaitUntilTheRiderSits) {
    auto* entry = world->CreateObject("Entry").AddComponent<game::PlayerInteractionsManager>();
    SceneObject& controllerTemplate = Template("Bike Controller");
    controllerTemplate.AddComponent<game::BikeController>()->EngineTorque = 200.f;
    controllerTemplate.AddComponent<game::BikeAnimatorController>()->TimeToSit = 0.5f;
    auto& bike = OnTwoWheels<game::DrivableBike>(controllerTemplate);
    bike.MaxSpeed = 35.f;
    bike.Drive(nullptr);
    auto* controller = dynamic_cast<game::BikeController*>(bike.controller.Get());
    ASSERT_NE(controller, nullptr);
    // Until the rider sits, `crashed` is what holds the pedals.
    EXPECT_TRUE(controller->crashed);
    entry->inVehicle = true;
    // Full throttle is held from the start, so a rear wheel without torque proves the wait and not
    // a missing input.
    vertical->Update(1.f);
    // Sitting is due after about 0.04 + 0.3 + 0.5 = 0.84 s. The checks at 30 frames (0.6 s) and 55
    // frames (1.1 s) lie on either side of it.
    Frames(30, 0.02f);
    EXPECT_TRUE(controller->crashed) << "0.6 s: not seated yet";
    EXPECT_FLOAT_EQ(rear->MotorTorque(), 0.f);
    Frames(25, 0.02f);
    EXPECT_FALSE(controller->crashed) << "1.1 s: seated";
    // A few frames more for the released pedals to reach the wheel: full throttle then gives the
    // whole EngineTorque of 200.
    Frames(5, 0.02f);
    EXPECT_FLOAT_EQ(rear->MotorTorque(), 200.f);
}

}  // namespace
