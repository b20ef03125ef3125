#include "game/shell/UIGame.h"

#include "engine/core/ComponentType.h"
#include "game/runtime/GameplayUtils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIGame, "UIGame");

void UIGame::OnCreate() {
    GameplayUtils::ClearPauses();
    _isCompleted = false;
    instance.Reset(this);
}

void UIGame::Pause(std::string_view owner) {
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame(owner);
}

void UIGame::PauseGame(std::string_view owner) { GameplayUtils::PauseGame(owner); }

void UIGame::Resume(std::string_view owner) { GameplayUtils::ResumeGame(owner); }

}  // namespace game
