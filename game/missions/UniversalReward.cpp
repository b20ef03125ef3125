/*
 * Pays a reward part by part: money or gems, experience, a catalogue item, then faction relations.
 * Each part has its own test, so one that is absent does not stop the next, and a part whose
 * manager is missing is passed over. GiveMoney can also be called alone, and AmountText words the
 * amounts for the log without changing what is paid.
 */
#include "game/missions/UniversalReward.h"

#include "engine/core/NumberText.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/Human.h"
#include "game/player/factions/FactionsManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/catalogue/ItemsManager.h"
#include "game/shell/InGameLogManager.h"
#include "game/shell/ShopManager.h"

namespace game {

namespace {

bool PlayerIsTransformer() {
    PlayerManager* players = PlayerManager::Instance();
    const Human* hero = players ? players->Hero() : nullptr;
    return hero && hero->IsTransformer;
}

void LogMessage(MessageType kind, const std::string& text) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog()) log->RegisterNewMessage(kind, text);
}

GameItem* CatalogueItem(int32_t id) {
    ItemsManager* items = ItemsManager::Instance();
    return items ? items->GetItem(id) : nullptr;
}

}  // namespace

std::string UniversalReward::AmountText(int32_t amount, PlayerInfoType type) {
    std::string text = std::to_string(amount);
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    // The multiplier is a percentage: 10 on an amount of 250 gives 10 * 250 / 100 = 25, shown as
    // "250 + 25". Below VIP level 1 the plain number is returned.
    if (info && info->GetInfoValue(PlayerInfoType::VipLvL) >= 1)
        text += " + " + engine::GeneralNumberText(double(info->GetVipMult(type) * float(amount) / 100.f), 7);
    return text;
}

void UniversalReward::GiveMoney(int32_t amount, bool inGems) {
    const std::string text = AmountText(amount, PlayerInfoType::Money);
    // For a transformer hero, money is logged under the experience kind, though it is still paid
    // as money below.
    LogMessage(inGems ? MessageType::Gems : (PlayerIsTransformer() ? MessageType::Experience : MessageType::Money), text);
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (!info) return;
    if (inGems)
        info->SetInfoValue(PlayerInfoType::Gems,
                           PlayerInfoManager::AddSaturated(info->GetInfoValue(PlayerInfoType::Gems), amount));
    else
        info->ChangeInfoValue(PlayerInfoType::Money, amount, true);
}

void UniversalReward::GiveReward() const {
    if (MoneyReward >= 1) GiveMoney(MoneyReward, RewardInGems);
    if (ExperienceReward >= 1) {
        // Experience has its own log line only for a transformer hero whose reward is not in gems;
        // it is paid either way.
        if (PlayerIsTransformer() && !RewardInGems)
            LogMessage(MessageType::Experience, AmountText(ExperienceReward, PlayerInfoType::Experience));
        // The announced experience is earned, with its VIP bonus.
        if (PlayerInfoManager* info = PlayerInfoManager::Instance())
            info->ChangeInfoValue(PlayerInfoType::Experience, ExperienceReward, true);
    }
    if (GameItem* item = CatalogueItem(ItemRewardID)) {
        LogMessage(MessageType::Item, item->ShopVariables.Name);
        const auto* weapon = dynamic_cast<const GameItemWeapon*>(item);
        // A weapon the player has already bought pays ammo of its type in place of a second copy.
        // Any other item is given as it is.
        if (weapon && ShopManager::BoughtAlredy(*item)) {
            const Weapon* held = weapon->Weapon.Get();
            if (AmmoManager* ammo = AmmoManager::Instance(); ammo && held) ammo->AddAmmo(held->AmmoType);
        } else {
            ShopManager::Give(*item, false);
        }
    }
    if (!RelationRewards.empty()) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
            for (const FactionRelationReward& change : RelationRewards)
                factions->ChangePlayerRelations(change.Faction, change.ChangeRelationValue);
            // Saved once, after the whole list of changes has been applied.
            factions->SavePlayerRelations();
        }
    }
}

bool UniversalReward::IsHaveReward() const {
    // Uses the same tests as GiveReward; an id the catalogue does not know counts as no item.
    return MoneyReward > 0 || ExperienceReward > 0 || CatalogueItem(ItemRewardID) != nullptr || !RelationRewards.empty();
}

}  // namespace game
