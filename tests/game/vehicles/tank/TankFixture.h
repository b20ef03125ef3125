/*
 * Builds a complete tank in code on top of the car world, so that tests can drive it and fire its
 * gun without scene assets. Tank() takes a bare vehicle from the base fixture, hangs the hull,
 * wheels and turret on it, points it at its templates and calls Init last, once every reference is
 * in place. The controller template is made once and shared by later tanks of the same test, while
 * the gun and launcher templates are made anew for each armed tank.
 */
#pragma once
// The vehicle world with flat ground and a 3 t tank on two rows of four wheel colliders, its
// hull box on the health object, a turret body on a hinge over the hull with a barrel and a
// muzzle, a tank controller template and a gun controller template whose launcher fires
// slow shells; the sticks are the tank panel's named axes and "Fire".

#include <array>
#include <memory>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/vehicles/tank/TankController.h"
#include "game/vehicles/tank/TankGunController.h"
#include "../CarFixture.h"

namespace vehicle_testing {

class TankWorld : public CarWorld {
protected:
    static constexpr float kTankMass = 3000.f;

    // The base goes first because the button is created on the input system of its world.
    void SetUp() override {
        CarWorld::SetUp();
        fire = engine::InputSystem::Of(*world).Virtual().CreateButton("Fire");
    }

    // The object is switched off before the caller adds components, so they are attached to an
    // inactive object.
    engine::SceneObject& Template(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        return o;
    }

    // A launcher of one shell a magazine, reloading in `reload` seconds.
    engine::SceneObject& LauncherTemplate(float reload) {
        engine::SceneObject& shell = Template("Shell");
        shell.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        shell.AddComponent<engine::Body>()->SetUseGravity(false);
        shell.AddComponent<game::BallisticProjectile>()->ProjectileDamage = 40.f;
        // Converted only once collider, body and damage are on it, and before the launcher refers
        // to it.
        world->ConvertToTemplate(shell);
        engine::SceneObject& o = Template("Launcher");
        auto* launcher = o.AddComponent<game::RangeWeaponProjectile>();
        launcher->Projectile.object.Reset(&shell);
        launcher->AttackDistance = 200.f;
        launcher->AttackDelay = 0.2f;
        launcher->RechargeDelay = reload;
        // Capacity and loaded count are both one, so the first shot is ready at once and the
        // second has to wait for `reload`.
        launcher->AmmoCartridgeCapacity = 1;
        launcher->ammoInCartridgeCount = 1;
        launcher->IsFiniteAmmo = false;
        launcher->ProjectileSpeedRate = 20.f;
        // The launcher's own transform serves as its muzzle.
        launcher->Muzzle.Reset(&o.GetTransform());
        return o;
    }

