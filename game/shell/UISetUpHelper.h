#pragma once
// A record on the game interface's root: the upgrade screen's tabs of this interface, which
// the hero's set-up hands to the upgrade manager.

#include <vector>

#include "engine/core/Component.h"
#include "game/progress/upgrades/UpgradePanel.h"

namespace game {

class UISetUpHelper : public engine::Component {
public:
    std::vector<UpgradePanel> Panels;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Panels", &UISetUpHelper::Panels);
    }
};

}  // namespace game
