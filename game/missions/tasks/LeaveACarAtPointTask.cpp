/*
 * Splits the drive into two events: entering the point only plays a dialog, while getting out
 * decides whether the mission moves on or goes back. The placing of the point and the check for a
 * driving hero come from DriveToPointTask. A vehicle left in the right place is removed by a
 * routine that runs on the interactions manager and holds just a reference to the vehicle, so it
 * needs nothing from the step once started.
 */
#include "game/missions/tasks/LeaveACarAtPointTask.h"

#include <glm/geometric.hpp>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/missions/tasks/VehicleMatch.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

namespace game {

namespace {

engine::Transform* HeroTransform() {
    PlayerManager* players = PlayerManager::Instance();
    Human* hero = players ? players->Hero() : nullptr;
    return hero ? &hero->GetTransform() : nullptr;
}

engine::Routine TakeAway(engine::Ref<DrivableVehicle> vehicle) {
    for (;;) {
        // Fetched anew on each pass, because the vehicle may be destroyed or switched off between
        // frames; then there is nothing left to take away.
        DrivableVehicle* left = vehicle.Get();
        if (!left || !left->Owner().ActiveSelf()) co_return;
        const engine::Transform* hero = HeroTransform();
        // While the hero's transform is still under the vehicle's, pooling or destroying the
        // vehicle would act on him as well. With no hero at all the wait ends and the vehicle is
        // removed.
        if (!hero || !hero->IsChildOf(left->GetTransform())) break;
        co_await engine::NextFrame{};
    }
    DrivableVehicle* left = vehicle.Get();
    if (!left) co_return;
    PlayerManager* players = PlayerManager::Instance();
    const Human* hero = players ? players->Hero() : nullptr;
    if (hero && hero->IsTransformer) co_return;
    PoolManager* pool = PoolManager::InstanceOrNull();
    // Destroying is the fallback for when there is no pool or the pool does not accept the
    // vehicle.
    if (!pool || !pool->ReturnToPool(&left->Owner())) left->Owner().GetWorld().Destroy(&left->Owner());
}

}  // namespace

void LeaveACarAtPointTask::TakeAwayOnceLeft(DrivableVehicle& vehicle) {
    if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance())
        entry->StartRoutine(TakeAway(engine::Ref<DrivableVehicle>(&vehicle)));
}

void LeaveACarAtPointTask::TaskStart() {
    StartDialog(DialogData);
    if (!HeroDrives()) {
        GoBack();
        return;
    }
    PlaceVehiclePoint();
}

void LeaveACarAtPointTask::PointReachedByVehicleEvent(const glm::vec3& position, BaseTask* task, DrivableVehicle* vehicle) {
    (void)position;
    // Only the model counts here; the kind is checked when he gets out.
    if (task == this && VehicleMatches(vehicle, SpecificVehicleName, VehicleType::Any)) StartDialog(AtPointDialog);
}

void LeaveACarAtPointTask::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    // A driver of the traffic getting out is none of the hero's business.
    if (!IsPlayersVehicle(vehicle)) return;
    const engine::Body* body = vehicle->MainRigidbody();
    const glm::vec3 at = body ? body->GetTransform().Position() : vehicle->GetTransform().Position();
    // The distance is measured in three dimensions, so height counts, and the limit is exclusive:
    // with a Range of 10, 9.9 passes and exactly 10 goes back.
    if (glm::distance(at, PointPosition) < Range && VehicleMatches(vehicle, SpecificVehicleName, VehicleType)) {
        TakeAwayOnceLeft(*vehicle);
        GoForward();
        return;
    }
    GoBack();
}

}  // namespace game
