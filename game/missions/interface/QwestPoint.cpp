/*
 * Turns contacts with a mission step's target into events that name the step. The on-foot point
 * gives up its step before reporting, so one assignment yields one report, while the vehicle point
 * keeps its step and can report again.
 */
#include "game/missions/interface/QwestPoint.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/interface/QwestStart.h"
#include "game/player/CharacterSource.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::QwestPoint, "QwestPoint");
ENGINE_REGISTER_COMPONENT(game::QwestVehiclePoint, "QwestVehiclePoint");

namespace game {

void QwestPoint::OnTriggerBegin(engine::Collider& other) {
    GameEventManager* events = manager.Get();
    if (!events || !Task || !IsPlayerSensor(other)) return;
    BaseTask* task = Task;
    // Cleared before the event, so a contact raised while the event runs cannot report the same
    // step twice.
    Task = nullptr;
    const engine::Ref<QwestPoint> self(this);
    events->Event->PointReachedEvent(GetTransform().Position(), task);
    // The event may already have removed the point or switched it off; it must not go to the pool
    // a second time.
    if (!self || !Owner().ActiveSelf()) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull(); !pool || !pool->ReturnToPool(&Owner())) Owner().SetActive(false);
}

void QwestVehiclePoint::SetRadius(float triggerRadius) {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetRadius(triggerRadius);
}

void QwestVehiclePoint::OnTriggerBegin(engine::Collider& other) {
    GameEventManager* events = manager.Get();
    if (!events || !Task) return;
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    if (!entry || !entry->IsDrivingAVehicle()) return;
    // The hero rides inside his vehicle, whose own colliders are what meets the point.
    DrivableVehicle* driven = entry->LastDrivableVehicle.Get();
    const bool hero = other.GetComponentInParent<CharacterSource>() != nullptr;
    // The test for a driven vehicle matters: without it, a collider outside any vehicle would
    // match a missing one, null against null.
    if (!hero && !(driven && other.GetComponentInParent<DrivableVehicle>() == driven)) return;
    events->Event->PointReachedByVehicleEvent(GetTransform().Position(), Task, entry->LastDrivableVehicle.Get());
}

}  // namespace game
