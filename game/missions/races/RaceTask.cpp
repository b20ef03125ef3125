/*
 * Turns two static events, race state changes and finishing places, into the outcome of a mission
 * step. TaskStart subscribes and then opens the race offer. CheckForLose keeps the player's latest
 * place, and CheckForComplete picks the reward by it, so the place has to arrive before the Finish
 * state. The vehicle events run a search mark and a countdown, which Cancel and Finished both take
 * down along with the subscriptions.
 */
#include "game/missions/races/RaceTask.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/missions/interface/QwestTimerManager.h"
#include "game/missions/races/QuestToRaceAdapter.h"
#include "game/missions/races/RaceManager.h"
#include "game/missions/races/ResultTableInfoPanel.h"
#include "game/missions/search/SearchProcessing.h"
#include "game/vehicles/DrivableVehicle.h"

namespace game {

namespace {

bool IsRaceCar(const DrivableVehicle* vehicle) { return vehicle && vehicle->Owner().CompareTag(RaceManager::PlayerRacerTag); }

void Fail(Qwest* qwest) {
    if (GameEventManager* events = GameEventManager::InstanceOrNull(); events && qwest) events->QwestFailed(qwest);
}

}  // namespace

// Both handlers capture this, so they have to go before the object does, or the static events
// would call into freed memory.
RaceTask::~RaceTask() {
    Unsubscribe();
    StopSearch();
}

void RaceTask::TaskStart() {
    BaseTask::TaskStart();
    // A restarted step drops its old handlers first; otherwise an event would reach it twice.
    Unsubscribe();
    playerPlace = 0;
    raceState = RaceState::BeforeStart;
    // Subscribed before the offer opens, so that state changes following from it are seen.
    stateHandle = RaceManager::OnRaceStateChanged.Add([this](RaceState state) { CheckForComplete(state); });
    finishHandle = ResultTableInfoPanel::OnRacerFinished.Add([this](int32_t opponentPlace, int32_t place) { CheckForLose(opponentPlace, place); });
    QuestToRaceAdapter* adapter = QuestToRaceAdapter::InstanceOrNull();
    if (!adapter) {
        engine::Log::Error("RaceTask: the scene has no race offer (QuestToRaceAdapter); the mission fails");
        Fail(CurrentQwest);
        return;
    }
    adapter->StartUniversalYesNoPanel(RaceNumber, CurrentQwest);
}

void RaceTask::CheckForLose(int32_t opponentPlace, int32_t place) {
    playerPlace = place;
    // Place 0 means the player has not finished. With MinPlaceForWin 3, an opponent's third place
    // fails the mission while the player is at 0, but not once he holds place 2.
    if (playerPlace == 0 && opponentPlace == MinPlaceForWin) Fail(CurrentQwest);
}

UniversalReward RaceTask::RewardForPlace(int32_t place) const {
    // The lower bound comes first because place 0 would pass the size check and then index at
    // size_t(-1). With 3 rewards, place 3 reads entry 2 and place 4 gets none.
    if (place >= 1 && size_t(place) <= Rewards.size()) return Rewards[size_t(place - 1)];
    engine::Log::Error("RaceTask: race " + std::to_string(RaceNumber) + " has " + std::to_string(Rewards.size()) +
                       " rewards, none for place " + std::to_string(place) + "; nothing is paid");
    return {};
}

void RaceTask::CheckForComplete(RaceState state) {
    // Stored before GoForward, so that cleanup sees Finish and leaves the race set up.
    raceState = state;
    if (state != RaceState::Finish) return;
    if (CurrentQwest) CurrentQwest->Rewards = RewardForPlace(playerPlace);
    GoForward();
}

void RaceTask::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    if (!IsRaceCar(vehicle)) return;
    // A timed mission's own countdown runs on: the race car's 30 s never replace it.
    if (CurrentQwest && !CurrentQwest->IsTimeQwest())
        if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) {
            timer->StartCountdown(OutOfCarSeconds, CurrentQwest);
            ownCountdown = true;
        }
    // An earlier mark goes first, so getting out repeatedly leaves one search object.
    StopSearch();
    if (engine::World* world = engine::World::CurrentOrNull()) {
        engine::SceneObject& search = SearchProcessing::CreateSearchObject(*world, KindName());
        searchGo.Reset(&search);
        SearchProcessing::Start<DrivableVehicle>(search, 1, MarkVisualType, [](DrivableVehicle* v) { return IsRaceCar(v); });
    }
}

void RaceTask::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    if (!IsRaceCar(vehicle)) return;
    StopSearch();
    EndOwnCountdown();
}

void RaceTask::PlayerDeadEvent(int32_t type) {
    (void)type;
    EndOwnCountdown();
    Fail(CurrentQwest);
}

void RaceTask::Cancel() {
    BaseTask::Cancel();
    Unsubscribe();
    StopSearch();
    EndOwnCountdown();
    // A race given up on the way is torn down with its step, not left running.
    if (RaceManager* races = RaceManager::InstanceOrNull(); races && races->IsRaceSetUp() && raceState != RaceState::Finish)
        races->DeInit();
}

void RaceTask::Finished() {
    BaseTask::Finished();
    Unsubscribe();
    StopSearch();
    EndOwnCountdown();
    if (raceState != RaceState::Finish)
        if (RaceManager* races = RaceManager::InstanceOrNull(); races && races->IsRaceSetUp()) races->DeInit();
}

void RaceTask::Unsubscribe() {
    if (stateHandle) RaceManager::OnRaceStateChanged.Remove(stateHandle);
    if (finishHandle) ResultTableInfoPanel::OnRacerFinished.Remove(finishHandle);
    stateHandle = finishHandle = {};
}

void RaceTask::StopSearch() {
    if (engine::SceneObject* search = searchGo.Get()) search->GetWorld().Destroy(search);
    searchGo.Reset();
}

void RaceTask::EndOwnCountdown() {
    if (!ownCountdown) return;
    ownCountdown = false;
    QwestTimerManager* timer = QwestTimerManager::InstanceOrNull();
    // The timer may be counting for another mission by now, so it is stopped only while it still
    // holds this one.
    if (timer && timer->countdown && timer->currentQwest == CurrentQwest) timer->EndCountdown();
}

}  // namespace game
