#pragma once
// Shows one animated interface panel at a time: opening a panel hides the one shown before
// (its animator's "Open" cleared) and shows the new one with "Open" set. Menus also reach the
// new-game reset and the exit of the application through it.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MenuPanelManager : public engine::Component {
public:
    static constexpr const char* OpenParameter = "Open";

    engine::Ref<engine::Animator> FirstOpen;  // the panel shown first

    engine::Animator* GetCurrentPanel() const { return _currentPanelAnimator.Get(); }

    // Opens `FirstOpen` when no panel is shown yet.
    void OnStart() override;
    // Nothing for the panel already shown; otherwise the shown one closes and `animator`'s
    // panel opens, and the manager's own sound plays.
    void OpenPanel(engine::Animator* animator);
    // A toggle: the panel already shown closes and `FirstOpen` comes back; any other panel is
    // shown in place of the current one. Either way the panel shown has "Open" cleared, and
    // the sound plays.
    void SwitchPanel(engine::Animator* animator);
    // The new-game reset: progress cleared, settings kept.
    void ResetSaves();
    // Quits the application.
    void ExitApplication();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FirstOpen", &MenuPanelManager::FirstOpen);
        v.Method("ResetSaves", &MenuPanelManager::ResetSaves);
        v.Method("ExitApplication", &MenuPanelManager::ExitApplication);
    }

private:
    void CloseCurrent();
    // Shows the panel and makes it current (none for null).
    void Show(engine::Animator* animator, bool open);
    void PlaySound();

    engine::Ref<engine::Animator> _currentPanelAnimator;
};

}  // namespace game
