#pragma once
// Guides the player to an item a mission step asks him to buy: the marks on the controls that
// open the store, the store showing only the item's category (and the money categories), a
// moving highlight over the category button and then over the item button, and the buy
// button's mark once the item is selected. The mission step sets the target and switches the
// marks; each frame the manager places the moving highlight.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Vector.h"
#include "game/shell/store/ShopElement.h"

namespace engine {
class SceneObject;
}

namespace game {

class GameItem;

class UIHighlightsManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> m_ShopButtons;
    engine::Ref<engine::SceneObject> m_ExitShopButton;
    engine::Ref<engine::SceneObject> m_BuyShopButton;
    engine::Ref<engine::SceneObject> m_DinamicHighLights;
    engine::Ref<ShopCategory> m_TargetShopCategory;
    engine::Ref<ShopItem> m_TargetShopItem;

    // The registered manager; none once it is gone.
    static UIHighlightsManager* Instance() { return instance.Live(); }
    static bool InstanceExist() { return Instance() != nullptr; }

    // With an item: the item's category and button become the target, and the store shows
    // only that category's and the bonus and money categories' buttons, every list closed.
    // With none: every category button comes back and the target is cleared. Nothing without
    // a store.
    void SetTargetItem(GameItem* item);
    void ActivateShopButtonsHighlights(bool on);
    void ActivateExitShopButtonsHighlights(bool on);
    void ActivateBuyShopButtonsHighlights(bool on);
    void ActivateDinamicHighLight(bool on);
    void SetPositionDinamicHighLight(const engine::Vec3& position);

    void OnCreate() override;
    void OnDestroy() override;
    // Places the moving highlight and the buy button's mark for what the store shows; while the
    // store is closed, the close button's mark is off.
    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("m_ShopButtons", &UIHighlightsManager::m_ShopButtons);
        v.Field("m_ExitShopButton", &UIHighlightsManager::m_ExitShopButton);
        v.Field("m_BuyShopButton", &UIHighlightsManager::m_BuyShopButton);
        v.Field("m_DinamicHighLights", &UIHighlightsManager::m_DinamicHighLights);
    }

private:
    static inline engine::Ref<UIHighlightsManager> instance;
};

}  // namespace game
