#pragma once
// A push button: a click (a press and release on it, or Click() from code) runs its
// OnClick listeners while it is interactable. OnClick().Invoke() runs them regardless.

#include "engine/ui/Control.h"
#include "engine/ui/EventList.h"

namespace engine {

class Button : public Control, public PointerClickHandler {
public:
    EventList<>& OnClick() { return onClick_; }
    // Clicks the button as a pointer would: only while it is interactable.
    void Click();

    void OnPointerClick(PointerEvent& e) override;

    template <class V>
    static void DescribeFields(V& v) {
        Control::DescribeFields(v);
        v.Field("OnClick", &Button::onClick_);
        v.Method("Click", &Button::Click);
    }

private:
    EventList<> onClick_;
};

}  // namespace engine
