/*
 * Keeps virtual axes and buttons by name and merges them with an optional device source,
 * fallback_, when they are read. Axis values are passed on at once, while button presses and
 * releases wait in pending flags until Latch. InputSystem latches after its pointer stage, so a
 * press made during that stage shows as down in the same frame.
 */
#include "engine/input/VirtualInput.h"

#include <algorithm>

#include "engine/input/NamedAxes.h"
#include "engine/platform/Log.h"

namespace engine {

// held_ changes at once and only the down edge waits for Latch. A press and release between two
// latches leave both edges pending, so one frame shows down and up with the button not held.
void VirtualButton::Pressed() {
    if (held_) return;
    held_ = true;
    pendingDown_ = true;
}

void VirtualButton::Released() {
    if (!held_) return;
    held_ = false;
    pendingUp_ = true;
}

void VirtualButton::Latch() {
    down_ = pendingDown_;
    up_ = pendingUp_;
    pendingDown_ = pendingUp_ = false;
}

VirtualAxis* VirtualInput::FindAxis(std::string_view name) const {
    for (const auto& a : axes_)
        if (a->Name() == name) return a.get();
    return nullptr;
}

VirtualButton* VirtualInput::FindButton(std::string_view name) const {
    for (const auto& b : buttons_)
        if (b->Name() == name) return b.get();
    return nullptr;
}

// Refuses a name in use and returns null, so callers must check the result. CreateButton instead
// hands back the existing button, letting several controls share it.
std::shared_ptr<VirtualAxis> VirtualInput::CreateAxis(std::string_view name) {
    if (FindAxis(name)) {
        Log::Error("Virtual input: an axis named \"" + std::string(name) + "\" is already registered");
        return nullptr;
    }
    axes_.push_back(std::make_shared<VirtualAxis>(std::string(name)));
    return axes_.back();
}

// Matches by pointer, not by name, so an axis created later under the same name is left alone. A
// null or unregistered pointer gives false.
bool VirtualInput::RemoveAxis(const std::shared_ptr<VirtualAxis>& axis) {
    auto it = std::find(axes_.begin(), axes_.end(), axis);
    if (!axis || it == axes_.end()) return false;
    axes_.erase(it);
    return true;
}

// An unknown name is ignored here, whereas PressButton and ReleaseButton create the missing
// button.
void VirtualInput::SetAxis(std::string_view name, float value) {
    if (VirtualAxis* a = FindAxis(name)) a->Update(value);
}

bool VirtualInput::DeviceHas(std::string_view name) const { return fallback_ && fallback_->Has(name); }

float VirtualInput::GetAxis(std::string_view name) const {
    VirtualAxis* a = FindAxis(name);
    // An axis resting at 0 gives way to the device. The two are not added: a virtual 0.3 with the
    // device at 1 reads 0.3.
    if (a && a->Value() != 0.f) return a->Value();
    return DeviceHas(name) ? fallback_->GetAxis(name) : 0.f;
}

std::shared_ptr<VirtualButton> VirtualInput::CreateButton(std::string_view name) {
    for (const auto& b : buttons_)
        if (b->Name() == name) return b;
    buttons_.push_back(std::make_shared<VirtualButton>(std::string(name)));
    return buttons_.back();
}

bool VirtualInput::RemoveButton(const std::shared_ptr<VirtualButton>& button) {
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (!button || it == buttons_.end()) return false;
    buttons_.erase(it);
    return true;
}

// The reference survives later additions, since the vector holds shared pointers and the button
// itself does not move.
VirtualButton& VirtualInput::Button(std::string_view name) {
    if (VirtualButton* b = FindButton(name)) return *b;
    buttons_.push_back(std::make_shared<VirtualButton>(std::string(name)));
    return *buttons_.back();
}

void VirtualInput::PressButton(std::string_view name) { Button(name).Pressed(); }
void VirtualInput::ReleaseButton(std::string_view name) { Button(name).Released(); }

// With the device fallback on, a button is held while the control or the device holds it;
// it goes down when one of them presses it while the other does not hold it, and up when the
// last of them lets go.
bool VirtualInput::GetButton(std::string_view name) const {
    VirtualButton* b = FindButton(name);
    return (b && b->Held()) || (DeviceHas(name) && fallback_->GetButton(name));
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
    VirtualButton* b = FindButton(name);
    const bool device = DeviceHas(name);
    // Device held but not newly down means it was holding already, so pressing the control adds no
    // second down. If both go down in the same frame, this still reports it.
    if (b && b->WentDown()) return !(device && fallback_->GetButton(name) && !fallback_->GetButtonDown(name));
    return device && fallback_->GetButtonDown(name) && !(b && b->Held());
}

bool VirtualInput::GetButtonUp(std::string_view name) const {
    VirtualButton* b = FindButton(name);
    const bool device = DeviceHas(name);
    if (b && b->WentUp()) return !(device && fallback_->GetButton(name));
    // The device's release counts only if the control is not holding the button.
    return device && fallback_->GetButtonUp(name) && !(b && b->Held());
}

// Runs once per frame: a second call would find the pending flags empty and wipe that frame's down
// and up.
void VirtualInput::Latch() {
    for (const auto& b : buttons_) b->Latch();
}

// Empties the registry but leaves fallback_ set, so device reads go on working. Controls whose
// shared pointer is held elsewhere live on, unregistered.
void VirtualInput::Clear() {
    axes_.clear();
    buttons_.clear();
}

}  // namespace engine
