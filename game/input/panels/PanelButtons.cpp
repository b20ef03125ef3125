/*
 * Forwards key presses, virtual buttons and interface events to a button's click handlers or to a
 * button handler, doing nothing when the target is absent. The registrations at the end also cover
 * three components declared in the included headers.
 */
#include "game/input/panels/PanelButtons.h"

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "game/input/panels/ControlButtonManager.h"
#include "game/input/Controls.h"
#include "game/input/panels/PressEvents.h"

namespace game {

void AlwaysAimCheck::isAimingTest() {
    // The state flips even without a handler; with one, the first call holds "Aim" down and the
    // second lets it go.
    isAimState = !isAimState;
    engine::ButtonHandler* handler = btn_handler.Get();
    if (!handler) return;
    if (isAimState) handler->SetDownState("Aim");
    else handler->SetUpState("Aim");
}

void BackButton::OnFrame() {
    if (!BackButtonsActive) return;
    engine::Button* b = _button.Get();
    if (b && engine::Input::GetKeyDown(BackKey)) b->OnClick().Invoke();
}

void InputButton::OnFrame() {
    // The lookup repeats each frame until a button is found, and an assigned one takes precedence.
    if (!button) button.Reset(GetComponent<engine::Button>());
    engine::Button* b = button.Get();
    if (b && Controls::GetButtonDown(InputButtonName)) b->OnClick().Invoke();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::AlwaysAimCheck, "AlwaysAimCheck");
ENGINE_REGISTER_COMPONENT(game::BackButton, "BackButton");
ENGINE_REGISTER_COMPONENT(game::InputButton, "InputButton");
ENGINE_REGISTER_COMPONENT(game::ControlButtonManager, "ControlButtonManager");
ENGINE_REGISTER_COMPONENT(game::ButtonOnDown, "ButtonOnDown");
ENGINE_REGISTER_COMPONENT(game::ButtonOnUp, "ButtonOnUp");
