/*
 * A control is interactable only while its own flag, its active state and CanvasGroup all agree;
 * only the left button changes the pressed flag.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Owner());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerButton::Left) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerButton::Left) pressed_ = false;
}

}  // namespace engine
