#pragma once
// The store's item information beside the purchase area: the selected item's name and
// description, and whether the player already has it. The fuller panels per item kind (weapon
// figures, locked-item notices) come later; this shows the item's own words.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/ui/Text.h"

namespace game {

class GameItem;

class ShopInfoPanelManager : public engine::Component {
public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DescriptionText;
    // Shown when the player already has the item.
    engine::Ref<engine::SceneObject> OwnedMark;

    void Init();
    void ShowItemInfo(const GameItem* item, bool bought);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("NameText", &ShopInfoPanelManager::NameText);
        v.Field("DescriptionText", &ShopInfoPanelManager::DescriptionText);
        v.Field("OwnedMark", &ShopInfoPanelManager::OwnedMark);
    }
};

}  // namespace game
