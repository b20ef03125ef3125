#pragma once
// A world with a pool, the player manager and a registered hero, and vehicles built piece by
// piece: a body, the source trigger box, the health, entry points at both sides and a driving
// controller template.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "../combat/CombatWorld.h"

namespace vehicle_testing {

class VehicleWorld : public testing_support::CombatWorld {
protected:
    // An inactive template of a plain driving controller.
    engine::SceneObject& ControllerTemplate() {
        if (!controllerTemplate) {
            controllerTemplate = &world->CreateObject("CarController");
            controllerTemplate->SetActive(false);
            controllerTemplate->AddComponent<game::VehicleController>();
        }
        return *controllerTemplate;
    }

    // A vehicle of kind T facing +z at `position`, its entry points 1.5 to its left ([0]) and
    // right ([1]), a jump-out point above, and the source box 2 x 1.5 x 4.
    template <class T>
    T& Vehicle(const glm::vec3& position = glm::vec3(0.f), const std::string& name = "Vehicle") {
        engine::SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(engine::Layers::NameToLayer("BigDynamic"));
        auto* body = o.AddComponent<engine::Body>();
        body->SetUseGravity(false);
        engine::SceneObject& source = world->CreateObject("Source");
        source.GetTransform().SetParent(&o.GetTransform(), false);
        auto* box = source.AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(2.f, 1.5f, 4.f));
        box->SetCenter(glm::vec3(0.f, 0.75f, 0.f));
        box->SetIsTrigger(true);
        source.AddComponent<game::VehicleSource>();
        engine::SceneObject& health = world->CreateObject("Health");
        health.GetTransform().SetParent(&o.GetTransform(), false);
        health.AddComponent<game::VehicleStatus>();
        T& vehicle = *o.AddComponent<T>();
        vehicle.VehicleControllerPrefab.Reset(&ControllerTemplate());
        for (const char* side : {"Left", "Right"}) {
            engine::SceneObject& p = world->CreateObject(std::string("Enter") + side);
            p.GetTransform().SetParent(&o.GetTransform(), false);
            p.GetTransform().SetLocalPosition(glm::vec3(side[0] == 'L' ? -1.5f : 1.5f, 0.f, 0.f));
            vehicle.VehiclePoints.EnterFromPositions.emplace_back(&p.GetTransform());
        }
        vehicle.ExitLeftMinDistance = 2.f;
        vehicle.ExitRightMinDistance = 2.f;
        return vehicle;
    }

    engine::SceneObject* controllerTemplate = nullptr;
};

}  // namespace vehicle_testing
