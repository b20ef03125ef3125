/*
 * Places each control on the screen, compares it with this frame's pointer and records the result
 * in the current world's DebugLayer. Values belong to the caller, who passes them in and takes
 * back the changed ones each frame; only the text focus stays in the layer between frames. Window
 * puts its offset on the layer's stack while its contents run, which shifts the controls drawn
 * inside. When the layer is disabled nothing is recorded, window contents don't run, and controls
 * return what they were given, or false for a button.
 */
#include "engine/debugui/DebugGui.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/debugui/DebugLayer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"

namespace engine::DebugGui {

namespace {

DebugLayer& Layer() { return DebugLayer::Of(World::Current()); }

// The rectangle on the screen: offset by the windows being drawn.
Rect Place(DebugLayer& layer, const Rect& r) {
    Vec2 offset{0.f};
    // Nested windows add up: with windows at (100, 50) and (20, 30), a control at (5, 5) lands at
    // (125, 85).
    for (const auto& w : layer.windows) offset += w.second;
    return Rect{r.x + offset.x, r.y + offset.y, r.width, r.height};
}

int CurrentWindow(const DebugLayer& layer) { return layer.windows.empty() ? -1 : layer.windows.back().first; }

// The pointer in top-left coordinates, and whether it went down / is held this frame.
struct Pointer {
    Vec2 at{0.f};
    bool down = false;
    bool held = false;
};

Pointer ReadPointer(const DebugLayer& layer) {
    const InputSystem& in = InputSystem::Of(layer.GetWorld());
    Pointer p;
    const float height = float(Device().screenHeight);
    // A finger takes precedence over the mouse. Input positions count upward from the bottom, so y
    // is flipped: 700 on a screen 720 high becomes 20.
    if (in.TouchCount() > 0) {
        const Touch t = in.GetTouch(0);
        p.at = {t.position.x, height - t.position.y};
        p.down = t.phase == TouchPhase::Began;
        // A touch still has a position in the frame it ends, but no longer counts as held.
        p.held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    } else {
        const Vec2 m = in.MousePosition();
        p.at = {m.x, height - m.y};
        p.down = in.GetMouseButtonDown(0);
        p.held = in.GetMouseButton(0);
    }
    return p;
}

bool Inside(const Rect& r, Vec2 p) { return r.Contains(p); }

// The window id comes from the top of the stack, so a control has to be recorded while its window
// is still on it.
DebugDraw Draw(DebugLayer& layer, DebugDrawKind kind, const Rect& screen, std::string_view text, float value = 0) {
    DebugDraw d{kind, screen, std::string(text), value, CurrentWindow(layer), {}};
    return d;
}

}  // namespace

void Box(const Rect& r, std::string_view text) {
    DebugLayer& layer = Layer();
    if (!layer.Enabled) return;
    layer.Record(Draw(layer, DebugDrawKind::Box, Place(layer, r), text));
}

void Label(const Rect& r, std::string_view text) {
    DebugLayer& layer = Layer();
    if (!layer.Enabled) return;
    layer.Record(Draw(layer, DebugDrawKind::Label, Place(layer, r), text));
}

bool Button(const Rect& r, std::string_view text) {
    DebugLayer& layer = Layer();
    if (!layer.Enabled) return false;
    const Rect screen = Place(layer, r);
    const Pointer p = ReadPointer(layer);
    // Uses the press, not the hold, so keeping the button down gives a single click.
    const bool clicked = p.down && Inside(screen, p.at);
    layer.Record(Draw(layer, DebugDrawKind::Button, screen, text, clicked ? 1.f : 0.f));
    return clicked;
}

float HorizontalSlider(const Rect& r, float value, float min, float max) {
    DebugLayer& layer = Layer();
    if (!layer.Enabled) return value;
    const Rect screen = Place(layer, r);
    const Pointer p = ReadPointer(layer);
    const float lo = std::min(min, max), hi = std::max(min, max);
    // The value is clamped even when nobody touches the slider, so the caller may get back a
    // different one. Sorting the bounds keeps std::clamp valid when min is above max.
    float v = std::clamp(value, lo, hi);
    // With x 10, width 150 and a range of 0 to 100, a pointer at 85 gives 50. The unsorted bounds
    // are used, so a range from 100 to 0 runs backwards. Outside the rectangle the drag has no
    // effect, and the width test avoids a division by zero.
    if (p.held && Inside(screen, p.at) && screen.width > 0)
        v = Scalar::Lerp(min, max, (p.at.x - screen.x) / screen.width);
    layer.Record(Draw(layer, DebugDrawKind::Slider, screen, {}, v));
    return v;
}

bool Toggle(const Rect& r, bool value, std::string_view text) {
    DebugLayer& layer = Layer();
    if (!layer.Enabled) return value;
    const Rect screen = Place(layer, r);
    const Pointer p = ReadPointer(layer);
    // Tests the press only; testing the hold would flip the value every frame.
    if (p.down && Inside(screen, p.at)) value = !value;
    layer.Record(Draw(layer, DebugDrawKind::Toggle, screen, text, value ? 1.f : 0.f));
    return value;
}

std::string TextField(const Rect& r, std::string_view text, int maxLength) {
    DebugLayer& layer = Layer();
    std::string out(text);
    if (!layer.Enabled) return out;
    const Rect screen = Place(layer, r);
    const Pointer p = ReadPointer(layer);
    // Focus is known by kind and screen rectangle, so a field that moves loses it. A press
    // elsewhere clears only this field's own focus; otherwise a field drawn later would cancel the
    // focus just given to another.
    if (p.down) {
        if (Inside(screen, p.at))
            layer.Focus(DebugDrawKind::TextField, screen);
        else if (layer.HasFocus(DebugDrawKind::TextField, screen))
            layer.ClearFocus();
    }
    if (layer.HasFocus(DebugDrawKind::TextField, screen)) {
        // Characters apply in the order typed: "ab", a backspace and "c" give "ac". A newline ends
        // the focus and drops the rest of this frame's input. A negative maxLength means no limit.
        for (char c : InputSystem::Of(layer.GetWorld()).TypedText()) {
            if (c == '\b') {
                if (!out.empty()) out.pop_back();
            } else if (c == '\n' || c == '\r') {
                layer.ClearFocus();
                break;
            } else if (maxLength < 0 || int(out.size()) < maxLength) {
                out += c;
            }
        }
    }
    // Recorded after the edits, so the read-out already shows what was typed in this frame.
    layer.Record(Draw(layer, DebugDrawKind::TextField, screen, out));
    return out;
}

int SelectionGrid(const Rect& r, int selected, std::span<const std::string> texts, int columns) {
    DebugLayer& layer = Layer();
    if (!layer.Enabled) return selected;
    const Rect screen = Place(layer, r);
    const Pointer p = ReadPointer(layer);
    const int count = int(texts.size());
    columns = std::max(1, columns);
    // Rounds up: 7 captions in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    if (p.down && count > 0 && Inside(screen, p.at)) {
        // In a grid 300 wide with 3 columns, a press 150 from the left falls in column 1; in row 1
        // that is index 4.
        const int col = int((p.at.x - screen.x) / (screen.width / float(columns)));
        const int row = int((p.at.y - screen.y) / (screen.height / float(std::max(1, rows))));
        const int index = row * columns + col;
        // The last row may have empty cells: with 7 captions in 3 columns, a press on cell 8 keeps
        // the old selection.
        if (index >= 0 && index < count) selected = index;
    }
    DebugDraw d = Draw(layer, DebugDrawKind::SelectionGrid, screen, {}, float(selected));
    d.options.assign(texts.begin(), texts.end());
    layer.Record(std::move(d));
    return selected;
}

Rect Window(int id, const Rect& r, const std::function<void(int id)>& contents, std::string_view title) {
    DebugLayer& layer = Layer();
    if (!layer.Enabled) return r;
    const Rect screen = Place(layer, r);
    // Recorded before the contents, so it precedes them in drawing order. Draw fills in the id of
    // the enclosing window, which is replaced by this window's own.
    DebugDraw d = Draw(layer, DebugDrawKind::Window, screen, title);
    d.window = id;
    layer.Record(std::move(d));
    // Relative to the enclosing window, not to the screen: Place sums the whole stack, and a
    // screen position would count the outer windows twice.
    Vec2 offset{r.x, r.y};
    layer.windows.emplace_back(id, offset);
    if (contents) World::Current().Guard("debug window", nullptr, [&] { contents(id); });
    // Has to match the push above, or later controls would stay shifted and carry this window's
    // id.
    layer.windows.pop_back();
    return r;
}

}  // namespace engine::DebugGui
