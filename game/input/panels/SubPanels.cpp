#include "game/input/panels/SubPanels.h"

#include "engine/core/ComponentType.h"

namespace game {

void SubPanelsController::OnOpen(int index) {
    if (index == currentPanelIndex || index < 0 || index >= int(ControlPanels.size())) return;
    if (currentPanelIndex >= 0 && currentPanelIndex < int(ControlPanels.size()))
        if (engine::SceneObject* current = ControlPanels[size_t(currentPanelIndex)].Get()) {
            current->SetActive(false);
            if (auto* panel = current->GetComponent<ControlPanel>()) panel->OnClose();
        }
    if (engine::SceneObject* chosen = ControlPanels[size_t(index)].Get()) {
        chosen->SetActive(true);
        if (auto* panel = chosen->GetComponent<ControlPanel>()) panel->OnOpen();
    }
    currentPanelIndex = index;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::SubPanel, "SubPanel");
ENGINE_REGISTER_COMPONENT(game::SubPanelsController, "SubPanelsController");
