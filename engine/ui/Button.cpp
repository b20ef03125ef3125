/*
 * Puts left clicks and calls to Click through the same interactable test before the listeners run.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentType.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, "UI.Button");

void Button::Click() {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerClick(PointerEvent& e) {
    if (e.button == PointerButton::Left) Click();
}

}  // namespace engine
