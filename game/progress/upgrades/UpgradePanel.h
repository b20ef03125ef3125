#pragma once
// One tab of the upgrade screen: the objects shown while it is selected and while it is not.

#include <string>

#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/progress/upgrades/PanelsList.h"

namespace game {

struct UpgradePanel {
    std::string name;
    PanelsList type = PanelsList::none;
    engine::Ref<engine::SceneObject> OnState;
    engine::Ref<engine::SceneObject> OffState;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("name", &UpgradePanel::name);
        v.Field("type", &UpgradePanel::type);
        v.Field("OnState", &UpgradePanel::OnState);
        v.Field("OffState", &UpgradePanel::OffState);
    }
};

}  // namespace game
