/*
 * The base class does the following and the derived classes supply the value's type and the
 * drawing. Follow subscribes, stores the present value and draws it; each later change goes
 * through OnChangeValue, which stores before it draws, because Display takes no argument and reads
 * InfoValue.
 */
#include "game/shell/hud/PlayerInfoDisplays.h"

#include <any>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/catalogue/BonusTypes.h"
#include "game/progress/catalogue/GameItemBonus.h"
#include "game/progress/catalogue/ItemsTypes.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::PlayerIntInfoDisplay, "PlayerIntInfoDisplay");
ENGINE_REGISTER_COMPONENT(game::PlayerVipLevelDisplay, "PlayerVipLevelDisplay");
ENGINE_REGISTER_COMPONENT(game::PlayerExperienceDisplay, "PlayerExperienceDisplay");

namespace game {

void PlayerInfoDisplayBase::OnCreate() { following = Follow(); }

void PlayerInfoDisplayBase::OnStart() {
    if (following) return;
    following = Follow();
    // The start is the second and last attempt: after it the display stays unsubscribed, so the
    // log names its object.
    if (!following) engine::Log::Warning("PlayerInfoDisplay: no player values to show in " + Owner().Name());
}

bool PlayerInfoDisplayBase::Follow() {
    PlayerInfoManager* values = PlayerInfoManager::Instance();
    if (!values) return false;
    // The callback checks this reference at each call, so a change that comes after the display is
    // gone does nothing.
    const engine::Ref<PlayerInfoDisplayBase> self(this);
    values->AddOnValueChangedEvent(GetInfoType(), this, [self](int32_t newValue) {
        if (PlayerInfoDisplayBase* display = self.Get()) display->OnChangeValue(newValue);
    });
    InfoValue = values->GetInfoValue(GetInfoType());
    Display();
    return true;
}

void PlayerInfoDisplayBase::OnChangeValue(int32_t newValue) {
    InfoValue = newValue;
    Display();
}

void PlayerIntInfoDisplay::Display() {
    if (engine::Text* text = TextLink.Get()) text->SetText(BeforeText + std::to_string(InfoValue));
}

void PlayerVipLevelDisplay::Display() {
    engine::Image* image = ImageLink.Get();
    if (!image || InfoValue <= 0) return;
    const ShopManager* shop = ShopManager::Instance();
    // The store is searched by bonus type and then level, in this order. std::any keeps the exact
    // type, so the level travels as int32_t.
    const std::any vip[] = {BonusTypes::VIP, InfoValue};
    const GameItemBonus* bonus = shop ? shop->GetShopItemByType<GameItemBonus>(ItemsTypes::Bonus, vip) : nullptr;
    // A missing store and a missing bonus both end as null here and switch the image off; a later
    // level that has a bonus switches it on again.
    image->SetEnabled(bonus != nullptr);
    if (bonus) image->SetSprite(bonus->ShopVariables.ItemIcon);
}

}  // namespace game
