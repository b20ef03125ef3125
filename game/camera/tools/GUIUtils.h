#pragma once
// Labelled editing rows for the live configuration window, drawn with the engine's
// immediate-mode debug layer. Rows are laid out top to bottom from the place set by
// BeginArea; each row draws a label column (labelMaxWidth wide) and its control, and returns
// whether the value changed.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace game {

class GUIUtils {
public:
    static float labelMaxWidth;  // 130
    static constexpr float kRowHeight = 20.0f;
    static constexpr float kRowSpacing = 2.0f;

    // Rows start at the area's top-left and take its width.
    static void BeginArea(const engine::Rect& area);
    // The place of the next row (advancing past it).
    static engine::Rect NextRow(float height = kRowHeight);

    // A slider; the result is clamped to min..max.
    static bool SliderEdit(std::string_view label, float min, float max, float& value);
    static bool SliderEdit(std::string_view label, int32_t min, int32_t max, int32_t& value);
    static bool Toggle(std::string_view label, bool& value);
    // A text field; a null text shows as empty and stays null until something is typed.
    static bool String(std::string_view label, std::optional<std::string>& value);
    // One text field per component, read as numbers; unreadable text leaves the component.
    // Changed means a squared difference of at least 1e-10.
    static bool Vector2(std::string_view label, engine::Vec2& value);
    static bool Vector3(std::string_view label, engine::Vec3& value);
    // A full-width box.
    static void Separator(std::string_view label, float height);
    // Not offered by the window: always false and unchanged.
    static bool Selection(std::string_view label, std::span<const std::string> labels, int32_t& index);

private:
    static engine::Rect area_;
    static float cursorY_;
};

}  // namespace game
