/*
 * Re-sends the pointer events that reach this component to the handlers lying under the same
 * point. Forward hit-tests the event's position and calls the matching handlers, and for presses
 * and drags it also notes who heard the event. OnEndDrag and OnPointerExit go by those lists
 * through SendTo instead of a new hit test. The stored copies of the last press and drag supply
 * the event data for such endings.
 */
#include "game/missions/training/ClickableReverse.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/InterfaceEvents.h"

ENGINE_REGISTER_COMPONENT(game::ClickableReverse, "ClickableReverse");

namespace game {

namespace {

// The root canvas an element is drawn on, or nullptr.
const engine::Canvas* RootCanvasOf(const engine::SceneObject& element) {
    // The walk starts at the element itself and passes over nested canvases, so an element below
    // several canvases is matched by its root one.
    for (const engine::Transform* t = &element.GetTransform(); t; t = t->Parent())
        if (const engine::Canvas* canvas = t->Owner().GetComponent<engine::Canvas>(); canvas && canvas->IsRootCanvas())
            return canvas;
    return nullptr;
}

}  // namespace

bool ClickableReverse::UnderRoot(const engine::SceneObject& o) const {
    const engine::Canvas* root = RootRaycaster.Live();
    if (!root) root = RootCanvasOf(Owner());
    // Without the null check two missing canvases would compare equal, and an element outside any
    // root canvas would count as a match.
    return root && RootCanvasOf(o) == root;
}

template <class H, class F>
void ClickableReverse::Forward(engine::PointerEvent& e, std::vector<engine::Ref<engine::Component>>* heard, F&& call) {
    std::vector<engine::PointerHit> hits;
    engine::InterfaceEvents::Of(Owner().GetWorld()).HitTestAll(e.position, hits);
    // Gathered first: a handler may destroy or switch off anything, this overlay included.
    std::vector<engine::Ref<engine::Component>> handlers;
    for (const engine::PointerHit& hit : hits) {
        const engine::SceneObject* o = hit.object.Live();
        // This component is itself a handler of these events, so leaving out its own object keeps
        // the overlay from forwarding to itself without end.
        if (!o || o == &Owner() || !UnderRoot(*o)) continue;
        for (const auto& c : o->Components())
            if (engine::ComponentAs<H>(c.get()) && c->Enabled()) handlers.emplace_back(c.get());
    }
    const engine::Ref<ClickableReverse> self(this);
    for (const engine::Ref<engine::Component>& ref : handlers) {
        engine::Component* c = ref.Live();
        // Checked again at call time, because an earlier handler in this loop may have destroyed
        // or switched off a later one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        c->Owner().GetWorld().Guard("passed-on pointer event", c, [&] { call(*engine::ComponentAs<H>(c)); });
        // `heard` may be a member of this overlay, so it must not be touched once a handler has
        // destroyed the overlay.
        if (!self.Live()) return;
        if (heard) heard->push_back(ref);
    }
}

template <class H, class F>
void ClickableReverse::SendTo(std::vector<engine::Ref<engine::Component>>& components, F&& call) {
    // The list is emptied before any call, so a handler that leads back here, for example by
    // disabling the overlay, finds nothing left to notify twice.
    std::vector<engine::Ref<engine::Component>> listed = std::exchange(components, {});
    for (const engine::Ref<engine::Component>& ref : listed) {
        engine::Component* c = ref.Live();
        if (!c || !c->Enabled()) continue;
        // A component that took the press need not handle the ending event as well; the cast then
        // gives null and it is passed over.
        if (H* h = engine::ComponentAs<H>(c))
            c->Owner().GetWorld().Guard("passed-on pointer event", c, [&] { call(*h); });
    }
}

void ClickableReverse::OnPointerDown(engine::PointerEvent& e) {
    downEventData = e;
    downPressedComponents.clear();
    Forward<engine::PointerDownHandler>(e, &downPressedComponents,
                                        [&](engine::PointerDownHandler& h) { h.OnPointerDown(e); });
}

void ClickableReverse::OnPointerUp(engine::PointerEvent& e) {
    Forward<engine::PointerUpHandler>(e, nullptr, [&](engine::PointerUpHandler& h) { h.OnPointerUp(e); });
    downPressedComponents.clear();
}

void ClickableReverse::OnPointerClick(engine::PointerEvent& e) {
    Forward<engine::PointerClickHandler>(e, nullptr, [&](engine::PointerClickHandler& h) { h.OnPointerClick(e); });
}

void ClickableReverse::OnDrag(engine::PointerEvent& e) {
    dragEventData = e;
    std::vector<engine::Ref<engine::Component>> dragged;
    Forward<engine::DragHandler>(e, &dragged, [&](engine::DragHandler& h) { h.OnDrag(e); });
    // One drag raises many events, so a control that heard three of them is still listed once and
    // gets a single OnEndDrag.
    for (const engine::Ref<engine::Component>& ref : dragged)
        if (std::find(dragedComponents.begin(), dragedComponents.end(), ref) == dragedComponents.end())
            dragedComponents.push_back(ref);
}

void ClickableReverse::OnEndDrag(engine::PointerEvent&) {
    // The handlers get a copy of the last drag event, not the event passed in.
    engine::PointerEvent e = dragEventData;
    SendTo<engine::EndDragHandler>(dragedComponents, [&](engine::EndDragHandler& h) { h.OnEndDrag(e); });
}

void ClickableReverse::OnPointerExit() {
    engine::PointerEvent e = downEventData;
    SendTo<engine::PointerUpHandler>(downPressedComponents, [&](engine::PointerUpHandler& h) { h.OnPointerUp(e); });
}

void ClickableReverse::OnDisable() {
    if (!downPressedComponents.empty()) OnPointerExit();
    if (!dragedComponents.empty()) {
        // This argument only satisfies the signature, as OnEndDrag reads dragEventData itself.
        engine::PointerEvent e = dragEventData;
        OnEndDrag(e);
    }
}

}  // namespace game
