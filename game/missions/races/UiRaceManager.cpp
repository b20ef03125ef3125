/*
 * Switches the race screens as the race changes state and refreshes the position and lap texts
 * while it runs. OnStart subscribes to the race state event, and RaceStateChanged then does the
 * switching: it shows or hides views, starts the countdown and clears or fills the result table.
 * The views are references checked at each use, so one that is not set is simply skipped.
 */
#include "game/missions/races/UiRaceManager.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/missions/races/RaceManager.h"
#include "game/missions/races/RacePositionController.h"

ENGINE_REGISTER_COMPONENT(game::UiRaceManager, "UiRaceManager");

namespace game {

UiRaceManager& UiRaceManager::Instance() {
    UiRaceManager* live = instance.Live();
    if (!live) throw std::runtime_error("UiRaceManager is not initialized");
    return *live;
}

void UiRaceManager::OnCreate() { instance.Reset(this); }

void UiRaceManager::OnStart() {
    // The handle check prevents a second subscription. The handler holds a reference instead of a
    // bare pointer, so a state change arriving after this component is gone does nothing.
    if (!stateHandle) stateHandle = RaceManager::OnRaceStateChanged.Add([self = engine::Ref<UiRaceManager>(this)](RaceState state) {
        if (UiRaceManager* screens = self.Get()) screens->RaceStateChanged(state);
    });
    ShowRaceViews(false);
    ShowResultTable(false);
}

void UiRaceManager::OnDestroy() {
    if (stateHandle) RaceManager::OnRaceStateChanged.Remove(stateHandle);
    stateHandle = {};
}

void UiRaceManager::AddItemToResultTable(std::shared_ptr<Racer> racer, bool isPlayer) {
    if (ResultTableInfoPanel* table = resultTableInfoPanelView.Get()) table->AddRaceItem(std::move(racer), isPlayer);
}

const engine::AnimationClip* UiRaceManager::GetAnimationCountdown() const {
    const engine::Animator* animator = countdown.Get();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive until
    // the method returns.
    const engine::AnimatorControllerHandle& controller = animator ? animator->Controller() : engine::AnimatorControllerHandle{};
    if (!controller) return nullptr;
    for (const auto& clip : controller->Clips())
        if (clip->name == animationCountdown) return clip.get();
    return nullptr;
}

float UiRaceManager::CountdownLength() const {
    const engine::AnimationClip* clip = GetAnimationCountdown();
    return clip ? clip->length : 0.f;
}

// Only in the Finish state is the race torn down; otherwise closing just hides the table and
// leaves the race alone.
void UiRaceManager::CloseResultTable() {
    RaceManager* races = RaceManager::InstanceOrNull();
    if (races && races->currentRaceState == RaceState::Finish) races->DeInit();
    else ShowResultTable(false);
}

std::string UiRaceManager::PositionText(int32_t place, int32_t racers) {
    return std::to_string(place) + "/" + std::to_string(racers);
}

// The lap index counts from 0, so index 0 of 2 laps reads "LAP 1/2".
std::string UiRaceManager::LapText(int32_t lapIndex, int32_t laps) {
    return "LAP " + std::to_string(lapIndex + 1) + "/" + std::to_string(laps);
}

void UiRaceManager::RaceStateChanged(RaceState state) {
    raceState = state;
    switch (state) {
        case RaceState::BeforeStart:
            ShowRaceViews(false);
            ShowResultTable(false);
            ClearResultTable();
            return;
        case RaceState::Start:
            // The countdown is started only while this object is active in the scene; otherwise
            // the state change passes without it.
            if (Owner().ActiveInHierarchy()) StartRoutine(CountdownRoutine());
            return;
        case RaceState::Race:
            ShowRaceViews(true);
            // Emptied again as racing begins, so the places taken from now on count from 1.
            ClearResultTable();
            return;
        case RaceState::Finish:
            ShowRaceViews(false);
            ShowResultTable(true);
            // Racers already through keep their places, and the rest are appended behind them.
            FillResultTable();
            return;
    }
    // Each case returns, so only a value outside the four states gets here.
    throw std::out_of_range("Unsupported type of RaceState (raceState)");
}

void UiRaceManager::ShowRaceViews(bool show) {
    if (engine::Text* view = racePositionView.Get()) view->Owner().SetActive(show);
    // A race of one lap never shows the lap counter.
    const RaceManager* races = RaceManager::InstanceOrNull();
    if (engine::Text* view = lapNumberView.Get()) view->Owner().SetActive(show && races && races->GetLaps() > 1);
}

void UiRaceManager::ShowResultTable(bool show) {
    if (ResultTableInfoPanel* table = resultTableInfoPanelView.Get()) table->Owner().SetActive(show);
}

void UiRaceManager::ClearResultTable() {
    if (ResultTableInfoPanel* table = resultTableInfoPanelView.Get()) table->ClearResultTable();
}

void UiRaceManager::FillResultTable() {
    const RacePositionController* standings = RacePositionController::Instance();
    // The table reference is copied into a local, like the list below, so the loop needs no member
    // of this object after an announcement. The table is looked up anew on each pass because a
    // listener may have removed it.
    const engine::Ref<ResultTableInfoPanel> table = resultTableInfoPanelView;
    if (!standings || !table.Get()) return;
    // A copy: announcing a place may change the standings.
    const std::vector<std::shared_ptr<Racer>> order = standings->GetRaceTable();
    for (const auto& racer : order) {
        ResultTableInfoPanel* panel = table.Get();
        if (!panel) return;
        // Skipping those who hold a place keeps anyone from being listed twice: with places 1 and
        // 2 taken among four racers, the other two get 3 and 4. They are entered as opponents, so
        // the player's place is left unchanged.
        if (!panel->Holds(racer.get())) panel->AddRaceItem(racer, false);
    }
}

// Keeps the animator flag set for the clip's length plus one second, so a 3 s clip clears it after
// 4 s; without a clip only the second remains. The animator is looked up again after the waits,
// since it may be gone by then.
engine::Routine UiRaceManager::CountdownRoutine() {
    if (engine::Animator* animator = countdown.Get()) animator->SetBool(StartCountdownParameter, true);
    co_await engine::WaitSeconds{CountdownLength()};
    co_await engine::WaitSeconds{1.f};
    if (engine::Animator* animator = countdown.Get()) animator->SetBool(StartCountdownParameter, false);
}

void UiRaceManager::OnFrame() {
    if (raceState != RaceState::Race) return;
    const RacePositionController* standings = RacePositionController::Instance();
    if (!standings) return;
    if (engine::Text* view = racePositionView.Get())
        view->SetText(PositionText(standings->GetIndexOfItem(standings->GetPlayerRacer()) + 1, int32_t(standings->GetRaceTable().size())));
    const RaceManager* races = RaceManager::InstanceOrNull();
    if (races && races->GetLaps() > 1)
        if (engine::Text* view = lapNumberView.Get()) view->SetText(LapText(races->GetCurrentLap(), races->GetLaps()));
}

}  // namespace game
