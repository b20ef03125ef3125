/*
 * Keeps one current panel and routes each change through the same steps: close the old one, make
 * the new one current and activate it, then play the sound.
 */
#include "game/shell/MenuPanelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/runtime/BaseProfile.h"

namespace game {

namespace {

void SetOpen(engine::Animator& animator, bool open) {
    if (animator.IsInitialized()) animator.SetBool(MenuPanelManager::OpenParameter, open);
}

}  // namespace

void MenuPanelManager::OnStart() {
    // A panel opened before the start is kept: the else branch passes the current panel, or null,
    // and OpenPanel ignores both.
    if (FirstOpen && !_currentPanelAnimator) OpenPanel(FirstOpen.Get());
    else OpenPanel(_currentPanelAnimator.Get());
}

void MenuPanelManager::OpenPanel(engine::Animator* animator) {
    if (!animator || animator == _currentPanelAnimator.Get()) return;
    CloseCurrent();
    Show(animator, true);
    PlaySound();
}

void MenuPanelManager::SwitchPanel(engine::Animator* animator) {
    const bool current = animator && animator == _currentPanelAnimator.Get();
    CloseCurrent();
    // Null leaves no panel shown, yet the sound still plays.
    Show(current ? FirstOpen.Get() : animator, false);
    PlaySound();
}

void MenuPanelManager::CloseCurrent() {
    engine::Animator* current = _currentPanelAnimator.Get();
    if (!current) return;
    // Cleared while the object is still active, before it is switched off.
    SetOpen(*current, false);
    current->Owner().SetActive(false);
}

void MenuPanelManager::Show(engine::Animator* animator, bool open) {
    // Made current before activation, so enable hooks that ask for the current panel already get
    // the new one.
    _currentPanelAnimator.Reset(animator);
    if (!animator) return;
    const engine::Ref<engine::Animator> shown(animator);
    animator->Owner().SetActive(true);  // its enable hooks may take it away
    if (engine::Animator* still = shown.Get()) SetOpen(*still, open);
}

void MenuPanelManager::PlaySound() {
    if (auto* sound = GetComponent<engine::AudioSource>(); sound && sound->IsActiveAndEnabled()) sound->Play();
}

void MenuPanelManager::ResetSaves() { BaseProfile::ClearBaseProfileWithoutSystemSettings(); }

void MenuPanelManager::ExitApplication() { Owner().GetWorld().RequestQuit(); }

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::MenuPanelManager, "MenuPanelManager");
