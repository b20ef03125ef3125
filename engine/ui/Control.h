#pragma once
// Base of the controls (buttons, toggles, sliders, text fields, drop-downs): whether the
// control reacts (its own flag and every canvas group above it), whether a pointer holds it
// down, and its target graphic (the element drawn for it).

#include "engine/core/RefCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Control : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool Interactable = true;
    Ref<Graphic> TargetGraphic;

    // Its flag, and every canvas group above allows it, and it is switched on.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_ && IsInteractable(); }

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Interactable", &Control::Interactable);
        v.Field("TargetGraphic", &Control::TargetGraphic);
    }

private:
    bool pressed_ = false;
};

}  // namespace engine
