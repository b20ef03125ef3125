/*
 * Marks matching vehicles through a search object and waits for the hero to take one. The search
 * lives in the world as an object of its own, so TaskStart, Finished, Cancel and the destructor
 * all go through StopSearch to destroy it.
 */
#include "game/missions/tasks/StealAVehicleTask.h"

#include "engine/core/World.h"
#include "game/missions/search/SearchProcessing.h"
#include "game/missions/tasks/VehicleMatch.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

StealAVehicleTask::~StealAVehicleTask() { StopSearch(); }

void StealAVehicleTask::TaskStart() {
    // A restart would otherwise lose the reference to the earlier search and leave its marks on
    // the screen.
    StopSearch();
    if (engine::World* world = engine::World::CurrentOrNull()) {
        engine::SceneObject& search = SearchProcessing::CreateSearchObject(*world, KindName());
        searchGo.Reset(&search);
        // Copied so that the filter captures plain values and does not depend on the step while
        // the search runs.
        const VehicleList name = SpecificVehicleName;
        const game::VehicleType type = VehicleType;
        SearchProcessing::Start<DrivableVehicle>(search, countVisualMarks, markVisualType,
                                                 [name, type](DrivableVehicle* vehicle) { return VehicleMatches(vehicle, name, type); });
    }
    BaseTask::TaskStart();
}

void StealAVehicleTask::Finished() {
    StopSearch();
    BaseTask::Finished();
}

void StealAVehicleTask::Cancel() {
    StopSearch();
    BaseTask::Cancel();
}

void StealAVehicleTask::StopSearch() {
    // The search may already be gone, in which case only the reference is cleared.
    if (engine::SceneObject* search = searchGo.Get()) search->GetWorld().Destroy(search);
    searchGo.Reset();
}

void StealAVehicleTask::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    // Only the hero's own taking of a wheel counts, not a driver of the traffic's.
    if (IsPlayersVehicle(vehicle) && VehicleMatches(vehicle, SpecificVehicleName, VehicleType)) GoForward();
}

}  // namespace game
