#pragma once
// Base of the input presets: a component on the input manager's object that, once per frame
// while it is the active preset, translates raw controls into the typed input slots.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "game/input/Input.h"
#include "game/input/InputFilter.h"

namespace game {

class GameInput : public engine::Component {
public:
    InputFilter mouseFilter{10, 0.5f};  // made anew at creation
    InputFilter padFilter{10, 0.6f};    // made anew at creation
    float doubleClickTimeout = 1e9f;     // time since the last double-click candidate (none yet)

    GameInput() = default;
    ~GameInput() override;

    // Whether the manager clears every slot's Valid flag before this preset fills the slots.
    bool ResetInputArray() const { return resetInputArray; }
    void SetResetInputArray(bool reset) { resetInputArray = reset; }

    virtual InputPreset PresetType() const = 0;
    void OnCreate() override;
    virtual void UpdateInput(InputArray& inputs) = 0;

    // Stores `value` and marks the slot valid, unless the slot is disabled.
    static void SetInput(InputArray& inputs, InputType type, InputValue value);

    // The point under a screen position where the game camera's ray first meets solid
    // scenery (zero when nothing solid was hit); whether the ray hit anything at all.
    static bool FindWaypointPosition(engine::Vec2 screenPoint, engine::Vec3& position);

protected:
    // The pointer's screen position, through mouseFilter when the manager filters input.
    engine::Vec2 PointerPosition();

    bool resetInputArray = true;
};

}  // namespace game
