/*
 * Builds a playable entry scene on top of the base vehicle world, so that a test can seat a hero
 * with one or two calls. The set-up makes the entry manager, its two buttons and the hero; cars
 * and cameras are left to the tests, which ask for them when needed. A car made here is written
 * straight into the manager as its chosen vehicle, so a test can start at the entry itself without
 * running the sensor or the choice. The pointers kept as fields refer to objects that live in the
 * world.
 */
#pragma once
// The vehicle world with the entry manager (its get-in button with a badge, its get-out
// button), a hero with his own component, locomotion controller, rig, sensor and driver proxy
// template, and a car whose model data carry the driver rig.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/config/EmptyConfig.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/entry/CharacterSensor.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/car/DrivableCar.h"
#include "game/vehicles/VehicleSpecific.h"
#include "VehicleFixture.h"

namespace vehicle_testing {

// A camera mode that writes down the configurations it is asked for.
class ConfigRecordingMode : public game::CameraMode {
public:
    // Assigned after the component has been added, so the rig's root must stay off until each mode
    // has its kind.
    game::Modes::Type kind = game::Modes::Type::ThirdPerson;
    std::vector<std::string> configurations;

    game::Modes::Type Type() const override { return kind; }
    // Notes the name first and then passes it to the base, so recording does not replace the
    // normal switch.
    void SetCameraConfigMode(const std::string& modeName) override {
        configurations.push_back(modeName);
        game::CameraMode::SetCameraConfigMode(modeName);
    }
};

class SeatWorld : public VehicleWorld {
protected:
    // The base set-up has to run first: the objects below are created in its world, and the hero
    // is entered in its registry.
    void SetUp() override {
        VehicleWorld::SetUp();
        engine::SceneObject& managerObject = world->CreateObject("Interactions");
        entry = managerObject.AddComponent<game::PlayerInteractionsManager>();
        getIn = &Button("GetIn");
        engine::SceneObject& badge = world->CreateObject("Badge");
        // The badge becomes child 0 of the get-in button, and the rewarded vehicle test looks it
        // up by that index.
        badge.GetTransform().SetParent(&getIn->GetTransform(), false);
        getOut = &Button("GetOut");
        entry->GetInVehicleButton.Reset(getIn);
        entry->GetOutVehicleButton.Reset(getOut);
        MakeHero();
    }

    engine::Button& Button(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.AddComponent<engine::Image>();
        auto* button = o.AddComponent<engine::Button>();
        // Buttons start hidden, so one that a test finds active has been shown since the set-up.
        o.SetActive(false);
        return *button;
    }

    void MakeHero() {
        engine::SceneObject& o = world->CreateObject("Hero");
        o.SetTag("Player");
        auto* body = o.AddComponent<engine::Body>();
        // Without gravity the hero keeps the height a test gives him, whether or not there is
        // ground below.
        body->SetUseGravity(false);
        auto* capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.3f);
        o.AddComponent<engine::Animator>();
        hero = o.AddComponent<game::Player>();
        hero->Faction = game::Faction::Player;
        // Body, collider and ragdoll are wired before Init, and the hero is registered after it.
        hero->rigidbody.Reset(body);
        hero->collider.Reset(capsule);
        hero->Ragdoll.Reset(&RagdollTemplate("HeroRagdoll"));
        hero->Init();
        registry.RegisterPlayer(*hero);
        locomotion = o.AddComponent<game::AnimationController>();
        locomotion->ComponentInitialize();
        // Set by hand because the entry gate refuses a hero who is not on the ground.
        locomotion->AnimOnGround = true;
        Skeleton(o, glm::vec3(0.f, 0.5f, 0.f));
        engine::SceneObject& sensorObject = world->CreateObject("CharacterSensor");
        sensorObject.GetTransform().SetParent(&o.GetTransform(), false);
        auto* sphere = sensorObject.AddComponent<engine::SphereCollider>();
        // The reach of the trigger: a car 2 ahead is sensed, while a hero moved 17 away from his
        // car has lost it.
        sphere->SetRadius(4.f);
        sphere->SetIsTrigger(true);
        hero->CharacterSensor.Reset(sensorObject.AddComponent<game::CharacterSensor>());
        engine::SceneObject& proxy = world->CreateObject("DriverStatus");
        // The template stays off, so that it does not act as a driver proxy in the world itself.
        proxy.SetActive(false);
        proxy.AddComponent<game::DriverStatus>();
        hero->DriverStatusPrefab.Reset(&proxy);
    }

