#pragma once
// Sets the menu up as the scene loads: play runs (whatever paused the scene before is gone),
// and when the way back asked for the level list, the list is the first panel, once.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/shell/MenuPanelManager.h"

namespace game {

class MenuPreSetter : public engine::Component {
public:
    engine::Ref<game::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::Animator> LevelsPanel;

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MenuPanelManager", &MenuPreSetter::MenuPanelManager);
        v.Field("LevelsPanel", &MenuPreSetter::LevelsPanel);
    }
};

}  // namespace game
