#pragma once
// The heavy-vehicle world with a 1.5 t helicopter parked on it facing +z: its hull box on the health
// object, a flight controller template, model data with a 1 s exit, and a gun controller
// template with a minigun and a launcher firing from two pods; the sticks are the helicopter
// panel's named axes and buttons.

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "game/vehicles/helicopter/DrivableHelicopter.h"
#include "game/vehicles/helicopter/HelicopterController.h"
#include "game/vehicles/helicopter/HelicopterGunController.h"
#include "game/vehicles/helicopter/HelicopterSpecific.h"
#include "../HeavyVehicleWorld.h"

namespace vehicle_testing {

class HelicopterWorld : public HeavyVehicleWorld {
protected:
    void SetUp() override {
        HeavyVehicleWorld::SetUp();
        engine::VirtualInput& input = engine::InputSystem::Of(*world).Virtual();
        vertical = input.CreateAxis("Vertical");
        horizontal = input.CreateAxis("Horizontal");
        climb = input.CreateAxis("Vertical_Heli");
        fire = input.CreateButton("Fire");
        fire2 = input.CreateButton("Fire2");
    }

    engine::SceneObject& GunsTemplate() {
        engine::SceneObject& launcher = LauncherTemplate(100);
        engine::SceneObject& minigun = GunTemplate("Minigun", 8.f, 0.1f);
        engine::SceneObject& o = Template("HeliGun");
        o.AddComponent<engine::AudioSource>();
        auto* gun = o.AddComponent<game::HelicopterGunController>();
        gun->MinigunPrefab.Reset(&minigun);
        gun->LauncherPrefab.Reset(&launcher);
        return o;
    }

    // A helicopter at `position` facing +z; `exitTime` < 0 gives it no model data.
    game::DrivableHelicopter& Helicopter(const glm::vec3& position = glm::vec3(0.f, 0.f, 10.f), float exitTime = 1.f) {
        engine::SceneObject& o = VehicleRoot("Heli", position, 1500.f, glm::vec3(3.f, 2.5f, 8.f));
        engine::SceneObject& rotor = world->CreateObject("Rotor");
        rotor.GetTransform().SetParent(&o.GetTransform(), false);
        rotor.AddComponent<engine::AudioSource>();
        engine::SceneObject& flightTemplate = Template("HeliController");
        flightTemplate.AddComponent<game::HelicopterController>()->GroundLayerMask = 1u << uint32_t(engine::Layers::NameToLayer("Terrain"));
        auto& heli = *o.AddComponent<game::DrivableHelicopter>();
        heli.VehicleControllerPrefab.Reset(&flightTemplate);
        if (exitTime >= 0.f) {
            engine::SceneObject& specific = Template("HeliSpecific");
            specific.AddComponent<game::HelicopterSpecific>()->GetOutAnimationTime = exitTime;
            heli.VehicleSpecificPrefab.Reset(specific.GetComponent<game::HelicopterSpecific>());
        }
        heli.BigBlade.Reset(&Point(o.GetTransform(), "BigBlade", glm::vec3(0.f, 2.6f, 0.f)));
        heli.SmallBlade.Reset(&Point(o.GetTransform(), "SmallBlade", glm::vec3(0.f, 1.8f, -4.f)));
        heli.MinigunPoint.Reset(&Point(o.GetTransform(), "Minigun", glm::vec3(0.f, 0.5f, 4.2f)));
        heli.RocketsPoints = {engine::Ref(&Point(o.GetTransform(), "PodLeft", glm::vec3(-1.8f, 0.8f, 1.f))),
                              engine::Ref(&Point(o.GetTransform(), "PodRight", glm::vec3(1.8f, 0.8f, 1.f)))};
        heli.GunController.Reset(&GunsTemplate());
        o.SetActive(true);
        heli.Init();
        return heli;
    }

    game::HelicopterController* Flight(game::DrivableVehicle& heli) {
        return dynamic_cast<game::HelicopterController*>(heli.controller.Get());
    }
    float Height(game::DrivableVehicle& heli) { return heli.GetTransform().Position().y; }

    std::shared_ptr<engine::VirtualAxis> vertical, horizontal, climb;
    std::shared_ptr<engine::VirtualButton> fire, fire2;
};

}  // namespace vehicle_testing
