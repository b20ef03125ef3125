#include "game/shell/UIGame.h"

#include "engine/core/ComponentType.h"
#include "game/runtime/GameplayUtils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIGame, "UIGame");

void UIGame::OnCreate() {
    GameplayUtils::ResumeGame();
    _isCompleted = false;
    instance.Reset(this);
}

void UIGame::Pause() {
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::PauseGame() { GameplayUtils::PauseGame(); }

void UIGame::Resume() { GameplayUtils::ResumeGame(); }

}  // namespace game
