#pragma once
// The heavy-vehicle world with a 5 t mech standing on it facing -z (its body's forward axis +z): its
// hull box on the health object, the shipped mech animator, the animation controller, a
// mech controller template of the kind asked, and a gun set of two lasers and a launcher;
// the move stick is the input manager's Move slot, written each step, and the buttons are
// the mech panel's.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/projectiles/BallisticProjectile.h"
#include "game/combat/weapons/RangeWeaponProjectile.h"
#include "game/input/InputManager.h"
#include "game/vehicles/mech/DrivableMech.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/mech/MechAnimationController.h"
#include "game/vehicles/mech/MechController.h"
#include "game/vehicles/mech/MechGunController.h"
#include "../HeavyVehicleWorld.h"

namespace vehicle_testing {

// Writes the Move slot before every physics step, as the pilot's stick would.
class StickWriter : public engine::Component {
public:
    glm::vec2 move{0.f};
    void OnPhysicsStep() override {
        game::Input* slot = game::InputManager::Instance().GetInput(game::InputType::Move);
        slot->Valid = true;
        slot->Value = engine::Vec2(move);
    }
};

class MechWorld : public HeavyVehicleWorld {
protected:
    void SetUp() override {
        HeavyVehicleWorld::SetUp();
        // The shipped mech animator.
        std::filesystem::create_directories(contentDir + "/Animation");
        std::filesystem::copy_file(std::string(CITY_CONTENT_DIR) + "/Animation/Mech.json", contentDir + "/Animation/Mech.json");
        engine::VirtualInput& input = engine::InputSystem::Of(*world).Virtual();
        fire = input.CreateButton("Fire");
        fire2 = input.CreateButton("Fire2");
        turnRight = input.CreateButton("TurnRight");
        turnLeft = input.CreateButton("TurnLeft");
        stick = world->CreateObject("Stick").AddComponent<StickWriter>();
    }

    engine::SceneObject& GunsTemplate(bool limited) {
        engine::SceneObject& launcherTemplate = LauncherTemplate(1);
        engine::SceneObject& laserTemplate = GunTemplate("Laser", 10.f, 0.3f);
        engine::SceneObject& o = Template("MechGuns");
        o.AddComponent<engine::AudioSource>();
        auto* guns = o.AddComponent<game::MechGunController>();
        guns->LimitedShotDirections = limited;
        guns->RangedWeaponPrefab.Reset(&laserTemplate);
        guns->LauncherPrefab.Reset(&launcherTemplate);
        return o;
    }

    // A mech of controller kind C at `position`, facing -z.
    template <class C = game::MechController>
    game::DrivableMech& Mech(const glm::vec3& position = glm::vec3(0.f, 0.f, 20.f), bool guns = true, bool limited = false) {
        engine::BoxCollider* hull = nullptr;
        engine::SceneObject& o = VehicleRoot("Mech", position, 5000.f, glm::vec3(3.f, 5.f, 3.f), &hull);
        // Its feet slide: the animator alone moves it.
        engine::PhysicsMaterial feet;
        feet.DynamicFriction = feet.StaticFriction = 0.f;
        feet.FrictionCombine = engine::MaterialCombine::Minimum;
        hull->SetMaterial(feet);
        o.AddComponent<engine::Animator>()->SetController(std::string("Mech"));
        o.AddComponent<game::MechAnimationController>();
        auto& mech = *o.AddComponent<game::DrivableMech>();
        engine::SceneObject& controllerTemplate = Template("MechController");
        controllerTemplate.AddComponent<C>();
        mech.VehicleControllerPrefab.Reset(&controllerTemplate);
        engine::Transform& torso = Point(o.GetTransform(), "Torso", glm::vec3(0.f, 3.5f, 0.f));
        mech.rotatedPart.Reset(&torso);
        mech.LasergunPoint1.Reset(&Point(torso, "Laser1", glm::vec3(-1.6f, 0.f, -1.6f)));
        mech.LasergunPoint2.Reset(&Point(torso, "Laser2", glm::vec3(1.6f, 0.f, -1.6f)));
        mech.LauncherPoint1.Reset(&Point(Point(torso, "Pod", glm::vec3(0.f, 1.f, 0.f)), "Muzzle", glm::vec3(0.f, 0.f, -1.5f)));
        if (guns) mech.GunControllerPrefab.Reset(&GunsTemplate(limited));
        o.SetActive(true);
        mech.Init();
        return mech;
    }

    template <class C = game::MechController>
    C* Control(game::DrivableVehicle& mech) { return dynamic_cast<C*>(mech.controller.Get()); }
    static float Yaw(const engine::Transform& t) { return glm::degrees(std::atan2(t.Forward().x, t.Forward().z)); }

    std::shared_ptr<engine::VirtualButton> fire, fire2, turnRight, turnLeft;
    StickWriter* stick = nullptr;
};

}  // namespace vehicle_testing
