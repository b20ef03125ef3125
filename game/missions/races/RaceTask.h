#pragma once
// A mission step that is a street race: on start the player is asked whether to race; the
// race's result decides the step. An opponent taking the last winning place while the player
// is still on the track loses the mission; the player's own finish pays the reward of his
// place (entry place-1 of the list) as the mission's reward and moves on. Leaving the race
// car starts a 30 s countdown with a mark on the car (getting back in stops it); in a timed
// mission its own countdown runs on instead. Death loses the mission. A step that ends before
// the finish, or is given up, tears its race down.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/missions/BaseTask.h"
#include "game/missions/UniversalReward.h"
#include "game/missions/races/RaceState.h"

namespace game {

class RaceTask : public BaseTask {
public:
    static constexpr float OutOfCarSeconds = 30.f;

    int32_t RaceNumber = 0;
    int32_t MinPlaceForWin = 1;
    RaceState raceState = RaceState::BeforeStart;
    // The kind of the mark on the race car while the player is out of it.
    std::string MarkVisualType;
    engine::Ref<engine::SceneObject> searchGo;
    int32_t playerPlace = 0;
    // Entry p-1 is paid for place p.
    std::vector<UniversalReward> Rewards;

    ~RaceTask() override;
    void TaskStart() override;
    void Cancel() override;
    void Finished() override;
    void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
    void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
    void PlayerDeadEvent(int32_t type) override;
    const char* KindName() const override { return "RaceTask"; }

    void CheckForLose(int32_t opponentPlace, int32_t place);
    void CheckForComplete(RaceState state);
    // The reward of a finishing place: its entry of the list; none (logged) without one.
    UniversalReward RewardForPlace(int32_t place) const;

private:
    void Unsubscribe();
    void StopSearch();
    void EndOwnCountdown();
    engine::EventHandle stateHandle;
    engine::EventHandle finishHandle;
    // This step started the mission countdown (the player left the race car).
    bool ownCountdown = false;
};

}  // namespace game
