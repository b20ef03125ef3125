#include "game/shell/MenuPanelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {

void SetOpen(engine::Animator& animator, bool open) {
    if (animator.IsInitialized()) animator.SetBool(MenuPanelManager::OpenParameter, open);
}

}  // namespace

void MenuPanelManager::OnStart() {
    if (FirstOpen && !_currentPanelAnimator) OpenPanel(FirstOpen.Get());
    else OpenPanel(_currentPanelAnimator.Get());
}

void MenuPanelManager::OpenPanel(engine::Animator* animator) {
    if (!animator || animator == _currentPanelAnimator.Get()) return;
    if (engine::Animator* current = _currentPanelAnimator.Get()) {
        SetOpen(*current, false);
        current->Owner().SetActive(false);
    }
    animator->Owner().SetActive(true);
    SetOpen(*animator, true);
    _currentPanelAnimator.Reset(animator);
    if (auto* sound = GetComponent<engine::AudioSource>(); sound && sound->IsActiveAndEnabled()) sound->Play();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MenuPanelManager, "MenuPanelManager");
