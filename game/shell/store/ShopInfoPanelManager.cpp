#include "game/shell/store/ShopInfoPanelManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/progress/catalogue/GameItem.h"

ENGINE_REGISTER_COMPONENT(game::ShopInfoPanelManager, "ShopInfoPanelManager");

namespace game {

void ShopInfoPanelManager::Init() { ShowItemInfo(nullptr, false); }

void ShopInfoPanelManager::ShowItemInfo(const GameItem* item, bool bought) {
    if (engine::Text* name = NameText.Get()) name->SetText(item ? item->ShopVariables.Name : std::string());
    if (engine::Text* words = DescriptionText.Get()) words->SetText(item ? item->ShopVariables.Description : std::string());
    if (engine::SceneObject* mark = OwnedMark.Get()) mark->SetActive(item && bought);
}

}  // namespace game
