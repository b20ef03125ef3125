#pragma once
// Owns the on-screen control panels under "UI/Canvas/Game/Controls": one ControlPanel per
// ControlsType among its children, exactly one of them open. Switching closes the open panel
// and opens the new one through the animated panel switcher on the same object.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/input/panels/ControlPanel.h"
#include "game/input/panels/ControlsType.h"
#include "game/shell/MenuPanelManager.h"

namespace game {

class ControlsPanelManager : public engine::Component {
public:
    static constexpr const char* ObjectPath = "UI/Canvas/Game/Controls";

    engine::Ref<ControlPanel> activePanel;
    std::map<game::ControlsType, engine::Ref<ControlPanel>> panels;
    engine::Ref<MenuPanelManager> panelManager;

    // The registered manager; else the one on "UI/Canvas/Game/Controls", then kept; else none.
    static ControlsPanelManager* Instance();

    void OnCreate() override;

    // Opens the panel of `type`. A type without a panel is logged and changes nothing.
    void SwitchPanel(game::ControlsType type);
    // The panel of `type`, then its sub-panel `subPanelIndex` when it has sub-panels.
    void SwitchSubPanel(game::ControlsType type, int subPanelIndex);
    // Rebuilds the panel table from the panels below, inactive ones included, in hierarchy
    // order; sub-panels are left out, and a second panel of one type is logged and skipped.
    void SetUpPanels();
    // The first open panel along the chain of panel switchers; throws
    // std::invalid_argument("Can't find ControlPanel component or MenuPanelManager") when the
    // chain ends without one.
    ControlPanel* GetControlPanel(MenuPanelManager* manager);
    // Rebuilds the table; the transform of that type's panel, or null.
    engine::Transform* GetControlPanel(game::ControlsType type);

private:
    bool Switch(game::ControlsType type);  // false when the type has no panel

    static engine::Ref<ControlsPanelManager> instance;
};

}  // namespace game
