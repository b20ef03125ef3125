#pragma once
// The immediate-mode debug layer: read-outs and controls drawn by code every frame (see
// DebugGui.h). Nothing reaches a screen yet; the layer records what was drawn in the current
// frame (cleared at every frame begin), so tests and the city runner can read it.
//
// Rectangles are screen pixels from the top-left corner, y downward, as read-outs are laid out.

#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Rect.h"

namespace engine {

class World;

enum class DebugDrawKind { Window, Box, Label, Button, Slider, Toggle, TextField, SelectionGrid };

struct DebugDraw {
    DebugDrawKind kind;
    Rect rect;                         // on the screen (window contents already offset)
    std::string text;                  // label, caption, title or field text
    float value = 0;                   // slider value; toggle 0 or 1; selected index of a grid
    int window = -1;                   // id of the window drawn in, or -1
    std::vector<std::string> options;  // a grid's captions
};

class DebugLayer final : public EngineSystem {
public:
    explicit DebugLayer(World& world) : world_(world) {}
    static DebugLayer& Of(World& world);

    const char* SystemName() const override { return "Debug layer"; }
    void FrameBegin(float) override { drawn_.clear(); }

    // What was drawn so far in this frame, in drawing order.
    const std::vector<DebugDraw>& Drawn() const { return drawn_; }
    // The first thing drawn with this text (nullptr when none).
    const DebugDraw* Find(std::string_view text) const;
    bool Enabled = true;

    // --- used by the drawing functions
    void Record(DebugDraw d) { drawn_.push_back(std::move(d)); }
    World& GetWorld() const { return world_; }
    // Offsets of nested windows.
    std::vector<std::pair<int, Vec2>> windows;
    // The control that takes typed text, by its kind and place.
    bool HasFocus(DebugDrawKind kind, const Rect& r) const { return focusKind_ == kind && focusRect_ == r && focused_; }
    void Focus(DebugDrawKind kind, const Rect& r) {
        focusKind_ = kind;
        focusRect_ = r;
        focused_ = true;
    }
    void ClearFocus() { focused_ = false; }

private:
    World& world_;
    std::vector<DebugDraw> drawn_;
    DebugDrawKind focusKind_ = DebugDrawKind::TextField;
    Rect focusRect_;
    bool focused_ = false;
};

}  // namespace engine
