/*
 * Waits for a matching vehicle to enter a pooled point. TaskStart places the point, whose report
 * comes back through PointReachedByVehicleEvent and moves the mission on, while death or getting
 * out sends it back. Finished and Cancel both give the point back.
 */
#include "game/missions/tasks/DriveToPointTask.h"

#include "game/missions/GameEventManager.h"
#include "game/missions/tasks/VehicleMatch.h"
#include "game/player/entry/PlayerInteractionsManager.h"

namespace game {

bool DriveToPointTask::HeroDrives() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    return entry && entry->IsDrivingAVehicle();
}

void DriveToPointTask::TaskStart() {
    // Checked before the dialog, so a start on foot goes back without playing it.
    if (!HeroDrives()) {
        GoBack();
        return;
    }
    StartDialog(DialogData);
    PlaceVehiclePoint();
}

void DriveToPointTask::PlaceVehiclePoint() {
    GameEventManager* events = GameEventManager::InstanceOrNull();
    QwestVehiclePoint* placed =
        point.Place(events ? events->QwestVehiclePointPrefab.Get() : nullptr, this, PointPosition, glm::vec3(1.f));
    // The point is placed at scale 1; its size comes from this radius instead.
    if (placed) placed->SetRadius(PointRadius);
    Target.Reset(placed ? &placed->Owner() : nullptr);
}

void DriveToPointTask::PointReachedByVehicleEvent(const glm::vec3& position, BaseTask* task, DrivableVehicle* vehicle) {
    (void)position;
    // A wrong vehicle leaves the point standing, so the hero can still come back with a right one.
    if (task != this || !VehicleMatches(vehicle, SpecificVehicleName, VehicleType)) return;
    // After this the step holds no point, so the Return in Finished has nothing left to do.
    point.Return(this);
    GoForward();
}

void DriveToPointTask::PlayerDeadEvent(int32_t type) {
    (void)type;
    GoBack();
}

void DriveToPointTask::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    // A driver of the traffic getting out is none of the hero's business.
    if (IsPlayersVehicle(vehicle)) GoBack();
}

void DriveToPointTask::Finished() {
    point.Return(this);
    StartDialog(EndDialogData);
    Target.Reset();
}

void DriveToPointTask::Cancel() {
    point.Return(this);
    BaseTask::Cancel();
}

engine::SceneObject* DriveToPointTask::TaskTarget() const {
    QwestVehiclePoint* held = point.Held(this);
    return held ? &held->Owner() : nullptr;
}

}  // namespace game
