/*
 * Works off a shrinking list of vehicle names: entering a listed vehicle removes one entry and
 * raises the counter, and an empty list completes the achievement. The entries left are stored
 * beside the base record, under the same key with a suffix.
 */
#include "game/missions/achievements/CarThiefAchievement.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

ENGINE_REGISTER_COMPONENT(game::CarThiefAchievement, "CarThiefAchievement");
GAME_SAVE_TYPE(game::VehicleList, "VehicleList");

namespace game {

void CarThiefAchievement::Init() {
    vehicleList = carsYouNeed;
    // The target is the length of the list at this moment: three cars give 0 of 3.
    achiveParams = SaveLoadAchievmentStruct(false, 0, int32_t(carsYouNeed.size()));
}

void CarThiefAchievement::SaveAchiev() {
    Achievement::SaveAchiev();
    BaseProfile::StoreArray(carsYouNeed, SaveKey() + CarsListSuffix);
}

void CarThiefAchievement::LoadAchiev() {
    try {
        achiveParams = BaseProfile::ResolveValue(SaveKey(), achiveParams);
        const std::optional<std::vector<VehicleList>> left = BaseProfile::ResolveArray<VehicleList>(SaveKey() + CarsListSuffix);
        // Assigned last, so if either read throws, the list is unchanged when Init counts it
        // below.
        if (!achiveParams.isDone && left) carsYouNeed = *left;
    } catch (const std::exception&) {
        if (GameManager::ShowDebugs) engine::Log::Info("Oops achiveParams");
        Init();
        SaveAchiev();
    }
}

void CarThiefAchievement::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    if (achiveParams.isDone || !vehicle) return;
    const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get();
    if (!specific) return;
    const auto listed = std::find(carsYouNeed.begin(), carsYouNeed.end(), specific->Name);
    if (listed == carsYouNeed.end()) return;
    // Removes a single entry, so a name listed twice has to be matched twice.
    carsYouNeed.erase(listed);
    ++achiveParams.achiveCounter;
    if (GameManager::ShowDebugs) engine::Log::Info("Dude, You stole my " + std::string(engine::EnumName(specific->Name)));
    if (carsYouNeed.empty()) AchievComplite();
}

}  // namespace game
