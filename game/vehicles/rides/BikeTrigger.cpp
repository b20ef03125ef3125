/*
 * Passes a solid contact to the bound controller's DropFrom while the hero is in a vehicle, after
 * filtering out contacts that must not count. Init copies the vehicle's controller reference as it
 * stands at that moment, so it has to run again when another controller is bound.
 */
#include "game/vehicles/rides/BikeTrigger.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"

namespace game {

void BikeTrigger::OnCreate() {
    // -1 means not looked up yet. The sensor layer is static, so one trigger's lookup serves the
    // others.
    if (ambianceLayerName == -1) ambianceLayerName = engine::Layers::NameToLayer("AmbiantSound");
    if (collisionSensorLayerNumber == -1) collisionSensorLayerNumber = engine::Layers::NameToLayer("CollisionSensor");
}

void BikeTrigger::Init() {
    const engine::Transform* parent = GetTransform().Parent();
    const DrivableVehicle* vehicle = parent ? parent->Owner().GetComponentInParent<DrivableVehicle>() : nullptr;
    controller.Reset(vehicle ? vehicle->controller.Get() : nullptr);
}

void BikeTrigger::OnTriggerBegin(engine::Collider& other) {
    // Another trigger (a vehicle's finding box, a zone) is nothing to run into.
    if (other.IsTrigger()) return;
    engine::SceneObject& object = other.Owner();
    if (object.GetComponentInParent<Player>()) return;
    const int32_t layer = object.Layer();
    if (layer == collisionSensorLayerNumber || layer == ambianceLayerName) return;
    const engine::Transform* parent = GetTransform().Parent();
    const DrivableVehicle* own = parent ? parent->Owner().GetComponentInParent<DrivableVehicle>() : nullptr;
    // Without the check on own, a trigger with no vehicle above it would match a plain wall, null
    // against null, and ignore it.
    if (own && object.GetComponentInParent<DrivableVehicle>() == own) return;
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    if (!entry || !entry->inVehicle) return;
    VehicleController* bound = controller.Get();
    if (!bound || !bound->IsActiveAndEnabled()) return;
    bound->DropFrom();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::BikeTrigger, "BikeTrigger");
