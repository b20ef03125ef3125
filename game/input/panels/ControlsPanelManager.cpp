/*
 * Keeps one control panel per type and switches between them. On creation it collects the panels,
 * follows the menu's FirstOpen chain to the starting panel and opens it; later requests go through
 * Switch, which changes the active objects, runs the close and open hooks and records the new
 * panel. Switching uses the map as last built and does not rescan the children.
 */
#include "game/input/panels/ControlsPanelManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/input/panels/SubPanels.h"

namespace game {

engine::Ref<ControlsPanelManager> ControlsPanelManager::instance;

namespace {

std::string TypeText(game::ControlsType type) {
    const char* name = engine::EnumName(type);
    return name ? name : std::to_string(int(type));
}

}  // namespace

// Searches at ObjectPath but creates nothing. A failed search is not remembered as final: the next
// call looks again.
ControlsPanelManager* ControlsPanelManager::Instance() {
    if (ControlsPanelManager* live = instance.Live()) return live;
    engine::SceneObject* object = engine::World::Current().Find(ObjectPath);
    ControlsPanelManager* found = object ? object->GetComponent<ControlsPanelManager>() : nullptr;
    instance.Reset(found);
    return found;
}

void ControlsPanelManager::OnCreate() {
    instance.Reset(this);
    SetUpPanels();
    // GetControlPanel throws when it finds nothing, so the result needs no null check.
    ControlPanel* first = GetControlPanel(GetComponent<MenuPanelManager>());
    activePanel.Reset(first);
    first->OnOpen();
}

void ControlsPanelManager::SetUpPanels() {
    panels.clear();
    for (ControlPanel* panel : GetComponentsInChildren<ControlPanel>(true)) {
        // Sub-panels stay out of the map, so they cannot be chosen by type here or take the place
        // of a main panel.
        if (dynamic_cast<SubPanel*>(panel)) continue;
        const auto [it, added] = panels.emplace(panel->GetPanelType(), panel);
        if (!added)
            engine::Log::Error("Second control panel of type " + TypeText(panel->GetPanelType()) + " (" +
                               panel->Name() + ") skipped; " + (it->second ? it->second->Name() : "?") + " stays");
    }
}

// Walks from menu to menu: the object of each FirstOpen animator either carries the panel, which
// ends the search, or another MenuPanelManager to follow. `last` remembers the object reached, so
// the error names where the chain broke; with a null manager that is this object.
ControlPanel* ControlsPanelManager::GetControlPanel(MenuPanelManager* manager) {
    engine::SceneObject* last = &Owner();
    while (manager) {
        engine::Animator* first = manager->FirstOpen.Get();
        if (!first) break;
        last = &first->Owner();
        if (auto* panel = last->GetComponent<ControlPanel>()) return panel;
        manager = last->GetComponent<MenuPanelManager>();
    }
    engine::Log::Error("Check " + last->Name() + " for a ControlPanel or a MenuPanelManager");
    throw std::invalid_argument("Can't find ControlPanel component or MenuPanelManager");
}

engine::Transform* ControlsPanelManager::GetControlPanel(game::ControlsType type) {
    // Rebuilt first so that the lookup reflects the panels present now.
    SetUpPanels();
    const auto it = panels.find(type);
    ControlPanel* panel = it != panels.end() ? it->second.Get() : nullptr;
    return panel ? &panel->GetTransform() : nullptr;
}

void ControlsPanelManager::SwitchPanel(game::ControlsType type) { Switch(type); }

bool ControlsPanelManager::Switch(game::ControlsType type) {
    const auto it = panels.find(type);
    if (it == panels.end()) {
        engine::Log::Error("No control panel of type " + TypeText(type) + "; the panel stays");
        return false;
    }
    ControlPanel* next = it->second.Get();
    ControlPanel* active = activePanel.Get();
    // Off before on: when the requested panel is already active, both calls hit the same object,
    // and the reverse order would leave it switched off.
    if (active) active->Owner().SetActive(false);
    if (next) next->Owner().SetActive(true);
    // Asking for the active panel again ends here without running its hooks, yet still counts as
    // success, so SwitchSubPanel can go on to change its sub-panel.
    if (!next || next == active) return true;

    // The old panel closes before the new one opens. If both refer to the same stick or pad, the
    // reverse order would disable what OnOpen had just enabled.
    if (active) active->OnClose();
    engine::Animator* animator = next->GetPanelAnimator();
    if (!panelManager) panelManager.Reset(GetComponent<MenuPanelManager>());
    if (animator)
        if (MenuPanelManager* switcher = panelManager.Get()) switcher->OpenPanel(animator);
    next->OnOpen();
    activePanel.Reset(next);
    return true;
}

void ControlsPanelManager::SwitchSubPanel(game::ControlsType type, int subPanelIndex) {
    if (!Switch(type)) return;
    // Reads activePanel after the switch, so the index goes to the panel now recorded; one that is
    // not a SubPanelsController ignores it.
    if (auto* controller = dynamic_cast<SubPanelsController*>(activePanel.Get())) controller->OnOpen(subPanelIndex);
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ControlsPanelManager, "ControlsPanelManager");
