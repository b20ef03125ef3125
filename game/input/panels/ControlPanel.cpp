/*
 * Looks the panel's animator up afresh on each call, stores it in panelAnimator and logs it;
 * without an animator the log text ends empty and null is returned.
 */
#include "game/input/panels/ControlPanel.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace game {

engine::Animator* ControlPanel::GetPanelAnimator() {
    panelAnimator = GetComponent<engine::Animator>();
    engine::Log::Info(Name() + " (" + Type().name + "):" + (panelAnimator ? panelAnimator->Name() : std::string()));
    return panelAnimator;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::ControlPanel, "ControlPanel");
