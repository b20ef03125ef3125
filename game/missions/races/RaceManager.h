#pragma once
// The street races of the scene. A race's mission step asks for race number N: the manager
// clears the traffic, puts the opponents on the start grid with their drivers, then puts the
// hero into a race car from the garage on his own grid place behind the entry cutscene
// (whose end plays the exit one), locks it through the countdown, and lets everybody go: the
// opponents under race autopilots, the hero by his own hands. Every physics step it follows the hero through the checkpoints and laps (a
// checkpoint counts nearer than 30 m) with a marker on the next one and the screen's arrow
// pointing at it. When he crosses the line after the last lap he takes his place in the
// result table and the race is over: play pauses under the manager's own pause token until
// the race is torn down (the result table's close button), which gives that token back.
//
// A race without checkpoints, a scene without traffic or garage, or no races at all is
// logged and nothing starts.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/missions/cutscenes/CutsceneManager.h"
#include "game/missions/races/Race.h"
#include "game/missions/races/RaceState.h"
#include "game/missions/races/Racer.h"
#include "game/runtime/respawn/ObjectRespawner.h"

namespace game {

class DrivableVehicle;

class RaceManager : public engine::Component {
public:
    using RaceStateChanged = engine::Event<RaceState>;
    // A checkpoint counts when the hero's car comes nearer than this, in metres.
    static constexpr float CheckpointDistance = 30.f;
    // The pause of a finished race, held until the race is torn down.
    static constexpr const char* PauseToken = "RaceManager";
    static constexpr const char* RacerTag = "Racer";
    static constexpr const char* PlayerRacerTag = "PlayerRacer";
    static constexpr const char* PlayerRacerName = "Player";
    // The player routine's waits: before the entry cutscene, after it, and on the grid
    // before the countdown.
    static constexpr float CutsceneDelay = 0.5f, AfterCutsceneDelay = 1.f, GridWait = 6.f;

    // --- editor fields
    // Placed on the next checkpoint.
    engine::TemplateRef nextPointHighlighterPrefab;
    // The garage's spot, whose template is the player's race car.
    engine::Ref<ObjectRespawner> garage;
    std::vector<engine::Ref<Race>> races;
    // Played as the race is set up; the entry's end, normal or forced, plays the exit.
    engine::Ref<CutsceneManager> enterCutsceneManager;
    engine::Ref<CutsceneManager> exitCutsceneManager;

    // --- run-time state
    RaceState currentRaceState = RaceState::BeforeStart;
    engine::Ref<engine::SceneObject> nextPointHighlighter;
    engine::Ref<DrivableVehicle> playerDrivableVehicle;
    engine::Ref<Race> currentRace;
    std::vector<std::shared_ptr<Racer>> racers;
    bool isAutopiloted = false;
    std::vector<glm::vec3> vehicleSpawnPositions;
    std::vector<engine::Ref<engine::Transform>> checkPoints;
    int32_t checkpointIndex = 0;
    float distanceToPoint = 0.f;
    int32_t laps = 1;
    int32_t lapIndex = 0;
    std::shared_ptr<Racer> playerRacer;

    static inline RaceStateChanged OnRaceStateChanged;

    // Throws "RaceManager is not initialized" when the scene has none.
    static RaceManager& Instance();
    static RaceManager* InstanceOrNull() { return instance.Live(); }

    // Sets up race `raceNumber` (clamped into the list) and starts it.
    void InitRace(int32_t raceNumber);
    // Tears the race down: traffic back, a finished race's pause given back (else the race
    // quit), the state back to BeforeStart, the hero's car free, and opponents that never got
    // their autopilots get them.
    void DeInit();
    int32_t GetLaps() const { return laps; }
    // 0-based.
    int32_t GetCurrentLap() const { return lapIndex; }
    // Whether a race has been set up and not torn down.
    bool IsRaceSetUp() const { return setUp; }

    // The grid places as the race sets them up: `count` offsets of the grid (one file without
    // one), turned by the start's rotation, with the player's place (clamped into 1..count and
    // stored back) moved to the end.
    static std::vector<glm::vec3> GridPlaces(Race& race, int32_t count, const glm::quat& rotation);

    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("nextPointHighlighterPrefab", &RaceManager::nextPointHighlighterPrefab);
        v.Field("garage", &RaceManager::garage);
        v.Field("races", &RaceManager::races);
        v.Field("enterCutsceneManager", &RaceManager::enterCutsceneManager);
        v.Field("exitCutsceneManager", &RaceManager::exitCutsceneManager);
    }

protected:
    // One physics step of the hero's progress: the distance, the checkpoints and the laps.
    void RaceProgress();
    void Finish();
    // Arrow hidden and cleared, marker gone, every race car untagged.
    void Quit();
    void SetState(RaceState state);
    void BlockPlayerControl(bool block);
    void GiveAutopilots();
    void PlaceHighlighter();
    void PlayEnterCutscene();
    engine::Routine PlayerRoutine();
    engine::Routine StartingRoutine();

private:
    static inline engine::Ref<RaceManager> instance;
    bool setUp = false;
};

}  // namespace game
