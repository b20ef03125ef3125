#pragma once
// Shows one animated interface panel at a time: opening a panel hides the one shown before
// (its animator's "Open" cleared) and shows the new one with "Open" set.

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

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FirstOpen", &MenuPanelManager::FirstOpen);
    }

private:
    engine::Ref<engine::Animator> _currentPanelAnimator;
};

}  // namespace game
