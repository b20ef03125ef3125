/*
 * Switches a panel's whole object on and off, and keeps a separate open flag whose changes through
 * SetOpen are announced.
 */
#include "engine/ui/Panel.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Panel, "UI.Panel");

Panel::~Panel() = default;

void Panel::Show() { Owner().SetActive(true); }
void Panel::Hide() { Owner().SetActive(false); }
bool Panel::IsShown() const { return Owner().ActiveInHierarchy(); }

void Panel::SetOpen(bool open) {
    if (Open == open) return;
    // Set before the event, so listeners reading IsOpen see the new state.
    Open = open;
    openChanged.Invoke(open);
}

}  // namespace engine
