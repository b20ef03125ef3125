#pragma once
// What the helicopter and mech worlds share: the weapon world (a main camera at the origin
// looking along +z, the aiming service) with flat ground, inactive templates, mounting
// points, the weapon templates a gun set copies (a launcher of slow unguided shells and a
// hit-scan gun, both with endless ammunition) and a vehicle's root: an inactive object with
// its body, the source box the hero's sensor finds, and the health object with its hull box.

#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "../combat/WeaponWorld.h"

namespace vehicle_testing {

class HeavyVehicleWorld : public testing_support::WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        engine::SceneObject& ground = world->CreateObject("Ground");
        ground.SetLayer(engine::Layers::NameToLayer("Terrain"));
        ground.GetTransform().SetPosition(glm::vec3(0.f, -0.5f, 0.f));
        ground.AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(4000.f, 1.f, 4000.f));
    }

    engine::SceneObject& Template(const std::string& name) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        return o;
    }
    engine::Transform& Point(engine::Transform& parent, const std::string& name, const glm::vec3& at) {
        engine::SceneObject& p = world->CreateObject(name);
        p.GetTransform().SetParent(&parent, false);
        p.GetTransform().SetLocalPosition(at);
        return p.GetTransform();
    }

    // A launcher template of `capacity` shells a magazine.
    engine::SceneObject& LauncherTemplate(int32_t capacity, float reload = 1.f) {
        engine::SceneObject& shell = Template("Rocket");
        shell.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        shell.AddComponent<engine::Body>()->SetUseGravity(false);
        shell.AddComponent<game::BallisticProjectile>();
        world->ConvertToTemplate(shell);
        engine::SceneObject& o = Template("Launcher");
        auto* launcher = o.AddComponent<game::RangeWeaponProjectile>();
        launcher->Projectile.object.Reset(&shell);
        launcher->AttackDistance = 200.f;
        launcher->AttackDelay = 0.5f;
        launcher->RechargeDelay = reload;
        launcher->AmmoCartridgeCapacity = capacity;
        launcher->ammoInCartridgeCount = capacity;
        launcher->IsFiniteAmmo = false;
        return o;
    }
    engine::SceneObject& GunTemplate(const std::string& name, float damage, float delay) {
        engine::SceneObject& o = Template(name);
        auto* gun = o.AddComponent<game::RangedWeapon>();
        gun->AttackDistance = 200.f;
        gun->Damage = damage;
        gun->AttackDelay = delay;
        gun->AmmoCartridgeCapacity = 1000;
        gun->ammoInCartridgeCount = 1000;
        gun->IsFiniteAmmo = false;
        return o;
    }

    // The root of a vehicle at `position`, inactive until its kind is added; the hull box of
    // `size` stands on the root's origin.
    engine::SceneObject& VehicleRoot(const std::string& name, const glm::vec3& position, float mass, const glm::vec3& size,
                                     engine::BoxCollider** hull = nullptr) {
        engine::SceneObject& o = world->CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        o.SetLayer(engine::Layers::NameToLayer("BigDynamic"));
        o.AddComponent<engine::Body>()->SetMass(mass);
        engine::SceneObject& source = world->CreateObject("Source");
        source.GetTransform().SetParent(&o.GetTransform(), false);
        auto* box = source.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetCenter(glm::vec3(0.f, size.y / 2.f, 0.f));
        box->SetIsTrigger(true);
        source.AddComponent<game::VehicleSource>();
        engine::SceneObject& health = world->CreateObject("Health");
        health.GetTransform().SetParent(&o.GetTransform(), false);
        health.GetTransform().SetLocalPosition(glm::vec3(0.f, size.y / 2.f, 0.f));
        auto* hullBox = health.AddComponent<engine::BoxCollider>();
        hullBox->SetSize(size);
        if (hull) *hull = hullBox;
        health.AddComponent<game::VehicleStatus>();
        return o;
    }

    void Steps(int n) { Frames(n, 0.02f); }
};

}  // namespace vehicle_testing
