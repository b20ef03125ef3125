#pragma once
// The vehicle world with flat ground and a 1,200 kg car on four wheel colliders (the front
// pair steered), its health box, a car controller template and car model data with a
// taillight and a door animator; the steering and pedals are the car panel's named axes.

#include <array>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/car/CarController.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/car/SteeringWheels.h"
#include "game/vehicles/VehicleSpecific.h"
#include "VehicleFixture.h"

namespace vehicle_testing {

class CarWorld : public VehicleWorld {
protected:
    static constexpr float kMass = 1200.f;

    void SetUp() override {
        VehicleWorld::SetUp();
        engine::SceneObject& ground = world->CreateObject("Ground");
        ground.SetLayer(engine::Layers::NameToLayer("Terrain"));
        ground.GetTransform().SetPosition(glm::vec3(0.f, -0.5f, 0.f));
        ground.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(4000.f, 1.f, 4000.f));
        engine::InputSystem& input = engine::InputSystem::Of(*world);
        vertical = input.Virtual().CreateAxis("Vertical");
        horizontal = input.Virtual().CreateAxis("Horizontal");
    }

    engine::SceneObject& CarControllerTemplate() {
        if (!carControllerTemplate) {
            carControllerTemplate = &world->CreateObject("CarControllerTemplate");
            carControllerTemplate->SetActive(false);
            carControllerTemplate->AddComponent<game::CarController>();
        }
        return *carControllerTemplate;
    }

    // Model data with one taillight and, when asked, a door animator of 3 s.
    game::CarSpecific& CarSpecificTemplate(bool doorAnimator) {
        engine::SceneObject& o = world->CreateObject("CarSpecificTemplate");
        auto* specific = o.AddComponent<game::CarSpecific>();
        engine::SceneObject& light = world->CreateObject("Taillight");
        light.GetTransform().SetParent(&o.GetTransform(), false);
        light.SetActive(false);
        specific->Taillights.emplace_back(&light);
        if (doorAnimator) specific->CarAnimator.Reset(o.AddComponent<engine::Animator>());
        o.SetActive(false);
        return *specific;
    }

    // A car at `position` facing +z, resting on its wheels (the origin at the ground).
    game::DrivableCar& Car(const glm::vec3& position = glm::vec3(0.f), bool doorAnimator = false) {
        game::DrivableCar& car = Vehicle<game::DrivableCar>(position, "Car");
        engine::SceneObject& o = car.Owner();
        engine::Body& body = *car.MainRigidbody();
        body.SetMass(kMass);
        body.SetUseGravity(true);
        engine::SceneObject& health = car.GetVehicleStatus()->Owner();
        health.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.f, 1.1f, 4.5f));
        health.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.95f, 0.f));
        auto* steering = o.AddComponent<game::SteeringWheels>();
        const glm::vec3 places[4] = {{-0.85f, 0.42f, 1.4f}, {0.85f, 0.42f, 1.4f}, {-0.85f, 0.42f, -1.4f}, {0.85f, 0.42f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& w = world->CreateObject("Wheel" + std::to_string(i));
            w.GetTransform().SetParent(&o.GetTransform(), false);
            w.GetTransform().SetLocalPosition(places[i]);
            auto* wheel = w.AddComponent<engine::WheelCollider>();
            wheel->SetRadius(0.35f);
            wheel->SetSuspensionDistance(0.3f);
            wheels[size_t(i)] = wheel;
            if (i < 2) steering->Wheels.emplace_back(wheel);
        }
        car.steeringWheels.Reset(steering);
        car.wheels.clear();
        for (auto* wheel : wheels) car.wheels.emplace_back(wheel);
        car.VehicleControllerPrefab.Reset(&CarControllerTemplate());
        car.VehicleSpecificPrefab.Reset(&CarSpecificTemplate(doorAnimator));
        car.Init();
        return car;
    }

    game::CarController* Controller(game::DrivableVehicle& car) {
        return dynamic_cast<game::CarController*>(car.controller.Get());
    }

    // Frames of one physics step each.
    void Steps(int n) { Frames(n, 0.02f); }
    void Pedal(float value) { vertical->Update(value); }
    void Steer(float value) { horizontal->Update(value); }

    std::shared_ptr<engine::VirtualAxis> vertical, horizontal;
    std::array<engine::WheelCollider*, 4> wheels{};
    engine::SceneObject* carControllerTemplate = nullptr;
};

}  // namespace vehicle_testing