    // Model data whose hero seat rig stands 0.4 above the vehicle.
    game::VehicleSpecific& SpecificTemplate() {
        engine::SceneObject& o = world->CreateObject("CarSpecific");
        auto* specific = o.AddComponent<game::VehicleSpecific>();
        engine::SceneObject& seat = world->CreateObject("PlayerSeat");
        seat.GetTransform().SetParent(&o.GetTransform(), false);
        seat.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.4f, 0.f));
        Skeleton(seat, glm::vec3(0.f, 0.1f, 0.f));
        specific->PlayerOnlySkeleton.Reset(&seat.GetTransform());
        // Kept apart from the seat rig's own offset; the seating test expects the proxy at exactly
        // this local position.
        specific->PlayerDriverStatusPosition = glm::vec3(0.f, 1.f, 0.2f);
        o.SetActive(false);
        return *specific;
    }

    // A car 3 ahead of the hero with a seat rig, chosen by the entry manager.
    template <class T = game::DrivableCar>
    T& ChosenVehicle(const glm::vec3& position = glm::vec3(0.f, 0.f, 3.f)) {
        T& vehicle = Vehicle<T>(position);
        vehicle.VehicleSpecificPrefab.Reset(&SpecificTemplate());
        engine::SceneObject& jump = world->CreateObject("JumpOut");
        jump.GetTransform().SetParent(&vehicle.GetTransform(), false);
        // Three to the left, away from the door, so that a test can tell a jump from a step out.
        // An unturned car at (0, 0, 3) has its jump point at (-3, 0, 3).
        jump.GetTransform().SetLocalPosition(glm::vec3(-3.f, 0.f, 0.f));
        vehicle.VehiclePoints.JumpOutPosition.Reset(&jump.GetTransform());
        // Stands in for the sensor and ChooseVehicle, so the car is chosen whatever its distance
        // from the hero.
        entry->LastDrivableVehicle.Reset(&vehicle);
        return vehicle;
    }

    // The game camera with an on-foot (start), a vehicle and a dead mode.
    void CameraRig() {
        engine::SceneObject& root = world->CreateObject("GameCamera");
        // The root is off while the rig is put together and goes on last, when the modes have
        // their kinds and the manager knows its starting mode.
        root.SetActive(false);
        engine::SceneObject& cam = world->CreateObject("Main Camera");
        cam.GetTransform().SetParent(&root.GetTransform());
        cam.AddComponent<engine::Camera>();
        onFoot = CameraModeObject(root, "OnFoot", game::Modes::Type::ThirdPerson);
        driving = CameraModeObject(root, "Driving", game::Modes::Type::ThirdPersonVehicle);
        dead = CameraModeObject(root, "Dead", game::Modes::Type::Dead);
        cameras = cam.AddComponent<game::CameraManager>();
        cameras->ActivateModeOnStart.Reset(onFoot);
        root.SetActive(true);
    }
    // Makes one mode under the rig's root, with its configuration component added before the mode
    // itself.
    ConfigRecordingMode* CameraModeObject(engine::SceneObject& root, const char* name, game::Modes::Type kind) {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&root.GetTransform());
        o.AddComponent<game::EmptyConfig>();
        auto* mode = o.AddComponent<ConfigRecordingMode>();
        mode->kind = kind;
        return mode;
    }

    // The camera manager and the three modes below are null until a test calls CameraRig.
    game::CameraManager* cameras = nullptr;
    ConfigRecordingMode *onFoot = nullptr, *driving = nullptr, *dead = nullptr;
    game::PlayerInteractionsManager* entry = nullptr;
    engine::Button* getIn = nullptr;
    engine::Button* getOut = nullptr;
    game::Player* hero = nullptr;
    game::AnimationController* locomotion = nullptr;
};

}  // namespace vehicle_testing
