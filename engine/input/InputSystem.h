#pragma once
// The world's input: keyboard, mouse, touches, the cursor, the engine's named axes and the
// virtual-input registry. Everything the platform (or a script: a test, the city runner)
// feeds between frames is queued and takes effect at the next frame begin, in this order:
// keys, mouse and touches advance; the named axes move on; the frame's pointer stage runs
// (the interface routes pointer events); the virtual buttons latch; focus changes are
// announced to the components (OnAppFocus).
//
//   auto& input = InputSystem::Of(world);
//   input.PressKey(KeyCode::Space);
//   input.BeginTouch(0, {100, 200});
//   world.Frame(1 / 60.f);               // Space went down, finger 0 Began
//   input.MoveTouch(0, {120, 200});
//   world.Frame(1 / 60.f);               // Space held, finger 0 Moved by (20, 0)

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/KeyStates.h"
#include "engine/input/NamedAxes.h"
#include "engine/input/TouchTracker.h"
#include "engine/input/VirtualInput.h"

namespace engine {

class World;

class InputSystem final : public EngineSystem {
public:
    explicit InputSystem(World& world) : world_(world) {}
    // The world's input (every world makes one, before the other systems).
    static InputSystem& Of(World& world);
    // The current world's input.
    static InputSystem& Current();

    const char* SystemName() const override { return "Input"; }
    void FrameBegin(float unscaledDelta) override;

    // --- feeding (takes effect at the next frame begin)
    void PressKey(KeyCode key) { keys_.QueuePress(key); }
    void ReleaseKey(KeyCode key) { keys_.QueueRelease(key); }
    void PressMouseButton(int button) { keys_.QueuePress(MouseButtonKey(button)); }
    void ReleaseMouseButton(int button) { keys_.QueueRelease(MouseButtonKey(button)); }
    void SetMousePosition(Vec2 position) { pendingMouse_ = position; }
    void MoveMouse(Vec2 delta) { pendingMouse_ += delta; }
    void ScrollMouse(Vec2 delta) { pendingScroll_ += delta; }
    void BeginTouch(int fingerId, Vec2 position) { touches_.QueueBegin(fingerId, position); }
    void MoveTouch(int fingerId, Vec2 position) { touches_.QueueMove(fingerId, position); }
    void EndTouch(int fingerId) { touches_.QueueEnd(fingerId); }
    void CancelTouch(int fingerId) { touches_.QueueCancel(fingerId); }
    // Characters typed (for the focused text field); '\b' deletes, '\n' submits.
    void TypeText(std::string_view text) { pendingText_ += text; }
    // Losing the application focus releases every key and cancels every finger; components
    // hear OnAppFocus(false) at the next frame begin, and OnAppFocus(true) after GainFocus.
    void LoseFocus();
    void GainFocus() { pendingFocus_.push_back(true); }

    // --- this frame
    bool GetKey(KeyCode key) const { return keys_.Held(key); }
    bool GetKeyDown(KeyCode key) const { return keys_.WentDown(key); }
    bool GetKeyUp(KeyCode key) const { return keys_.WentUp(key); }
    bool AnyKey() const { return keys_.AnyHeld(); }
    bool AnyKeyDown() const { return keys_.AnyWentDown(); }
    bool GetMouseButton(int button) const { return keys_.Held(MouseButtonKey(button)); }
    bool GetMouseButtonDown(int button) const { return keys_.WentDown(MouseButtonKey(button)); }
    bool GetMouseButtonUp(int button) const { return keys_.WentUp(MouseButtonKey(button)); }
    Vec2 MousePosition() const { return mouse_; }
    Vec2 MouseDelta() const { return mouseDelta_; }
    Vec2 MouseScrollDelta() const { return scroll_; }
    const std::string& TypedText() const { return text_; }

    int TouchCount() const { return int(touches_.Touches().size()); }
    // The touch at `index` (0 .. TouchCount() - 1, in the order the fingers went down); a
    // default touch out of range.
    Touch GetTouch(int index) const;
    const Touch* FindTouch(int fingerId) const { return touches_.Find(fingerId); }
    std::span<const Touch> Touches() const { return touches_.Touches(); }

    float GetAxis(std::string_view name) const { return axes_.GetAxis(name); }
    float GetAxisRaw(std::string_view name) const { return axes_.GetAxisRaw(name); }
    bool GetButton(std::string_view name) const { return axes_.GetButton(name); }
    bool GetButtonDown(std::string_view name) const { return axes_.GetButtonDown(name); }
    bool GetButtonUp(std::string_view name) const { return axes_.GetButtonUp(name); }
    NamedAxes& Axes() { return axes_; }
    const NamedAxes& Axes() const { return axes_; }

    VirtualInput& Virtual() { return virtual_; }
    const VirtualInput& Virtual() const { return virtual_; }

    CursorLockMode LockState() const { return lockState_; }
    void SetLockState(CursorLockMode mode) { lockState_ = mode; }
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
    // The platform reports the left mouse button as finger 0 as well (a desktop window): the
    // interface then follows the finger alone, so that one click presses a button once.
    bool LeftButtonIsFinger() const { return leftButtonIsFinger_; }
    void SetLeftButtonIsFinger(bool mirrored) { leftButtonIsFinger_ = mirrored; }

    // Runs every frame after the devices advance and before the virtual buttons latch.
    Event<> pointerStage;

private:
    World& world_;
    std::vector<bool> pendingFocus_;  // focus changes to announce, oldest first
    KeyStates keys_;
    TouchTracker touches_;
    NamedAxes axes_;
    VirtualInput virtual_;
    Vec2 mouse_{0.f}, pendingMouse_{0.f}, mouseDelta_{0.f};
    Vec2 scroll_{0.f}, pendingScroll_{0.f};
    std::string text_, pendingText_;
    double now_ = 0;
    CursorLockMode lockState_ = CursorLockMode::None;
    bool cursorVisible_ = true;
    bool leftButtonIsFinger_ = false;
};

}  // namespace engine
