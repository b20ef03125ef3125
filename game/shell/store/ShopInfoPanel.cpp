/*
 * Fills the store's fact panels for one item. Each kind's ShowInfo runs the base version first,
 * for name, description and requirements, then casts the item to its own class and writes the
 * facts of that kind; a failed cast logs a warning and stops there. Bars go through SetBar, which
 * copes with ranges that cannot be measured against. The weapon panel also remembers where its
 * ammunition is sold, for JumpToAmmoBuying to use later, and the vehicle panel rebuilds its rows
 * on every call.
 */
#include "game/shell/store/ShopInfoPanel.h"

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/progress/catalogue/GameItemAmmo.h"
#include "game/progress/catalogue/GameItemVehicle.h"
#include "game/progress/catalogue/GameItemWeapon.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/powerups/GameItemPowerUp.h"
#include "game/runtime/ValueText.h"
#include "game/shell/ShopManager.h"
#include "game/shell/store/ShopInfoPanelManager.h"

ENGINE_REGISTER_COMPONENT(game::ShopInfoPanel, "ShopInfoPanel");
ENGINE_REGISTER_COMPONENT(game::ShopInfoPanelAmmo, "ShopInfoPanelAmmo");
ENGINE_REGISTER_COMPONENT(game::ShopInfoPanelPowerUp, "ShopInfoPanelPowerUp");
ENGINE_REGISTER_COMPONENT(game::ShopInfoPanelWeapons, "ShopInfoPanelWeapons");
ENGINE_REGISTER_COMPONENT(game::ShopInfoPanelVehicles, "ShopInfoPanelVehicles");

