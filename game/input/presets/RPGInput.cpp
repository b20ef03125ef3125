/*
 * Fills the slots of a role-playing camera from whichever device is in use, with fixed priorities
 * where several could drive the same slot. The turn, zoom and reset readers are static and keep no
 * state, which lets the strategy preset call them without an RPGInput object. Movement depends on
 * MoveOption: either a waypoint looked up under the pointer or the filtered stick, never both in
 * one frame.
 */
#include "game/input/presets/RPGInput.h"

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "game/input/presets/InputWrapper.h"

namespace game {

engine::Vec2 RPGInput::ReadRotation(MousePanRotDirection direction) {
    // While the button is held the mouse alone decides: a still mouse gives a zero turn instead of
    // passing on to the twist or the look axes.
    if (InputWrapper::GetButton("RotatePan")) {
        float turn = 0;
        switch (direction) {
            case MousePanRotDirection::Horizontal_R: turn = InputWrapper::GetAxis("Mouse X"); break;
            case MousePanRotDirection::Horizontal_L: turn = -InputWrapper::GetAxis("Mouse X"); break;
            case MousePanRotDirection::Vertical_U: turn = InputWrapper::GetAxis("Mouse Y"); break;
            case MousePanRotDirection::Vertical_D: turn = -InputWrapper::GetAxis("Mouse Y"); break;
        }
        // Vertical mouse motion also lands in x: Vertical_D with "Mouse Y" at 0.5 gives (-0.5, 0).
        return {turn, 0};
    }
    if (const float twist = InputWrapper::GetRotation("Rotate"); twist != 0) return {twist, 0};
    const engine::Vec2 look(InputWrapper::GetAxis("Horizontal_R"), InputWrapper::GetAxis("Vertical_R"));
    if (look != engine::Vec2(0.f)) return look;
    float turn = 0;
    // Both buttons together cancel out: -1 + 1 leaves no turn.
    if (InputWrapper::GetButton("RotateLeft")) turn -= 1;
    if (InputWrapper::GetButton("RotateRight")) turn += 1;
    return {turn, 0};
}

// The first source that is not zero wins and the sources are not added up. Equal "ZoomIn" and
// "ZoomOut" cancel, and the pinch is then read.
float RPGInput::ReadZoom() {
    if (const float wheel = InputWrapper::GetAxis("Mouse ScrollWheel"); wheel != 0) return wheel;
    if (const float axes = InputWrapper::GetAxis("ZoomIn") - InputWrapper::GetAxis("ZoomOut"); axes != 0) return axes;
    return InputWrapper::GetZoom("Zoom");
}

bool RPGInput::ReadReset() { return engine::Input::GetKey(engine::KeyCode::R); }

void RPGInput::UpdateInput(InputArray& inputs) {
    SetInput(inputs, InputType::Rotate, ReadRotation(MouseRotateDirection));
    SetInput(inputs, InputType::Zoom, ReadZoom());
    SetInput(inputs, InputType::Reset, ReadReset());
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    if (MoveOption == MoveMethod::Waypoint) {
        engine::Vec3 position(0.f);
        if (InputWrapper::GetButton("Waypoint") && FindWaypointPosition(engine::Input::MousePosition(), position))
            SetInput(inputs, InputType::WaypointPos, position);
    } else {
        padFilter.AddSample(engine::Vec2(InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")));
        SetInput(inputs, InputType::Move, padFilter.GetValue());
    }
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::RPGInput, "RPGInput");
