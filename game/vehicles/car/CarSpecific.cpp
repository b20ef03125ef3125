/*
 * Prepares a car's door model for showing and undoes its animation afterwards. Init hands
 * BodyRenderers to the last drivable vehicle's ChangeBodyColor, and does nothing without renderers
 * or such a vehicle. DeInit puts the nodes under the animator back to the local poses they have in
 * the pool's prefab for this object, so a reused model doesn't start with its door where the last
 * animation left it.
 */
#include "engine/core/SceneObject.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

namespace {

// Every node's local pose under `from` copied onto the node in the same place under `to`.
void CopyLocalPoses(const engine::Transform& from, engine::Transform& to) {
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    const auto& a = from.Children();
    const auto& b = to.Children();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) CopyLocalPoses(*a[i], *b[i]);
}

}  // namespace

void CarSpecific::Init() {
    if (BodyRenderers.empty()) return;
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    if (DrivableVehicle* last = entry ? entry->LastDrivableVehicle.Get() : nullptr) last->ChangeBodyColor(BodyRenderers);
}

void CarSpecific::DeInit() {
    engine::Animator* animator = CarAnimator.Get();
    const PoolManager* pool = PoolManager::InstanceOrNull();
    engine::SceneObject* prefab = pool ? pool->PrefabOf(&Owner()) : nullptr;
    const CarSpecific* original = prefab ? prefab->GetComponent<CarSpecific>() : nullptr;
    const engine::Animator* shut = original ? original->CarAnimator.Get() : nullptr;
    if (!animator || !shut) return;
    const auto& children = shut->GetTransform().Children();
    const auto& own = animator->GetTransform().Children();
    // Nodes pair up by child index, so both hierarchies need the same child order; surplus
    // children on either side are skipped. The animator's own node keeps its pose.
    for (size_t i = 0; i < children.size() && i < own.size(); ++i) CopyLocalPoses(*children[i], *own[i]);
}

}  // namespace game
