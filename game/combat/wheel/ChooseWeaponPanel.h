#pragma once
// The weapon wheel's panel: opened from the HUD's weapon button (not while the hero is in a
// vehicle), it pauses play and hides the map; closed, it resumes play, may show the
// interstitial on leaving, and shows the map again. Its hint animation plays only the first
// time the wheel ever starts ("WeaponAnim").

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ChooseWeaponPanel : public engine::Component {
public:
    static constexpr const char* WeaponAnimKey = "WeaponAnim";
    // The wheel's pause token (also given back when the weapon manager closes the wheel).
    static constexpr const char* PauseToken = "WeaponWheel";

    // The panel's own animator, for the hint.
    engine::Ref<engine::Animator> animator;

    void OpenPanel();
    void ClosePanel();
    void HandleAnimator();

    void OnStart() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("animator", &ChooseWeaponPanel::animator);
        v.Method("OpenPanel", &ChooseWeaponPanel::OpenPanel);
        v.Method("ClosePanel", &ChooseWeaponPanel::ClosePanel);
        v.Method("HandleAnimator", &ChooseWeaponPanel::HandleAnimator);
    }
};

}  // namespace game
