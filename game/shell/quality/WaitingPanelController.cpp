/*
 * Runs two independent clocks from one StartWaiting call: a routine that calls back after two
 * frame ends, and a frame number at which AfterFrame hides the panel. The callback therefore runs
 * while the panel is still up.
 */
#include "game/shell/quality/WaitingPanelController.h"

#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::WaitingPanelController, "WaitingPanelController");

namespace game {

WaitingPanelController* WaitingPanelController::Instance() {
    if (WaitingPanelController* live = instance.Live()) return live;
    WaitingPanelController* found = engine::World::Current().FindObjectOfType<WaitingPanelController>();
    // Remembers the find, so later calls skip the search; a null result is searched for again.
    instance.Reset(found);
    return found;
}

void WaitingPanelController::StartWaiting(std::function<void()> callback) {
    if (engine::SceneObject* panel = PanelWaiting.Get()) panel->SetActive(true);
    // Started in frame 100, the panel goes in frame 110. A second call moves this frame on, but
    // the earlier callback still runs.
    timer = engine::Time::FrameCount() + ShownFrames;
    StartRoutine(CallAfterTwoFrames(std::move(callback)));
}

engine::Routine WaitingPanelController::CallAfterTwoFrames(std::function<void()> callback) {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    if (callback) callback();
}

void WaitingPanelController::AfterFrame() {
    if (timer == 0 || engine::Time::FrameCount() < timer) return;
    timer = 0;
    if (engine::SceneObject* panel = PanelWaiting.Get()) panel->SetActive(false);
}

void WaitingPanelController::OnDestroy() {
    // A panel registered later is left in place.
    if (instance.Get() == this) instance.Reset(nullptr);
}

}  // namespace game
