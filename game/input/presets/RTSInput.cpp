/*
 * Fills the slots of a strategy camera, taking turn, zoom and reset from the static readers of
 * RPGInput with the mouse direction fixed to Horizontal_R. Unlike that preset, it handles the
 * stick and the waypoint in the same frame.
 */
#include "game/input/presets/RTSInput.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/input/InputManager.h"
#include "game/input/presets/InputWrapper.h"
#include "game/input/presets/RPGInput.h"

namespace game {

void RTSInput::UpdateInput(InputArray& inputs) {
    SetInput(inputs, InputType::Rotate, RPGInput::ReadRotation(MousePanRotDirection::Horizontal_R));
    SetInput(inputs, InputType::Zoom, RPGInput::ReadZoom());
    SetInput(inputs, InputType::Reset, RPGInput::ReadReset());

    // Touch mode writes Pan every frame, even when it is zero; the desktop writes it only while
    // the button is held.
    if (InputWrapper::Mobile) {
        SetInput(inputs, InputType::Pan, InputWrapper::GetPan("Pan"));
    } else if (InputWrapper::GetButton("Pan")) {
        panTimeout += engine::Time::DeltaTime();
        SetInput(inputs, InputType::Pan, PointerPosition());
    } else {
        panTimeout = 0;
    }

    padFilter.AddSample(engine::Vec2(InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")));
    SetInput(inputs, InputType::Move, padFilter.GetValue());
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));

    engine::Vec3 position(0.f);
    // Testing the release first means the position is looked up only in the frame the button goes
    // up, not throughout the hold.
    if (InputWrapper::GetButtonUp("Waypoint") && FindWaypointPosition(engine::Input::MousePosition(), position))
        SetInput(inputs, InputType::WaypointPos, position);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::RTSInput, "RTSInput");
