#pragma once
// The weapon world (a main camera at the origin looking along +z, the aiming service) with
// flat ground and a 1.5 t helicopter parked on it facing +z: its hull box on the health
// object, a flight controller template, model data with a 1 s exit, and a gun controller
// template with a minigun and a launcher firing from two pods; the sticks are the helicopter
// panel's named axes and buttons.

#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/vehicles/DrivableHelicopter.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/vehicles/helicopter/HelicopterController.h"
#include "game/vehicles/helicopter/HelicopterGunController.h"
#include "game/vehicles/helicopter/HelicopterSpecific.h"
#include "../../combat/WeaponWorld.h"

namespace vehicle_testing {

class HelicopterWorld : public testing_support::WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        engine::SceneObject& ground = world->CreateObject("Ground");
        ground.SetLayer(engine::Layers::NameToLayer("Terrain"));
        ground.GetTransform().SetPosition(glm::vec3(0.f, -0.5f, 0.f));
        ground.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(4000.f, 1.f, 4000.f));
        engine::VirtualInput& input = engine::InputSystem::Of(*world).Virtual();
        vertical = input.CreateAxis("Vertical");
        horizontal = input.CreateAxis("Horizontal");
        climb = input.CreateAxis("Vertical_Heli");
        fire = input.CreateButton("Fire");
        fire2 = input.CreateButton("Fire2");
    }

    engine::SceneObject& Template(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        return o;
    }
    engine::Transform& Point(engine::SceneObject& parent, const std::string& name, const glm::vec3& at) {
        engine::SceneObject& p = world->CreateObject(name);
        p.GetTransform().SetParent(&parent.GetTransform(), false);
        p.GetTransform().SetLocalPosition(at);
        return p.GetTransform();
    }

    engine::SceneObject& GunTemplate() {
        engine::SceneObject& shell = Template("Rocket");
        shell.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        shell.AddComponent<engine::Body>()->SetUseGravity(false);
        shell.AddComponent<game::BallisticProjectile>();
        world->ConvertToTemplate(shell);
        engine::SceneObject& launcherTemplate = Template("Launcher");
        auto* launcher = launcherTemplate.AddComponent<game::RangeWeaponProjectile>();
        launcher->Projectile.object.Reset(&shell);
        launcher->AttackDistance = 200.f;
        launcher->AttackDelay = 0.5f;
        launcher->AmmoCartridgeCapacity = 100;
        launcher->ammoInCartridgeCount = 100;
        launcher->IsFiniteAmmo = false;
        engine::SceneObject& minigunTemplate = Template("Minigun");
        auto* minigun = minigunTemplate.AddComponent<game::RangedWeapon>();
        minigun->AttackDistance = 200.f;
        minigun->Damage = 8.f;
        minigun->AttackDelay = 0.1f;
        minigun->AmmoCartridgeCapacity = 1000;
        minigun->ammoInCartridgeCount = 1000;
        minigun->IsFiniteAmmo = false;
        engine::SceneObject& o = Template("HeliGun");
        o.AddComponent<engine::AudioSource>();
        auto* gun = o.AddComponent<game::HelicopterGunController>();
        gun->MinigunPrefab.Reset(&minigunTemplate);
        gun->LauncherPrefab.Reset(&launcherTemplate);
        return o;
    }

    // A helicopter at `position` facing +z; `exitTime` < 0 gives it no model data.
    game::DrivableHelicopter& Helicopter(const glm::vec3& position = glm::vec3(0.f, 0.f, 10.f), float exitTime = 1.f) {
        engine::SceneObject& o = world->CreateObject("Heli");
        o.GetTransform().SetPosition(position);
        o.SetLayer(engine::Layers::NameToLayer("BigDynamic"));
        auto* body = o.AddComponent<engine::Body>();
        body->SetMass(1500.f);
        engine::SceneObject& source = world->CreateObject("Source");
        source.GetTransform().SetParent(&o.GetTransform(), false);
        auto* box = source.AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(3.f, 2.5f, 8.f));
        box->SetCenter(glm::vec3(0.f, 1.25f, 0.f));
        box->SetIsTrigger(true);
        source.AddComponent<game::VehicleSource>();
        engine::SceneObject& health = world->CreateObject("Health");
        health.GetTransform().SetParent(&o.GetTransform(), false);
        health.GetTransform().SetLocalPosition(glm::vec3(0.f, 1.25f, 0.f));
        health.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(3.f, 2.5f, 8.f));
        health.AddComponent<game::VehicleStatus>();
        engine::SceneObject& rotor = world->CreateObject("Rotor");
        rotor.GetTransform().SetParent(&o.GetTransform(), false);
        rotor.AddComponent<engine::AudioSource>();
        engine::SceneObject& flightTemplate = Template("HeliController");
        flightTemplate.AddComponent<game::HelicopterController>()->GroundLayerMask = 1u << uint32_t(engine::Layers::NameToLayer("Terrain"));
        o.SetActive(false);
        auto& heli = *o.AddComponent<game::DrivableHelicopter>();
        heli.VehicleControllerPrefab.Reset(&flightTemplate);
        if (exitTime >= 0.f) {
            engine::SceneObject& specific = Template("HeliSpecific");
            specific.AddComponent<game::HelicopterSpecific>()->GetOutAnimationTime = exitTime;
            heli.VehicleSpecificPrefab.Reset(specific.GetComponent<game::HelicopterSpecific>());
        }
        heli.BigBlade.Reset(&Point(o, "BigBlade", glm::vec3(0.f, 2.6f, 0.f)));
        heli.SmallBlade.Reset(&Point(o, "SmallBlade", glm::vec3(0.f, 1.8f, -4.f)));
        heli.MinigunPoint.Reset(&Point(o, "Minigun", glm::vec3(0.f, 0.5f, 4.2f)));
        heli.RocketsPoints = {engine::Ref(&Point(o, "PodLeft", glm::vec3(-1.8f, 0.8f, 1.f))),
                              engine::Ref(&Point(o, "PodRight", glm::vec3(1.8f, 0.8f, 1.f)))};
        heli.GunController.Reset(&GunTemplate());
        o.SetActive(true);
        heli.Init();
        return heli;
    }

    game::HelicopterController* Flight(game::DrivableVehicle& heli) {
        return dynamic_cast<game::HelicopterController*>(heli.controller.Get());
    }
    void Steps(int n) { Frames(n, 0.02f); }
    float Height(game::DrivableVehicle& heli) { return heli.GetTransform().Position().y; }

    std::shared_ptr<engine::VirtualAxis> vertical, horizontal, climb;
    std::shared_ptr<engine::VirtualButton> fire, fire2;
};

}  // namespace vehicle_testing
