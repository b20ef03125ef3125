/*
 * Lays out labelled rows from top to bottom and writes edited values back through references.
 * BeginArea places a static cursor, NextRow hands out a rectangle and moves the cursor down, and
 * each control splits its row into label and field before drawing. Area and cursor are shared by
 * all callers, so BeginArea has to run before each pass of rows; otherwise they continue below the
 * previous ones.
 */
#include "game/camera/tools/GUIUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/NumberText.h"
#include "engine/debugui/DebugGui.h"
#include "engine/math/Scalar.h"

namespace game {

namespace DebugGui = engine::DebugGui;
using engine::Rect;

float GUIUtils::labelMaxWidth = 130.0f;
Rect GUIUtils::area_{0.0f, 0.0f, 400.0f, 800.0f};
float GUIUtils::cursorY_ = 0.0f;

namespace {

std::string Number(float f) { return engine::GeneralNumberText(double(f), 6); }

// The field's text as a number, or the old value when it does not read as one.
float Parse(const std::string& text, float old) {
    if (text.empty()) return old;
    const std::optional<double> d = engine::ParseDecimalNumber(text);
    // Either step may give no number, and then the old value stays.
    const std::optional<float> f = d ? engine::FloatWithinRange(*d) : std::nullopt;
    return f ? *f : old;
}

// Label column and the rest of the row.
void Split(const Rect& row, Rect& label, Rect& control) {
    // A row 400 wide gives a label of 130 and a control of 270; a row 100 wide gives 100 and 0, so
    // the control's width does not go below zero.
    const float w = std::fmin(GUIUtils::labelMaxWidth, row.width);
    label = Rect{row.x, row.y, w, row.height};
    control = Rect{row.x + w, row.y, row.width - w, row.height};
}

}  // namespace

void GUIUtils::BeginArea(const Rect& area) {
    area_ = area;
    cursorY_ = area.y;
}

Rect GUIUtils::NextRow(float height) {
    const Rect row{area_.x, cursorY_, area_.width, height};
    // With the default height, rows that start at 0 are followed by rows at 22 and 44.
    cursorY_ += height + kRowSpacing;
    return row;
}

bool GUIUtils::SliderEdit(std::string_view label, float min, float max, float& value) {
    Rect l, c;
    Split(NextRow(), l, c);
    DebugGui::Label(l, label);
    const float valueWidth = 50.0f;
    // The last 50 units show the number: a control 270 wide leaves 220 for the slider.
    const Rect slider{c.x, c.y, std::fmax(c.width - valueWidth, 0.0f), c.height};
    float v = DebugGui::HorizontalSlider(slider, value, min, max);
    // The limits may come in either order. A value that was already out of range is pulled in here
    // and reported as changed, even if nobody moved the slider.
    v = engine::Scalar::Clamp(v, std::fmin(min, max), std::fmax(min, max));
    DebugGui::Label(Rect{slider.x + slider.width, c.y, valueWidth, c.height}, Number(v));
    const bool changed = v != value;
    value = v;
    return changed;
}

bool GUIUtils::SliderEdit(std::string_view label, int32_t min, int32_t max, int32_t& value) {
    // Works on a float copy and ignores the inner result, because only a different whole number
    // counts: 3 moved to 3.3 rounds back to 3 and is no change, while 3.6 becomes 4.
    float f = float(value);
    SliderEdit(label, float(min), float(max), f);
    const int32_t v = engine::Scalar::Clamp(int32_t(std::lround(f)), std::min(min, max), std::max(min, max));
    const bool changed = v != value;
    value = v;
    return changed;
}

bool GUIUtils::Toggle(std::string_view label, bool& value) {
    Rect l, c;
    Split(NextRow(), l, c);
    DebugGui::Label(l, label);
    const bool v = DebugGui::Toggle(c, value, {});
    const bool changed = v != value;
    value = v;
    return changed;
}

bool GUIUtils::String(std::string_view label, std::optional<std::string>& value) {
    Rect l, c;
    Split(NextRow(), l, c);
    DebugGui::Label(l, label);
    const std::string shown = value.value_or(std::string());
    std::string typed = DebugGui::TextField(c, shown);
    // Comparing with the shown text, not the optional itself, is what keeps a null value null.
    // Clearing a text that was there stores an empty string instead.
    if (typed == shown) return false;
    value = std::move(typed);
    return true;
}

namespace {
template <int N, class V>
bool VectorRow(std::string_view label, V& value) {
    Rect l, c;
    Split(GUIUtils::NextRow(), l, c);
    DebugGui::Label(l, label);
    const float w = c.width / float(N);
    V next = value;
    for (int i = 0; i < N; ++i) {
        const std::string text = DebugGui::TextField(Rect{c.x + w * float(i), c.y, w, c.height}, Number(value[i]));
        // Each field starts from its own component, so one unreadable field does not disturb the
        // others.
        next[i] = Parse(text, value[i]);
    }
    const V d = next - value;
    // The new value is stored either way; the threshold only decides the report. A single
    // component moved by 0.000001 squares to 1e-12 and counts as unchanged.
    const bool changed = engine::Vector::Dot(d, d) >= 1e-10f;
    value = next;
    return changed;
}
}  // namespace

bool GUIUtils::Vector2(std::string_view label, engine::Vec2& value) { return VectorRow<2>(label, value); }
bool GUIUtils::Vector3(std::string_view label, engine::Vec3& value) { return VectorRow<3>(label, value); }

void GUIUtils::Separator(std::string_view label, float height) { DebugGui::Box(NextRow(height), label); }

bool GUIUtils::Selection(std::string_view, std::span<const std::string>, int32_t&) { return false; }

}  // namespace game
