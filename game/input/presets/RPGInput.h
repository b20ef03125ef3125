#pragma once
// The role-playing-camera input preset: turn with the mouse while "RotatePan" is held, the
// twist, the look axes or the turn buttons; zoom with the scroll wheel, the zoom axes or the
// host's pinch; reset with R; jump; move to a clicked waypoint or with the stick.

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "game/input/presets/GameInput.h"

namespace game {

// Which mouse axis turns the camera while "RotatePan" is held, and which way.
enum class MousePanRotDirection : int32_t { Horizontal_R = 1, Horizontal_L = -1, Vertical_U = 2, Vertical_D = -2 };
inline constexpr engine::EnumEntry<MousePanRotDirection> kMousePanRotDirectionNames[] = {
    {MousePanRotDirection::Horizontal_R, "Horizontal_R"},
    {MousePanRotDirection::Horizontal_L, "Horizontal_L"},
    {MousePanRotDirection::Vertical_U, "Vertical_U"},
    {MousePanRotDirection::Vertical_D, "Vertical_D"}};
constexpr std::span<const engine::EnumEntry<MousePanRotDirection>> EnumMembers(MousePanRotDirection) {
    return kMousePanRotDirectionNames;
}

enum class MoveMethod : int32_t { Waypoint = 0, Stick = 1 };
inline constexpr engine::EnumEntry<MoveMethod> kMoveMethodNames[] = {{MoveMethod::Waypoint, "Waypoint"},
                                                                     {MoveMethod::Stick, "Stick"}};
constexpr std::span<const engine::EnumEntry<MoveMethod>> EnumMembers(MoveMethod) { return kMoveMethodNames; }

class RPGInput : public GameInput {
public:
    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;
    MoveMethod MoveOption = MoveMethod::Waypoint;

    InputPreset PresetType() const override { return InputPreset::RPG; }
    void UpdateInput(InputArray& inputs) override;

    // The turn, zoom and reset that the strategy preset shares.
    static engine::Vec2 ReadRotation(MousePanRotDirection direction);
    static float ReadZoom();
    static bool ReadReset();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MouseRotateDirection", &RPGInput::MouseRotateDirection);
        v.Field("MoveOption", &RPGInput::MoveOption);
    }
};

}  // namespace game
