#pragma once
// The hint panel's touch surface: it lies over the whole interface and passes every touch on
// to the controls beneath it, so that the player can try a control while its hint explains
// it. A press, release, click and drag are sent to each element under the finger (of the root
// canvas `RootRaycaster`, the overlay's own when unset); the elements that took a press or a
// drag hear its end even when the finger left them, and when the overlay goes off mid-touch.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"

namespace game {

class ClickableReverse : public engine::Component,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler,
                         public engine::PointerClickHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
public:
    engine::Ref<engine::Canvas> RootRaycaster;

    std::vector<engine::Ref<engine::Component>> downPressedComponents;
    engine::PointerEvent downEventData;
    std::vector<engine::Ref<engine::Component>> dragedComponents;
    engine::PointerEvent dragEventData;

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;
    void OnPointerClick(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    void OnEndDrag(engine::PointerEvent& e) override;
    // The finger left the overlay: what it pressed is released.
    void OnPointerExit();
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("RootRaycaster", &ClickableReverse::RootRaycaster);
    }

private:
    // Sends the event to the handlers of kind H of each element under the pointer; those
    // that heard it join `heard` when given.
    template <class H, class F>
    void Forward(engine::PointerEvent& e, std::vector<engine::Ref<engine::Component>>* heard, F&& call);
    // Sends the event to the listed components that are still there, then forgets them.
    template <class H, class F>
    static void SendTo(std::vector<engine::Ref<engine::Component>>& components, F&& call);
    bool UnderRoot(const engine::SceneObject& o) const;
};

}  // namespace game
