/*
 * OnEnable loads the timer and OnFrame counts it down in frame time, so each new showing of the
 * panel gets the full delay again.
 */
#include "game/shell/effects/PanelTimers.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(game::TurnOffIn10sec, "TurnOffIn10sec");
ENGINE_REGISTER_COMPONENT(game::EnablePanelActivation, "EnablePanelActivation");

namespace game {

void TurnOffIn10sec::OnFrame() {
    if (!isTimerOn) return;
    timer -= engine::Time::DeltaTime();
    if (timer > 0.f) return;
    isTimerOn = false;
    Owner().SetActive(false);
}

}  // namespace game
