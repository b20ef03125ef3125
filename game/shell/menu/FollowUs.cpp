/*
 * Opens a page and settles the one-time bonus in the same click. Both buttons end in Open, which
 * reads one shared stored flag, so the second page pays nothing once the first has paid.
 * UpdateText reads that flag again after each click to choose the label.
 */
#include "game/shell/menu/FollowUs.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"

ENGINE_REGISTER_COMPONENT(game::FollowUs, "FollowUs");

namespace game {

bool FollowUs::BonusUsed() { return BaseProfile::ResolveValue<bool>(SocialBonusKey, false); }

void FollowUs::SetBonusUsed(bool used) { BaseProfile::StoreValue<bool>(used, SocialBonusKey); }

void FollowUs::UpdateText() {
    if (engine::Text* text = bonusText.Get())
        text->SetText(BonusUsed() ? "follow us" : "follow us to get bonuses " + std::to_string(bonus));
}

void FollowUs::Open(const std::string& address) {
    engine::OutsideServices::Of(engine::World::Current()).OpenURL(address);
    if (!BonusUsed()) {
        if (PlayerInfoManager::Instance()) {
            // Marked before the money changes, so code run by SetMoney already sees the bonus as
            // taken. With 500 in hand and a bonus of 2000, the player ends with 2500.
            SetBonusUsed(true);
            PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + bonus);
        } else {
            // Kept for a later visit rather than marked paid with nothing paid.
            engine::Log::Warning("FollowUs: no player values in the scene, the bonus waits");
        }
    }
    UpdateText();
}

}  // namespace game
