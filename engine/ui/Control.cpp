/*
 * Records the left button's press whether or not the control reacts, because IsPressed applies the
 * interactable test when it is asked.
 */
#include "engine/ui/Control.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Control::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Owner());
}

void Control::OnPointerDown(PointerEvent& e) {
    if (e.button == PointerButton::Left) pressed_ = true;
}

void Control::OnPointerUp(PointerEvent& e) {
    if (e.button == PointerButton::Left) pressed_ = false;
}

}  // namespace engine
