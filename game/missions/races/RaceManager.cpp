/*
 * Runs one street race from the grid to the finish. InitRace checks what the race needs, spawns
 * the opponents and starts a chain of routines that seats the hero in his car, waits out the
 * countdown and releases the cars. From then on physics steps follow the hero from checkpoint to
 * checkpoint until his last lap ends. State changes go out through one event whose listeners may
 * remove the manager, so the code checks itself before it goes on. A finish leaves play paused
 * until DeInit, which also cleans up a race broken off early.
 */
#include "game/missions/races/RaceManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/missions/races/RacePositionController.h"
#include "game/missions/races/RaceUtils.h"
#include "game/missions/races/UiRaceManager.h"
#include "game/player/Player.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/traffic/TrafficManager.h"
#include "game/runtime/GameplayUtils.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"

ENGINE_REGISTER_COMPONENT(game::RaceManager, "RaceManager");

namespace game {

namespace {

void Log(const std::string& text) { engine::Log::Error("RaceManager: " + text); }

}  // namespace

RaceManager& RaceManager::Instance() {
    RaceManager* live = instance.Live();
    if (!live) throw std::runtime_error("RaceManager is not initialized");
    return *live;
}

void RaceManager::OnCreate() { instance.Reset(this); }

void RaceManager::OnDestroy() {
    // A finished race's pause goes with the manager that took it.
    GameplayUtils::ResumeGame(PauseToken);
    OnRaceStateChanged.Clear();
}

// Gives one offset from the start point per car, the player's at the end and the opponents' before
// it. Without a grid the cars stand in a line, 7 units apart.
std::vector<glm::vec3> RaceManager::GridPlaces(Race& race, int32_t count, const glm::quat& rotation) {
    std::vector<glm::vec3> offsets;
    if (const StartGrid* grid = race.grid.Get()) offsets = grid->CalculateGrid(count);
    else
        for (int32_t i = 0; i < count; ++i) offsets.emplace_back(0.f, 0.f, -7.f * float(i));
    offsets = RaceUtils::CalculateGridAdvanced(offsets, rotation);
    if (offsets.empty()) return offsets;
    // The clamped place is written back to the race. For four cars and place 2, entries 1 and 3
    // change places: the player gets the second place from the end of the list, and opponent 1
    // takes the fourth.
    race.playerPlaceOnStartGrid = std::clamp(race.playerPlaceOnStartGrid, 1, int32_t(offsets.size()));
    RaceUtils::SwapElements(offsets, size_t(race.playerPlaceOnStartGrid - 1), offsets.size() - 1);
    return offsets;
}

void RaceManager::InitRace(int32_t raceNumber) {
    if (races.empty()) {
        Log("there is no race to start");
        return;
    }
    // With three races, number 7 picks race 2 and number -1 picks race 0.
    Race* race = races[size_t(std::clamp(raceNumber, 0, int32_t(races.size()) - 1))].Get();
    const engine::Transform* start = race ? race->startPoint.Get() : nullptr;
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    const std::vector<engine::Ref<engine::Transform>> points = race ? race->GetCheckPoints() : std::vector<engine::Ref<engine::Transform>>{};
    const bool pointsThere = !points.empty() && std::all_of(points.begin(), points.end(), [](const auto& p) { return p.Get(); });
    // Everything is tested before the first change, so a refused start leaves the present race as
    // it was.
    if (!race || !start || !pointsThere || !traffic) {
        Log(std::string("race ") + std::to_string(raceNumber) + " cannot start: " +
            (!race ? "it is missing" : !start ? "it has no start point" : !pointsThere ? "a checkpoint is missing" : "the scene has no traffic"));
        return;
    }
    // Routines of an earlier race may still be waiting, and would go on to seat the hero or start
    // the countdown in this one.
    StopAllRoutines();
    setUp = true;
    currentRace.Reset(race);
    laps = std::max(race->lapsCount, 1);
    lapIndex = 0;
    checkPoints = points;
    checkpointIndex = 0;
    distanceToPoint = 0.f;
    if (RacePositionController* standings = RacePositionController::Instance()) standings->Clear();
    playerRacer.reset();
    playerDrivableVehicle.Reset();
    // One slot per opponent, in the race's order. A slot stays null when its car cannot be
    // spawned, so loops over the racers have to test it.
    racers.assign(race->racers.size(), nullptr);
    isAutopiloted = false;

    const glm::vec3 at = start->Position();
    const glm::quat rotation = start->Rotation();
    // One place more than there are opponents, for the player.
    vehicleSpawnPositions = GridPlaces(*race, int32_t(race->racers.size()) + 1, rotation);

    const engine::Ref<RaceManager> self(this);
    const engine::Ref<Race> raceRef(race);
    // Traffic stays off while the grid fills, until the countdown is over or DeInit turns it on
    // again.
    traffic->AllowSpawnTraffic(false);
    for (size_t i = 0; i < race->racers.size(); ++i) {
        // Spawning a car may remove the manager or the race, so both are checked on each turn.
        if (!self.Get() || !raceRef.Get()) return;
        const Racer& entry = raceRef->racers[i];
        DrivableVehicle* prefab = entry.GetDrivableVehicle();
        TrafficManager* spawner = TrafficManager::InstanceOrNull();
        DrivableVehicle* car = spawner && prefab ? spawner->SpawnConcreteVehicleForRace(prefab, at + vehicleSpawnPositions[i], RacerTag, true)
                                                 : nullptr;
        if (!car) {
            Log("opponent " + std::to_string(i) + " of race " + std::to_string(raceNumber) + " has no car to spawn");
            continue;
        }
        car->GetTransform().SetRotation(rotation);
        racers[i] = std::make_shared<Racer>(car, raceRef->racers[i].driverName);
    }
    if (self.Get() && Owner().ActiveInHierarchy()) StartRoutine(PlayerRoutine());
}

// Brings the player to the grid in steps that depend on each other: spawn the car, move the hero
// to its door, let him get in, block the controls, then start the countdown. References are tested
// again after the waits, as the car can vanish in between.
engine::Routine RaceManager::PlayerRoutine() {
    co_await engine::WaitSeconds{CutsceneDelay};
    PlayEnterCutscene();
    co_await engine::WaitSeconds{AfterCutsceneDelay};

    const Race* race = currentRace.Get();
    const ObjectRespawner* spot = garage.Get();
    engine::SceneObject* carTemplate = spot ? spot->ObjectPrefab.Get() : nullptr;
    DrivableVehicle* prefab = carTemplate ? carTemplate->GetComponent<DrivableVehicle>() : nullptr;
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    if (!race || !race->startPoint.Get() || !prefab || !traffic || !entry || vehicleSpawnPositions.empty()) {
        Log("the player's race car cannot be put on the grid (no garage car, traffic or hero)");
        co_return;
    }
    const glm::quat rotation = race->startPoint->Rotation();
    // The last offset is the player's, as GridPlaces arranged it.
    DrivableVehicle* spawned =
        traffic->SpawnConcreteVehicleForRace(prefab, race->startPoint->Position() + vehicleSpawnPositions.back(), PlayerRacerTag, false);
    const engine::Ref<DrivableVehicle> car(spawned);
    if (!car.Get()) {
        Log("the player's race car could not be spawned");
        co_return;
    }
    car->GetTransform().SetRotation(rotation);
    playerDrivableVehicle = car;
    if (entry->inVehicle) entry->InstantExitVehicle();
    const glm::vec3 door = car->GetExitPosition(false);
    entry->TeleportPlayerToPosition(door, rotation);
    // Goes on once the hero is within 1 unit of the door; a missing hero ends the wait too, so the
    // routine does not hang on him.
    co_await engine::WaitUntil{[door] {
        PlayerInteractionsManager* e = PlayerInteractionsManager::Instance();
        const game::Player* hero = e ? e->Player() : nullptr;
        return !hero || glm::distance(hero->GetTransform().Position(), door) < 1.f;
    }};
    if (!car.Get() || !(entry = PlayerInteractionsManager::Instance())) co_return;
    // Set before he gets in; StartingRoutine later compares it with the race car to tell whether
    // he sits there.
    entry->LastDrivableVehicle = car;
    entry->GetIntoVehicle();
    // The controls can only be blocked once the car has a controller; a car that is gone ends the
    // wait as well.
    co_await engine::WaitUntil{[car] { return !car.Get() || car->controller.Get(); }};
    if (!car.Get()) co_return;
    // Keeps the car on its place through the wait and the countdown, until StartingRoutine lifts
    // the block.
    RaceUtils::BlockVehicleControl(car->controller.Get(), true);
    co_await engine::WaitSeconds{GridWait};
    if (!car.Get()) co_return;
    playerRacer = std::make_shared<Racer>(car.Get(), PlayerRacerName);
    if (RacePositionController* standings = RacePositionController::Instance()) standings->AddItem(playerRacer, true);
    StartRoutine(StartingRoutine());
}

engine::Routine RaceManager::StartingRoutine() {
    const engine::Ref<RaceManager> self(this);
    SetState(RaceState::Start);
    if (!self.Get()) co_return;
    // Asked both before and after the countdown, because the hero may have left the car meanwhile;
    // the radio is switched only while he sits in the race car.
    auto seated = [this] {
        const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
        return entry && entry->sitInVehicle && playerDrivableVehicle.Get() && entry->LastDrivableVehicle.Get() == playerDrivableVehicle.Get();
    };
    if (seated()) PlayerInteractionsManager::SwitchRadio(playerDrivableVehicle.Get(), false);
    const UiRaceManager* screens = UiRaceManager::InstanceOrNull();
    // Without race screens there is no countdown to wait for and the race starts at once.
    co_await engine::WaitSeconds{screens ? screens->CountdownLength() : 0.f};
    if (seated()) PlayerInteractionsManager::SwitchRadio(playerDrivableVehicle.Get(), true);
    // From this state on, physics steps measure the player's progress.
    SetState(RaceState::Race);
    if (!self.Get()) co_return;
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->AllowSpawnTraffic(true);
    BlockPlayerControl(false);
    GiveAutopilots();
    if (!self.Get()) co_return;
    PlaceHighlighter();
    if (!checkPoints.empty()) RaceUtils::RefreshCheckPointArrow(checkPoints[size_t(checkpointIndex)].Get(), true);
}

void RaceManager::PlayEnterCutscene() {
    CutsceneManager* enter = enterCutsceneManager.Get();
    if (!enter) return;
    // Serves as both callbacks of the first cutscene. It captures the reference to the exit
    // cutscene rather than this manager, so it can run after the manager is gone.
    const CutsceneManager::Callback exit = [exitRef = exitCutsceneManager] {
        const CutsceneManager::Callback done = [] { engine::Log::Info("Callback"); };
        if (CutsceneManager* e = exitRef.Get()) e->Init(done, done);
    };
    enter->Init(exit, exit);
}

void RaceManager::GiveAutopilots() {
    if (isAutopiloted) return;
    // Set before the loop, so a call that comes back here returns at once. DeInit calls this too:
    // opponents of a race broken off before its start still get autopilots, and those already
    // driving are not handed over twice.
    isAutopiloted = true;
    const engine::Ref<RaceManager> self(this);
    // A copy: handing a car to its autopilot may reach back here.
    const std::vector<std::shared_ptr<Racer>> opponents = racers;
    const std::vector<engine::Ref<engine::Transform>> points = checkPoints;
    for (const auto& racer : opponents) {
        TrafficManager* traffic = TrafficManager::InstanceOrNull();
        if (!self.Get() || !traffic) return;
        if (racer && racer->GetDrivableVehicle()) traffic->AddAutopilotForRacer(racer, points, laps);
    }
}

void RaceManager::PlaceHighlighter() {
    if (checkPoints.empty()) return;
    const engine::Transform* point = checkPoints[size_t(checkpointIndex)].Get();
    if (!point) return;
    // One marker serves the whole race: it is created at the first checkpoint and moved from then
    // on, until Quit destroys it.
    if (engine::SceneObject* marker = nextPointHighlighter.Get()) {
        marker->GetTransform().SetPosition(point->Position());
        return;
    }
    const engine::SceneObject* prefab = nextPointHighlighterPrefab.Get();
    if (!prefab) return;
    engine::SceneObject& marker = Owner().GetWorld().Instantiate(*prefab, point->Position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    marker.SetActive(true);
    nextPointHighlighter.Reset(&marker);
}

void RaceManager::OnPhysicsStep() {
    if (currentRaceState != RaceState::Race) return;
    const DrivableVehicle* car = playerDrivableVehicle.Get();
    // Quit takes the racer tag off the car, which stops the progress here.
    if (!car || !car->Owner().CompareTag(PlayerRacerTag) || checkPoints.empty()) return;
    RaceProgress();
}

void RaceManager::RaceProgress() {
    const engine::Transform* point = checkPoints[size_t(checkpointIndex)].Get();
    if (!point) {
        Log("a checkpoint of the race is gone");
        return;
    }
    const float d = glm::distance(playerDrivableVehicle->GetTransform().Position(), point->Position());
    distanceToPoint = d;
    // Written before the index moves on, so on the step that reaches a checkpoint the record still
    // names that checkpoint and its lap.
    if (Racer* record = playerRacer.get()) {
        record->SetLap(lapIndex);
        record->SetWaypointIndex(checkpointIndex);
        record->SetDistanceToPoint(d);
    }
    if (d < CheckpointDistance) {
        checkpointIndex = (checkpointIndex + 1) % int32_t(checkPoints.size());
        PlaceHighlighter();
        // The index returns to 0 on reaching the last checkpoint, and that counts the lap. With
        // four checkpoints and two laps, the first return makes the lap index 1 and the race goes
        // on; the second makes it 2 and ends the race.
        if (checkpointIndex == 0 && ++lapIndex == laps) {
            const engine::Ref<RaceManager> self(this);
            if (UiRaceManager* screens = UiRaceManager::InstanceOrNull()) screens->AddItemToResultTable(playerRacer, true);
            if (self.Get()) Finish();
            return;
        }
    }
    RaceUtils::RefreshCheckPointArrow(checkPoints[size_t(checkpointIndex)].Get(), currentRaceState == RaceState::Race);
}

// The marker, the arrow and the tags are cleared before listeners hear of the finish. The controls
// are blocked last, and only if the manager outlived the event.
void RaceManager::Finish() {
    GameplayUtils::PauseGame(PauseToken);
    Quit();
    const engine::Ref<RaceManager> self(this);
    SetState(RaceState::Finish);
    if (self.Get()) BlockPlayerControl(true);
}

void RaceManager::Quit() {
    RaceUtils::RefreshCheckPointArrow(nullptr, false);
    if (engine::SceneObject* marker = nextPointHighlighter.Get()) Owner().GetWorld().Destroy(marker);
    nextPointHighlighter.Reset();
    for (const auto& racer : racers)
        if (DrivableVehicle* car = racer ? racer->GetDrivableVehicle() : nullptr) car->Owner().SetTag("Untagged");
    // The cars stay in the world; without their tags they no longer count as racers.
    if (DrivableVehicle* car = playerDrivableVehicle.Get()) car->Owner().SetTag("Untagged");
}

void RaceManager::DeInit() {
    const engine::Ref<RaceManager> self(this);
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->AllowSpawnTraffic(true);
    // After a finish Quit has already run, so only the pause is lifted; a race left in any other
    // state is cleaned up here instead.
    if (currentRaceState == RaceState::Finish) GameplayUtils::ResumeGame(PauseToken);
    else Quit();
    SetState(RaceState::BeforeStart);
    if (!self.Get()) return;
    BlockPlayerControl(false);
    // Keeps a waiting PlayerRoutine or StartingRoutine from carrying the ended race on.
    StopAllRoutines();
    setUp = false;
    GiveAutopilots();
}

void RaceManager::SetState(RaceState state) {
    // Stored before the event, so listeners that read the state see the new one. A listener may
    // destroy the manager, so callers check it before using it again.
    currentRaceState = state;
    OnRaceStateChanged.Invoke(state);
}

void RaceManager::BlockPlayerControl(bool block) {
    if (DrivableVehicle* car = playerDrivableVehicle.Get()) RaceUtils::BlockVehicleControl(car->controller.Get(), block);
}

}  // namespace game
