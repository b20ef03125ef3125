/*
 * Writes values pushed in by other code straight into the input manager's slots and marks them
 * valid.
 */
#include "game/input/presets/CustomInput.h"

#include "engine/core/ComponentType.h"
#include "engine/input/Input.h"
#include "game/input/InputManager.h"

namespace game {

void CustomInput::OnCreate() {
    GameInput::OnCreate();
    // Must follow the base call, which sets this to true; the per-frame clearing would drop the
    // Valid flag of pushed values.
    resetInputArray = false;
}

void CustomInput::Write(InputType type, InputValue value) {
    Input* slot = InputManager::Instance().GetInput(type);
    if (!slot) return;
    slot->Value = std::move(value);
    slot->Valid = true;
}

void CustomInput::OnWaypoint(engine::Vec3 ignored) {
    (void)ignored;
    engine::Vec3 position(0.f);
    if (FindWaypointPosition(engine::Input::MousePosition(), position)) Write(InputType::WaypointPos, position);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CustomInput, "CustomInput");
