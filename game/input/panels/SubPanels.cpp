#include "game/input/panels/SubPanels.h"

#include "engine/core/ComponentType.h"

namespace game {

namespace {

// Switches the panel's object and tells its panel; either may run hooks that destroy the panel.
template <class Tell>
void Switch(const engine::Ref<engine::SceneObject>& panelObject, bool on, Tell tell) {
    if (engine::SceneObject* o = panelObject.Live()) o->SetActive(on);
    if (engine::SceneObject* o = panelObject.Live())
        if (auto* panel = o->GetComponent<ControlPanel>()) tell(*panel);
}

}  // namespace

// Both panels are taken before any hook runs: switching them may destroy anything, this
// controller and its list included.
void SubPanelsController::OnOpen(int index) {
    if (index == currentPanelIndex || index < 0 || index >= int(ControlPanels.size())) return;
    const engine::Ref<SubPanelsController> self(this);
    engine::Ref<engine::SceneObject> current;
    if (currentPanelIndex >= 0 && currentPanelIndex < int(ControlPanels.size()))
        current = ControlPanels[size_t(currentPanelIndex)];
    const engine::Ref<engine::SceneObject> chosen = ControlPanels[size_t(index)];
    currentPanelIndex = index;
    Switch(current, false, [](ControlPanel& panel) { panel.OnClose(); });
    if (!self) return;
    Switch(chosen, true, [](ControlPanel& panel) { panel.OnOpen(); });
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::SubPanel, "SubPanel");
ENGINE_REGISTER_COMPONENT(game::SubPanelsController, "SubPanelsController");
