/*
 * Reads named axes, buttons and the C key on each update and passes look, move and action values
 * to SetInput, which skips disabled slots.
 */
#include "game/input/presets/FPSInput.h"

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "game/camera/tools/CursorLocking.h"
#include "game/input/presets/InputWrapper.h"

namespace game {

void FPSInput::UpdateInput(InputArray& inputs) {
    engine::Vec2 look(InputWrapper::GetAxis("Horizontal_R"), InputWrapper::GetAxis("Vertical_R"));
    const engine::Vec2 mouse(InputWrapper::GetAxis("Mouse X"), InputWrapper::GetAxis("Mouse Y"));
    // The mouse steps in only when both look axes read exactly zero and the cursor is locked, so a
    // free cursor does not turn the view.
    if (look == engine::Vec2(0.f) && CursorLocking::IsLocked) look = mouse;
    SetInput(inputs, InputType::Rotate, look);

    // Sampled even while the Move slot is disabled, so the filter's history has no gap.
    padFilter.AddSample(engine::Vec2(InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")));
    SetInput(inputs, InputType::Move, padFilter.GetValue());

    // An axis counts as pressed above one half: 0.5 does not aim, 0.6 does.
    SetInput(inputs, InputType::Aim,
             AlwaysAim || InputWrapper::GetAxis("Aim") > 0.5f || InputWrapper::GetButton("Aim"));
    SetInput(inputs, InputType::Fire, InputWrapper::GetAxis("Fire") > 0.5f || InputWrapper::GetButton("Fire"));
    SetInput(inputs, InputType::Crouch, engine::Input::GetKey(engine::KeyCode::C) || InputWrapper::GetButton("Crouch"));
    SetInput(inputs, InputType::Walk, InputWrapper::GetButton("Walk"));
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    SetInput(inputs, InputType::Sprint, InputWrapper::GetButton("Sprint"));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::FPSInput, "FPSInput");
