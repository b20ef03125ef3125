/*
 * Runs down a 600-second clock while isTimerOn is set and completes the achievement when it
 * reaches zero. The vehicle events and the hero's death switch the flag, AfterFrame spends the
 * time, and saving and loading convert between timeLeft and the stored counter.
 */
#include "game/missions/achievements/TaxiDriverAchievement.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

ENGINE_REGISTER_COMPONENT(game::TaxiDriverAchievement, "TaxiDriverAchievement");

namespace game {

void TaxiDriverAchievement::Init() {
    timeLeft = DrivingTime;
    achiveParams = SaveLoadAchievmentStruct(false, 0, int32_t(DrivingTime));
}

void TaxiDriverAchievement::SaveAchiev() {
    // With 480.5 s left, 119 is stored; loading turns that into 481 s left, so the fraction of a
    // second is lost.
    achiveParams.achiveCounter = int32_t(std::trunc(DrivingTime - timeLeft));
    Achievement::SaveAchiev();
}

void TaxiDriverAchievement::LoadAchiev() {
    try {
        achiveParams = BaseProfile::ResolveValue(SaveKey(), achiveParams);
        timeLeft = DrivingTime - float(achiveParams.achiveCounter);
    } catch (const std::exception&) {
        if (GameManager::ShowDebugs) engine::Log::Info("Oops achiveParams");
        // Init must come first, because SaveAchiev works the counter out from timeLeft.
        Init();
        SaveAchiev();
    }
}

void TaxiDriverAchievement::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    const VehicleSpecific* specific = vehicle ? vehicle->VehicleSpecificPrefab.Get() : nullptr;
    if (!achiveParams.isDone && specific && specific->Name == VehicleList::Taxi) isTimerOn = true;
}

void TaxiDriverAchievement::GetOutVehicleEvent(DrivableVehicle*) { isTimerOn = false; }

void TaxiDriverAchievement::PlayerDeadEvent(int32_t) { isTimerOn = false; }

void TaxiDriverAchievement::AfterFrame() {
    if (!isTimerOn) return;
    timeLeft -= engine::Time::DeltaTime();
    if (timeLeft > 0.f) return;
    // Cleared before completing, or the next frame would find the time still spent and complete
    // again.
    isTimerOn = false;
    AchievComplite();
}

}  // namespace game
