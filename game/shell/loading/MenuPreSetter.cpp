/*
 * Clears leftover pauses and restores normal time, then passes a pending request for the level
 * list from MApplication to the panel manager.
 */
#include "game/shell/loading/MenuPreSetter.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/runtime/GameplayUtils.h"
#include "game/shell/levels/MApplication.h"

ENGINE_REGISTER_COMPONENT(game::MenuPreSetter, "MenuPreSetter");

namespace game {

void MenuPreSetter::OnCreate() {
    GameplayUtils::ClearPauses();
    engine::Time::SetTimeScale(1.f);
    if (MApplication::MenuState() != Constants::MenuState::Levels) return;
    if (game::MenuPanelManager* panels = MenuPanelManager.Get()) panels->FirstOpen = LevelsPanel;
    // MApplication outlives the scene, so without this reset the next menu load would open the
    // level list again.
    MApplication::SetMenuState(Constants::MenuState::None);
}

}  // namespace game
