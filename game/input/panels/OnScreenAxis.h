#pragma once
// What the on-screen sticks, pads and the wheel share: the axis choice and pad styles, the
// named virtual axis a control holds while it is switched on (a name the registry refused is
// neither written nor removed), and moving their images by anchored position.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Vector.h"

namespace game {

enum class AxisOption : int32_t { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };
inline constexpr engine::EnumEntry<AxisOption> kAxisOptionNames[] = {
    {AxisOption::Both, "Both"}, {AxisOption::OnlyHorizontal, "OnlyHorizontal"}, {AxisOption::OnlyVertical, "OnlyVertical"}};
constexpr std::span<const engine::EnumEntry<AxisOption>> EnumMembers(AxisOption) { return kAxisOptionNames; }

enum class ControlStyle : int32_t { Absolute = 0, Relative = 1, Swipe = 2, Look = 3 };
inline constexpr engine::EnumEntry<ControlStyle> kControlStyleNames[] = {{ControlStyle::Absolute, "Absolute"},
                                                                         {ControlStyle::Relative, "Relative"},
                                                                         {ControlStyle::Swipe, "Swipe"},
                                                                         {ControlStyle::Look, "Look"}};
constexpr std::span<const engine::EnumEntry<ControlStyle>> EnumMembers(ControlStyle) { return kControlStyleNames; }

inline bool UsesX(AxisOption o) { return o == AxisOption::Both || o == AxisOption::OnlyHorizontal; }
inline bool UsesY(AxisOption o) { return o == AxisOption::Both || o == AxisOption::OnlyVertical; }

class OnScreenAxis {
public:
    // Registers the axis in the current world's registry; a name already held by another
    // control is refused there (logged) and this one then holds nothing.
    void Create(std::string_view name);
    // Removes the axis if this one holds it.
    void Remove();
    // Writes the held axis; a value that is not a finite number writes 0.
    void Update(float value);
    bool Held() const { return axis_ != nullptr; }
    const std::shared_ptr<engine::VirtualAxis>& Axis() const { return axis_; }

private:
    std::shared_ptr<engine::VirtualAxis> axis_;
};

// The element's anchored position when it is laid out by a rectangle, else its local
// position (z 0 either way).
engine::Vec3 AnchoredPositionOf(engine::SceneObject& element);
void SetAnchoredPositionOf(engine::SceneObject& element, engine::Vec3 position);

// The swipe and look value of a pad: this frame's movement over the larger screen side
// (Look), or the unit direction from the previous point (Swipe) or from the press point
// (Absolute, Relative); zero for a movement under 0.00001 and for a zero screen side.
engine::Vec3 PadValue(ControlStyle style, engine::Vec3 input, engine::Vec3 previous, engine::Vec3 onDown,
                      float maxScreenSide);

}  // namespace game
