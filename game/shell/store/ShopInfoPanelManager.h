#pragma once
// Picks the store's fact panel for the selected item's kind (the default panel for kinds
// without one of their own), fills it, and shows the locked-item notice when the player's
// level or VIP level is too low for an item not yet bought: the level it needs and, for VIP,
// the icon of the VIP item that unlocks it, with a jump to that item.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/store/ShopInfoPanel.h"

namespace game {

class GameItem;

class ShopInfoPanelManager : public engine::Component {
public:
    engine::Ref<ShopInfoPanel> DefaultInfoPanelPrefab;
    std::vector<engine::Ref<ShopInfoPanel>> InfoPanelsPrefabs;
    engine::Color ReqSatisfiedColor = engine::Color{1.f, 1.f, 1.f, 1.f};
    engine::Color ReqNotSatisfiedColor = engine::Color{1.f, 0.f, 0.f, 1.f};
    // The locked-item notice, the VIP item's icon in it and the level it asks for.
    engine::Ref<engine::SceneObject> BlockedItemPanel;
    engine::Ref<engine::Image> VIPImage;
    engine::Ref<engine::Text> LvlText;
    engine::Ref<engine::SceneObject> currPanelGO;
    engine::Ref<ShopInfoPanel> currInfoPanel;
    // The VIP item last looked up, for the jump to it.
    engine::Ref<ShopCategory> currentItemCategory;
    engine::Ref<ShopItem> currentShopItem;
    bool inited = false;

    // The scene's manager, found on first use; null without one.
    static ShopInfoPanelManager* Instance();

    // Once: the default panel becomes the one shown.
    void Init();
    // `isAvailable`: the item is bought already.
    void ShowItemInfo(GameItem* item, bool isAvailable);
    // Opens the store on the VIP item that unlocks the item shown.
    void JumpToVIP();

    void OnCreate() override;
    void OnDestroy() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DefaultInfoPanelPrefab", &ShopInfoPanelManager::DefaultInfoPanelPrefab);
        v.Field("InfoPanelsPrefabs", &ShopInfoPanelManager::InfoPanelsPrefabs);
        v.Field("ReqSatisfiedColor", &ShopInfoPanelManager::ReqSatisfiedColor);
        v.Field("ReqNotSatisfiedColor", &ShopInfoPanelManager::ReqNotSatisfiedColor);
        v.Field("BlockedItemPanel", &ShopInfoPanelManager::BlockedItemPanel);
        v.Field("VIPImage", &ShopInfoPanelManager::VIPImage);
        v.Field("LvlText", &ShopInfoPanelManager::LvlText);
        v.Method("JumpToVIP", &ShopInfoPanelManager::JumpToVIP);
    }

private:
    ShopInfoPanel* GetPanelByType(ItemsTypes neededType) const;
    void ShowBlockedItemPanel(const GameItem& item, bool isAvailable);

    static inline engine::Ref<ShopInfoPanelManager> instance;
};

// Opens the store on the item button and its category, as the notice's and panels' jumps do.
void OpenInStore(ShopCategory* category, ShopItem* item);

}  // namespace game
