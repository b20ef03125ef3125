#pragma once
// The registry of named virtual axes and buttons that on-screen controls write and gameplay
// reads. A control registers an axis under a name when it is switched on and removes it when
// switched off; a second axis under a name already taken is refused, and only the control
// that holds an axis can remove it.
//
// Buttons are pressed and released by name (a button comes into being at its first press or
// registration). "Held" follows the presses at once; "went down" and "went up" are latched
// once per frame, after the interface's pointer events: a press made by a pointer event is
// seen as went-down for the rest of that frame, and a press made later (by a hook or a
// routine) for the whole of the next frame. Either way it lasts exactly one frame.
//
// Names that nothing registered read as 0 and not pressed, unless the device fallback is on
// (desktop play): then they read the engine's named axes and buttons. With the fallback on, a
// registered axis reads the device while its control rests at 0, and a registered button is
// held while its control or the device holds it, so the keys and the on-screen controls both
// work.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NamedAxes;

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    float Value() const { return value_; }
    void Update(float value) { value_ = value; }

private:
    std::string name_;
    float value_ = 0;
};

class VirtualButton {
public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    void Pressed();
    void Released();
    bool Held() const { return held_; }
    bool WentDown() const { return down_; }
    bool WentUp() const { return up_; }
    void Latch();

private:
    std::string name_;
    bool held_ = false;
    bool pendingDown_ = false, pendingUp_ = false;
    bool down_ = false, up_ = false;
};

class VirtualInput {
public:
    // The new axis, or nullptr (logged) when the name is taken.
    std::shared_ptr<VirtualAxis> CreateAxis(std::string_view name);
    // Removes `axis` if it is the one registered under its name; true when removed.
    bool RemoveAxis(const std::shared_ptr<VirtualAxis>& axis);
    bool AxisExists(std::string_view name) const { return FindAxis(name) != nullptr; }
    // Sets the registered axis; a name nothing registered is ignored.
    void SetAxis(std::string_view name, float value);
    float GetAxis(std::string_view name) const;

    // The button under `name` (registered now if new). A button registered this way may be
    // removed only through the returned handle.
    std::shared_ptr<VirtualButton> CreateButton(std::string_view name);
    bool RemoveButton(const std::shared_ptr<VirtualButton>& button);
    bool ButtonExists(std::string_view name) const { return FindButton(name) != nullptr; }
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // Reads of unregistered names go to these named axes and buttons (nullptr: off).
    void SetDeviceFallback(const NamedAxes* axes) { fallback_ = axes; }
    const NamedAxes* DeviceFallback() const { return fallback_; }

    // Once per frame: the presses and releases since the last latch become this frame's
    // went-down and went-up.
    void Latch();
    // Forgets every axis and button.
    void Clear();

private:
    VirtualAxis* FindAxis(std::string_view name) const;
    VirtualButton* FindButton(std::string_view name) const;
    VirtualButton& Button(std::string_view name);
    bool DeviceHas(std::string_view name) const;

    std::vector<std::shared_ptr<VirtualAxis>> axes_;
    std::vector<std::shared_ptr<VirtualButton>> buttons_;
    const NamedAxes* fallback_ = nullptr;
};

}  // namespace engine