namespace game {

namespace {

void Write(const engine::Ref<engine::Text>& text, const std::string& words) {
    if (engine::Text* t = text.Get()) t->SetText(words);
}

// A requirement in decimal, red when the player falls short of it.
void Requirement(const engine::Ref<engine::Text>& text, int32_t needed, bool met) {
    engine::Text* t = text.Get();
    if (!t) return;
    t->SetText(std::to_string(needed));
    // Without a manager there are no colours to choose from, so the text keeps the one it has.
    if (const ShopInfoPanelManager* manager = ShopInfoPanelManager::Instance())
        t->SetColor(met ? manager->ReqSatisfiedColor : manager->ReqNotSatisfiedColor);
}

template <class E>
std::string NameOf(E value) {
    // A value without a name is written as its number, so the text is never empty for want of one.
    const char* name = engine::EnumName(value);
    return name ? name : std::to_string(int32_t(value));
}

}  // namespace

// The range is set before the value on both paths. With max 200 and value 50 the bar is a quarter
// full; with max 0 the range becomes 0 to 1 and the value 0 or 1.
void SetBar(engine::Slider* bar, float max, float value) {
    if (!bar) return;
    bar->MinValue = 0.f;
    if (std::isfinite(max) && max > 0.f) {
        bar->MaxValue = max;
        // NaN counts as nothing, so a bad value gives an empty bar.
        bar->SetValue(std::isnan(value) ? 0.f : value);
        return;
    }
    // No range to measure against: full for a value beyond any range, else empty.
    bar->MaxValue = 1.f;
    bar->SetValue(std::isinf(value) && value > 0.f ? 1.f : 0.f);
}

void ShopInfoPanel::ShowInfo(GameItem* incItem) {
    if (!incItem) return;
    const ShopVariables& shop = incItem->ShopVariables;
    Write(ItemName, shop.Name);
    Write(Description, shop.Description);
    const bool known = PlayerInfoManager::Instance() != nullptr;
    // Until player data exists every requirement counts as met, and the short circuit keeps Level
    // from being asked. A level equal to the requirement is enough.
    Requirement(LvlRequirement, shop.playerLvl, !known || shop.playerLvl <= PlayerInfoManager::Level());
    Requirement(VipRequirement, shop.VipLvl, !known || shop.VipLvl <= PlayerInfoManager::VipLevel());
}

void ShopInfoPanelAmmo::ShowInfo(GameItem* incItem) {
    // The base part comes before the type check, so an item of another kind still gets its name
    // and requirements while the ammunition texts keep their former words.
    ShopInfoPanel::ShowInfo(incItem);
    const auto* ammo = dynamic_cast<const GameItemAmmo*>(incItem);
    if (!ammo) {
        engine::Log::Warning("Пытался показать инфо о патронах для неизвестного типа предмета.");
        return;
    }
    Write(AmmoTypeText, "AmmoType: " + NameOf(ammo->AmmoType));
    Write(CurrAmmoAmountText,
          "Current amount: " + std::to_string(ShopManager::GetBIValue(ammo->ID, ammo->ShopVariables.gemPrice)));
}

void ShopInfoPanelPowerUp::ShowInfo(GameItem* incItem) {
    ShopInfoPanel::ShowInfo(incItem);
    const auto* powerUp = dynamic_cast<const GameItemPowerUp*>(incItem);
    if (!powerUp) {
        engine::Log::Warning("Пытался показать инфо PowerUp'а для неизвестного типа предмета.");
        return;
    }
    const float held = float(ShopManager::GetBIValue(powerUp->ID, powerUp->ShopVariables.gemPrice));
    // The full length is the time of all the units held: 3 held at a Duration of 60 make a range
    // of 180, so 45 remaining fills a quarter. The cooldown below is measured against a single
    // unit's.
    SetBar(RemainingTimeSlider.Get(), held * float(powerUp->Duration), float(powerUp->RemainingDuration));
    SetBar(RemainingCooldownSlider.Get(), float(powerUp->Cooldawn), float(powerUp->RemainingCooldawn));
}

void ShopInfoPanelWeapons::ShowInfo(GameItem* incItem) {
    ShopInfoPanel::ShowInfo(incItem);
    const auto* item = dynamic_cast<const GameItemWeapon*>(incItem);
    // An item of another class and a weapon item without its Weapon both end as null here and
    // share the warning below.
    const Weapon* w = item ? item->Weapon.Get() : nullptr;
    if (!w) {
        engine::Log::Warning("Пытался показать инфо оружия для неизвестного типа предмета.");
        return;
    }
    const float best = GameItemWeapon::maxDamage;
    // Damage is capped at the catalogue's best, so a stronger weapon shows a full bar. For the
    // speed bar below, a shortest delay of 0.5 and a delay of 2 give a range of 2 and a value of
    // 0.5, a quarter full. A shortest delay of 0 makes the range infinite, and SetBar then shows
    // full only for a weapon whose own delay is 0.
    SetBar(DamageSlider.Get(), best, std::min(w->Damage, best));
    // Attacks per second against the catalogue's fastest.
    SetBar(AttackSpeedSlider.Get(), 1.f / GameItemWeapon::minAttackDelay, 1.f / w->AttackDelay);
    // The figure is kept as a fraction: 0.25 becomes 25 before it is formatted.
    Write(DefenceIgnorenceText, "Defence Ignorence: " + GeneralText(w->DefenceIgnorence * 100.f) + "%");
    Write(DamageTypeText, "DamageType: " + NameOf(w->WeaponDamageType));
    const bool ranged = w->AmmoType != AmmoTypes::None;
    if (engine::SceneObject* container = AmmoTypeContainer.Get()) container->SetActive(ranged);
    // Cleared before the early returns below, so a weapon without ammunition cannot leave the jump
    // pointing at the previous weapon's; OpenInStore does nothing with null.
    ammoCategory.Reset();
    ammoShopItem.Reset();
    if (!ranged) return;
    Write(AmmoTypeText, NameOf(w->AmmoType));
    const ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    const std::any kind[] = {w->AmmoType};
    // Both start as null, so a lookup that finds no button leaves the jump without a target.
    ShopCategory* category = nullptr;
    ShopItem* button = nullptr;
    const GameItemAmmo* ammo = shop->GetShopItemByType<GameItemAmmo>(ItemsTypes::PatronContainer, kind, category, button);
    ammoCategory.Reset(category);
    ammoShopItem.Reset(button);
    if (engine::Image* image = AmmoTypeImage.Get(); image && ammo) image->SetSprite(ammo->ShopVariables.ItemIcon);
}

void ShopInfoPanelWeapons::JumpToAmmoBuying() { OpenInStore(ammoCategory.Get(), ammoShopItem.Get()); }

void ShopInfoPanelVehicles::ShowInfo(GameItem* incItem) {
    ShopInfoPanel::ShowInfo(incItem);
    engine::SceneObject* holder = statViewHolder.Get();
    if (!holder) return;
    engine::World& world = Owner().GetWorld();
    std::vector<engine::Ref<engine::SceneObject>> old;
    // The children are gathered first because detaching a row below changes the child count and
    // indexes this loop relies on.
    for (int i = 0; i < holder->GetTransform().ChildCount(); ++i) old.emplace_back(&holder->GetTransform().Child(i)->Owner());
    for (const engine::Ref<engine::SceneObject>& each : old) {
        engine::SceneObject* row = each.Get();
        if (!row) continue;
        // Off the list at once; the object itself goes at the end of the frame.
        row->SetActive(false);
        row->GetTransform().SetParent(nullptr, false);
        world.Destroy(row);
    }
    // Checked only after the old rows are gone, so an item that is no vehicle leaves an empty list
    // and not the last vehicle's figures.
    const auto* vehicle = dynamic_cast<const GameItemVehicle*>(incItem);
    if (!vehicle) {
        engine::Log::Warning("ShopInfoPanelVehicles: \"" + (incItem ? incItem->ShopVariables.Name : std::string()) +
                             "\" is not a vehicle; no stat rows are shown");
        return;
    }
    const StatIconList* definitions = statDefinitions.Get();
    for (const StatAttribute& stat : vehicle->StatAttributes) {
        const StatViewVehicles* prefab = statViewPrefab.Get();
        // Without a prefab no row can be made, so the loop ends; the features below have a prefab
        // of their own and are still tried.
        if (!prefab) break;
        engine::SceneObject& copy = world.Instantiate(prefab->Owner(), &holder->GetTransform());
        copy.SetActive(true);
        StatViewVehicles* row = copy.GetComponent<StatViewVehicles>();
        if (!row) continue;
        // These three stats are measured against the catalogue's best vehicle; any other keeps the
        // maximum its row came with.
        switch (stat.statType) {
            case StatsList::DrivingMaxSpeed: row->SetMaxAmount(GameItemVehicle::maxSpeed); break;
            case StatsList::CarAcceleration: row->SetMaxAmount(GameItemVehicle::maxAcceleration); break;
            case StatsList::CarHealth: row->SetMaxAmount(GameItemVehicle::maxHealth); break;
            default: break;
        }
        // Without definitions a row keeps the prefab's icon and name but still gets its value.
        if (definitions) {
            const StatIcon definition = definitions->GetDefinition(stat.statType);
            row->SetIcon(definition.icon);
            row->SetNameStat(definition.statShowName);
        }
        row->SetValue(stat.value);
    }
    // Features are added after the stats under the same holder, so the clearing at the top removes
    // both kinds of row next time.
    for (const AdditionalFeature& feature : vehicle->AdditionalFeatures) {
        const AdditionalFeatureVehicles* prefab = additionalFeaturePrefab.Get();
        if (!prefab) break;
        engine::SceneObject& copy = world.Instantiate(prefab->Owner(), &holder->GetTransform());
        copy.SetActive(true);
        if (AdditionalFeatureVehicles* row = copy.GetComponent<AdditionalFeatureVehicles>()) {
            row->SetImage(feature.sprite);
            row->SetDescription(feature.description);
        }
    }
}

}  // namespace game