    // A tank at `position` facing +z; with `gun`, the gun controller template and the turret.
    game::DrivableTank& Tank(const glm::vec3& position = glm::vec3(0.f), bool gun = true) {
        game::DrivableTank& tank = Vehicle<game::DrivableTank>(position, "Tank");
        engine::SceneObject& o = tank.Owner();
        engine::Body& body = *tank.MainRigidbody();
        body.SetMass(kTankMass);
        body.SetUseGravity(true);
        engine::SceneObject& health = tank.GetVehicleStatus()->Owner();
        health.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(3.f, 1.f, 6.f));
        // The box is 1 high and centred 1 above the origin, so the hull spans heights 0.5 to 1.5.
        health.GetTransform().SetLocalPosition(glm::vec3(0.f, 1.f, 0.f));
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 4; ++i) {
                engine::SceneObject& w = world->CreateObject("Wheel");
                w.GetTransform().SetParent(&o.GetTransform(), false);
                // Wheels run from front to back at z = 2.1, 0.7, -0.7 and -2.1, evenly about the
                // origin, so neither end carries more of the hull.
                w.GetTransform().SetLocalPosition(glm::vec3(side == 0 ? -1.3f : 1.3f, 0.5f, 2.1f - 1.4f * float(i)));
                auto* wheel = w.AddComponent<engine::WheelCollider>();
                wheel->SetRadius(0.4f);
                wheel->SetSuspensionDistance(0.2f);
                wheel->SetSuspensionSpring({60000.f, 8000.f, 0.5f});
                // Tracks skid sideways as the tank turns on the spot.
                wheel->SetSidewaysFriction({0.2f, 0.3f, 0.5f, 0.2f, 1.f});
                // The visible wheel is a separate object from the collider. Both lists grow in the
                // same pass, so equal indices belong to the same wheel.
                engine::SceneObject& visible = world->CreateObject("Visible");
                visible.GetTransform().SetParent(&o.GetTransform(), false);
                (side == 0 ? tank.WheelCollidersLeft : tank.WheelCollidersRight).emplace_back(wheel);
                (side == 0 ? tank.WheelTransformLeft : tank.WheelTransformsRight).emplace_back(&visible.GetTransform());
                // Left wheels take slots 0 to 3 and right ones 4 to 7; the third right wheel is 1
                // × 4 + 2 = 6. A second tank overwrites the slots of the first.
                tankWheels[size_t(side * 4 + i)] = wheel;
            }
        }
        // Made on the first call only. A test that changes this template changes it for the tanks
        // it builds afterwards as well.
        if (!tankControllerTemplate) {
            tankControllerTemplate = &Template("TankController");
            tankControllerTemplate->AddComponent<game::TankController>()->EngineTorque = 500.f;
        }
        tank.VehicleControllerPrefab.Reset(tankControllerTemplate);
        tank.MaxSpeed = 80.f;
        if (gun) {
            engine::SceneObject& tower = world->CreateObject("Tower");
            tower.GetTransform().SetParent(&o.GetTransform(), false);
            // The turret box is 0.8 high, so at 1.9 its underside lies at 1.5, level with the top
            // of the hull.
            tower.GetTransform().SetLocalPosition(glm::vec3(0.f, 1.9f, 0.f));
            tower.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.f, 0.8f, 2.f));
            // With a body of its own the turret is not carried by parenting alone; the hinge ties
            // it to the hull body and leaves it the turn about the vertical axis.
            auto* towerBody = tower.AddComponent<engine::Body>();
            towerBody->SetMass(300.f);
            auto* hinge = tower.AddComponent<engine::HingeJoint>();
            hinge->SetAxis(glm::vec3(0.f, 1.f, 0.f));
            hinge->SetConnectedBody(&body);
            engine::SceneObject& barrel = world->CreateObject("MainGun");
            barrel.GetTransform().SetParent(&tower.GetTransform(), false);
            barrel.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.1f, 1.f));
            engine::SceneObject& muzzle = world->CreateObject("MainGunOut");
            muzzle.GetTransform().SetParent(&barrel.GetTransform(), false);
            // The muzzle is a child of the barrel, itself a child of the turret, so it follows
            // both. At rest it is 1 + 2.5 = 3.5 ahead of the turret's centre.
            muzzle.GetTransform().SetLocalPosition(glm::vec3(0.f, 0.f, 2.5f));
            tank.Tower.Reset(&tower);
            tank.MainGun.Reset(&barrel.GetTransform());
            tank.MainGunOut.Reset(&muzzle.GetTransform());
            engine::SceneObject& gunTemplate = Template("TankGun");
            auto* gunController = gunTemplate.AddComponent<game::TankGunController>();
            gunController->LauncherPrefab.Reset(&LauncherTemplate(2.f));
            gunController->FirekickForce = 0;
            tank.GunController.Reset(&gunTemplate);
        }
        tank.Init();
        return tank;
    }

    // Null when the vehicle has no controller or one of another type, so callers should check it
    // before use.
    game::TankController* TankControl(game::DrivableVehicle& tank) {
        return dynamic_cast<game::TankController*>(tank.controller.Get());
    }
    // Heading in degrees from -180 to 180: 0 along +z, 90 along +x. Compare headings near 180 with
    // care, as the value jumps there.
    static float Yaw(const engine::Transform& t) { return glm::degrees(std::atan2(t.Forward().x, t.Forward().z)); }

    std::shared_ptr<engine::VirtualButton> fire;
    // Borrowed pointers; the wheels belong to the world. Slots are null until Tank() has run.
    std::array<engine::WheelCollider*, 8> tankWheels{};
    engine::SceneObject* tankControllerTemplate = nullptr;
};

}  // namespace vehicle_testing
