#pragma once
// Interface elements that fire editor-set event lists: `ButtonOnDown` when pressed,
// `ButtonOnUp` when let go.

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/PointerEvent.h"

namespace game {

class ButtonOnDown : public engine::Component, public engine::PointerDownHandler {
public:
    engine::EventList<> OnDownEvents;
    void OnPointerDown(engine::PointerEvent&) override { OnDownEvents.Invoke(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("OnDownEvents", &ButtonOnDown::OnDownEvents);
    }
};

class ButtonOnUp : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    engine::EventList<> OnUpEvents;
    // Taking the press makes this element the one that hears the release.
    void OnPointerDown(engine::PointerEvent&) override {}
    void OnPointerUp(engine::PointerEvent&) override { OnUpEvents.Invoke(); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("OnUpEvents", &ButtonOnUp::OnUpEvents);
    }
};

}  // namespace game
