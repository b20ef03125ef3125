#pragma once
// One typed input slot: what the active preset wrote this frame, if anything, and whether
// presets may write it at all.

#include <array>
#include <variant>

#include "engine/math/Vector.h"
#include "game/input/InputType.h"

namespace game {

// A slot's value: none until first filled, else a bool, a float, a 2D or a 3D vector.
using InputValue = std::variant<std::monostate, bool, float, engine::Vec2, engine::Vec3>;

class Input {
public:
    bool Valid = false;  // filled in the current frame
    InputType Type = InputType::Pan;
    InputValue Value;
    bool Enabled = true;  // presets may fill the slot
};

using InputArray = std::array<Input, InputSlotCount>;

}  // namespace game
