#pragma once
// A panel with alternative sub-panels (the character panel: 0 walking, 1 super-flight), and
// the marker of a sub-panel, which the panel manager does not list as a panel of its own.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/input/panels/ControlPanel.h"

namespace game {

class SubPanel : public ControlPanel {};

class SubPanelsController : public ControlPanel {
public:
    std::vector<engine::Ref<engine::SceneObject>> ControlPanels;  // the sub-panels
    int IndexForFirstPanel = 0;
    int currentPanelIndex = 0;

    void OnOpen() override {}
    // Closes the current sub-panel and opens the chosen one; nothing for the current index or
    // one past the list.
    void OnOpen(int index);
    void OnOpen(game::ControlsType) {}

    template <class V>
    static void DescribeFields(V& v) {
        ControlPanel::DescribeFields(v);
        v.Field("ControlPanels", &SubPanelsController::ControlPanels);
        v.Field("IndexForFirstPanel", &SubPanelsController::IndexForFirstPanel);
    }
};

}  // namespace game
