#pragma once
// Base of the on-screen control panels: the panel of one ControlsType, opened and closed by
// the panel manager so that only the open panel's controls write to the virtual input.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "game/input/panels/ControlsType.h"

namespace game {

class ControlPanel : public engine::Component {
public:
    game::ControlsType ControlsType = game::ControlsType::None;  // the type this panel serves
    engine::Animator* panelAnimator = nullptr;                   // looked up on every switch

    virtual void OnOpen() {}
    virtual void OnClose() {}

    game::ControlsType GetPanelType() const { return ControlsType; }
    // The animator on the panel's object (logged with the panel), or null.
    engine::Animator* GetPanelAnimator();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ControlsType", &ControlPanel::ControlsType);
    }
};

}  // namespace game
