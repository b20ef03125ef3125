/*
 * Shared groundwork of the input presets: creation sets up the two filters, SetInput guards writes
 * to the slots, and PointerPosition reads the pointer, filtered when the manager asks for it.
 */
#include "game/input/presets/GameInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/input/InputManager.h"

namespace game {

GameInput::~GameInput() = default;

void GameInput::OnCreate() {
    mouseFilter = InputFilter(10, 0.5f);
    padFilter = InputFilter(10, 0.6f);
    resetInputArray = true;
}

void GameInput::SetInput(InputArray& inputs, InputType type, InputValue value) {
    const int index = int(type);
    if (index < 0 || index >= InputSlotCount) return;
    Input& slot = inputs[size_t(index)];
    // A disabled slot keeps both its old value and its old Valid flag.
    if (!slot.Enabled) return;
    slot.Value = std::move(value);
    slot.Valid = true;
}

engine::Vec2 GameInput::PointerPosition() {
    const engine::Vec2 pointer = engine::Input::MousePosition();
    if (!InputManager::Instance().FilterInput) return pointer;
    // Samples are added only while filtering is on, so positions from unfiltered periods do not
    // enter the history.
    mouseFilter.AddSample(pointer);
    return mouseFilter.GetValue();
}

bool GameInput::FindWaypointPosition(engine::Vec2 screenPoint, engine::Vec3& position) {
    (void)screenPoint;
    position = engine::Vec3(0.f);
    // The camera's solid-scenery classes are not in the game yet: no waypoint is found.
    engine::Log::Warning("FindWaypointPosition: the camera collision classes are not available; no waypoint");
    return false;
}

}  // namespace game
