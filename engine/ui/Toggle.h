#pragma once
// An on/off control: a click flips it (within its group's rules) and OnValueChanged gets
// the new state. Its check mark (the "Graphic" field) is switched on exactly while it is on.

#include "engine/core/RefCodec.h"
#include "engine/ui/Control.h"
#include "engine/ui/EventList.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class Toggle : public Control, public PointerClickHandler {
public:
    Ref<Graphic> Checkmark;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    EventList<bool>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEvent& e) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        Control::DescribeFields(v);
        v.Field("IsOn", &Toggle::isOn_);
        v.Field("Graphic", &Toggle::Checkmark);
        v.Field("Group", &Toggle::group_);
        v.Field("OnValueChanged", &Toggle::onValueChanged_);
    }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    ToggleGroup* registeredWith_ = nullptr;
    EventList<bool> onValueChanged_;
};

}  // namespace engine
