/*
 * Keeps a toggle's state, its check mark and its group in step. Clicks and the setters meet in
 * Toggle::Set, which applies the group's rule, stores the state, updates the check mark, lets the
 * group switch the others off and then calls its own listeners. The group holds plain pointers, so
 * a toggle registers when it is enabled or given a group and unregisters when destroyed.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle, "UI.Toggle");
ENGINE_REGISTER_COMPONENT(ToggleGroup, "UI.ToggleGroup");

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { std::erase(toggles_, &t); }

// By index, and only while the group lives: a toggle's listener may destroy toggles, or the
// group with them.
void ToggleGroup::NotifyOn(Toggle& on) {
    const ObjectId self = Id();
    for (size_t i = 0; i < toggles_.size(); ++i) {
        if (toggles_[i] == &on) continue;
        toggles_[i]->SetIsOn(false);
        if (!Object::Resolve(self)) return;
    }
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = AllowSwitchOff;
    // Raised for the loop, because Toggle::Set otherwise refuses to switch off the last toggle
    // that is on. If a listener destroys the group, the old value is not written back, as nothing
    // is left to hold it.
    AllowSwitchOff = true;
    const ObjectId self = Id();
    for (size_t i = 0; i < toggles_.size(); ++i) {
        toggles_[i]->SetIsOn(false);
        if (!Object::Resolve(self)) return;
    }
    AllowSwitchOff = allow;
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive the group must forget it, or their own OnDestroy would call into a
    // destroyed object.
    for (Toggle* t : toggles_) t->registeredWith_ = nullptr;
    toggles_.clear();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (registeredWith_) registeredWith_->Unregister(*this);
    registeredWith_ = nullptr;
    group_.Reset(group);
    if (group) {
        group->Register(*this);
        registeredWith_ = group;
        if (isOn_) group->NotifyOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    if (!on && group && !group->AllowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : group->Toggles()) othersOn = othersOn || (t != this && t->IsOn());
        if (!othersOn) return;  // the last one on stays on
    }
    // Stored before the group is told: under a strict group the others can switch off only because
    // they find this one on.
    isOn_ = on;
    ShowGraphic();
    if (on && group) {
        const ObjectId self = Id();
        group->NotifyOn(*this);
        if (!Object::Resolve(self)) return;  // a listener of another toggle destroyed this one
    }
    if (notify) onValueChanged_.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = Checkmark.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEvent& e) {
    if (e.button == PointerButton::Left && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnCreate() { ShowGraphic(); }

void Toggle::OnEnable() {
    // A group that came in through the described fields has set only `group_`; this is where the
    // toggle joins it.
    if (group_ && registeredWith_ != group_.Get()) SetGroup(group_.Get());
}

void Toggle::OnDestroy() {
    if (registeredWith_) registeredWith_->Unregister(*this);
    registeredWith_ = nullptr;
}

}  // namespace engine
