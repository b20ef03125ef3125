/*
 * Turns one frame of raw input into the slots of an orbit camera, by two separate paths. The touch
 * path writes Pan alone or Zoom with Rotate, then returns, so Reset and Move are written on the
 * desktop path only. That path also advances the double-click timer and the stick filter, both of
 * which carry state from frame to frame.
 */
#include "game/input/presets/OrbitInput.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/input/InputManager.h"
#include "game/input/presets/InputWrapper.h"

namespace game {

namespace {

engine::Vec2 LookAxes() { return {InputWrapper::GetAxis("Horizontal_R"), InputWrapper::GetAxis("Vertical_R")}; }

}  // namespace

void OrbitInput::UpdateInput(InputArray& inputs) {
    if (InputWrapper::Mobile) {
        // GetPan has to come before GetZoom and GetRotation: it updates the host's panning flag,
        // and those two return 0 while the flag is set.
        const engine::Vec2 pan = InputWrapper::GetPan("Pan");
        if (pan != engine::Vec2(0.f)) {
            SetInput(inputs, InputType::Pan, pan);
            return;
        }
        SetInput(inputs, InputType::Zoom, InputWrapper::GetZoom("Zoom"));
        const float twist = InputWrapper::GetRotation("Rotate");
        SetInput(inputs, InputType::Rotate, twist != 0 ? engine::Vec2(twist, 0) : LookAxes());
        return;
    }

    if (InputWrapper::GetButton("Pan")) {
        SetInput(inputs, InputType::Pan, PointerPosition());
    }
    SetInput(inputs, InputType::Zoom, InputWrapper::GetAxis("Mouse ScrollWheel"));

    engine::Vec2 rotate = LookAxes();
    if (engine::Input::GetMouseButton(1))
        rotate = {InputWrapper::GetAxis("Mouse X"), InputWrapper::GetAxis("Mouse Y")};
    SetInput(inputs, InputType::Rotate, rotate);

    doubleClickTimeout += engine::Time::DeltaTime();
    bool reset = engine::Input::GetKey(engine::KeyCode::R);
    if (engine::Input::GetMouseButtonDown(2)) {
        // The timer holds the seconds since the last middle click. It restarts on every such
        // click, so a third quick click resets again.
        if (doubleClickTimeout < InputManager::DoubleClickTimeout) reset = true;
        doubleClickTimeout = 0;
    }
    SetInput(inputs, InputType::Reset, reset);

    padFilter.AddSample(engine::Vec2(InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")));
    SetInput(inputs, InputType::Move, padFilter.GetValue());
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::OrbitInput, "OrbitInput");
