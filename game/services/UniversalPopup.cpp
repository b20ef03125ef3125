#include "game/services/UniversalPopup.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/entry/HeroInVehicle.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/services/RewardedVideoCheck.h"
#include "game/shell/GamePrefs.h"
#include "game/shell/UIGame.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/services/AdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::UniversalPopup, "UniversalPopup");

namespace game {

namespace {

using RC = KelmRemoteConfig;

const UniversalPopup::Offer kNone{};
const UniversalPopup::Offer kOffers[] = {
    kNone,
    {"FILL HEALTH", "DO YOU WANT TO WATCH VIDEO AD TO FILL YOUR HEALTH?", "FILL", "Env_Health_mrec", "Env_health",
     &RC::Inter_Env_health, "Inter_Env_health", true},
    {"FILL STAMINA", "DO YOU WANT TO WATCH AD TO FILL YOUR STAMINA?", "FILL", "Stamina_Panel_mrec", "Stamina_Panel",
     &RC::Inter_Stamina_Panel, "Inter_Stamina_Panel", true},
    {"PICK WEAPON", "DO YOU WANT TO WATCH AD TO PICK UP THIS WEAPON?", "PICK", "Env_Weapons_mrec", "Env_Weapons",
     &RC::Inter_Env_weapon, "Inter_Env_weapon", true},
    {"PICK VEHICLE", "DO YOU WANT TO WATCH AD TO RIDE THIS VEHICLE?", "GET IN", "Home_Vehicle_mrec", "Env_vehicles",
     &RC::Inter_Home_Vehicles, "Inter_Home_Vehicles", false},
    {"REVIVE HEALTH", "DO YOU WANT TO WATCH VIDEO AD TO REVIVE?", "REVIVE", "revive_mrec", "Revive",
     &RC::Inter_revive, "Inter_revive", true},
    {"FUEL REFILL", "YOU ARE OUT OF FUEL.\nWATCH VIDEO TO REFILL FUEL.", "REFILL", "Fuel_Refilling_mrec",
     "Fuel_Refilling", &RC::Inter_Fuel_refilling, "Inter_Fuel_refilling", true},
    {"UNLOCK CHEAT", "WATCH VIDEO TO UNLOCK CHEATS", "UNLOCK", "Cheatcode_mrec", "Mobile_Cheatcode",
     &RC::Inter_Cheatcode, "Inter_Cheatcode", false},
};

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.Get()) t->SetText(std::string(value));
}

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(show);
}

Player* Hero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player() : nullptr;
}

void AddHeroHealth(float amount) {
    if (Player* hero = Hero()) hero->AddHealth(amount);
}

DrivableVehicle* LastVehicle() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    return entry ? entry->LastDrivableVehicle.Live() : nullptr;
}

WeaponController* HeroWeapons() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->DefaultWeaponController() : nullptr;
}

// Declining the revive offer is the hero's real death.
void DeclineRevive() {
    if (Player* hero = Hero()) hero->OnDieAction(false);
}

}  // namespace

const UniversalPopup::Offer& UniversalPopup::OfferOf(RewardType kind) {
    const auto index = static_cast<size_t>(kind);
    return index < std::size(kOffers) ? kOffers[index] : kNone;
}

void UniversalPopup::OnStart() {
    if (!bound) {
        bound = true;
        if (engine::Button* b = closeBtn.Get()) b->OnClick().AddListener(this, [this] { Close(); });
        if (engine::Button* b = restart.Get()) b->OnClick().AddListener(this, [this] { Close(); });
        if (engine::Button* b = rewardBtn.Get()) b->OnClick().AddListener(this, [this] { GiveReward(); });
    }
    if (engine::Button* b = restart.Get()) b->Owner().SetActive(false);
}

void UniversalPopup::Init() {
    const Offer& offer = OfferOf(rewardType);
    SetText(title, offer.title);
    SetText(description, offer.description);
    SetText(mainBtnText, offer.button);
    MyAdsScript::ShowMRecAD(offer.mrec);
    if (offer.opensWithHint) Show(closeAdText, *offer.closeSwitch);
    if (rewardType == RewardType::Fuel) {
        if (engine::Button* b = restart.Get()) b->Owner().SetActive(true);
        Show(fuelAdText, *offer.closeSwitch);
    }
}

void UniversalPopup::GiveReward() {
    const RewardType kind = rewardType;
    const engine::Ref<UniversalPopup> self(this);
    MyAdsScript::ShowRewardedVideo(OfferOf(kind).rewardedPlacement, [self, kind] {
        UniversalPopup* popup = self.Get();
        if (!popup) return;
        popup->Grant(kind);
        if (UniversalPopup* still = self.Get()) still->ClosePnl(kind != RewardType::UnlockCheat);
    });
}

void UniversalPopup::Grant(RewardType kind) {
    switch (kind) {
    case RewardType::Health:
        Show(activePickupObj, false);
        Show(watchVideoHealthBtn, false);
        AddHeroHealth(float(KelmRemoteConfig::player_max_health));
        MyAdsScript::LogEvent("Player_Health_Refill_Rewarded");
        break;
    case RewardType::Stamina:
        Show(activePickupObj, false);
        if (Player* hero = Hero()) hero->stats.stamina.Change(10000.f);
        break;
    case RewardType::Weapon: GrantWeapon(); break;
    case RewardType::Vehicle: {
        if (DrivableVehicle* vehicle = LastVehicle())
            if (auto* check = vehicle->GetComponent<RewardedVideoCheck>()) check->rewardedVideoBool = true;
        MyAdsScript::LogEvent("Getin_Vehicle_Rewarded_Video");
        if (engine::Button* b = getinBtn.Get()) b->OnClick().Invoke();
        break;
    }
    case RewardType::Revive:
        Show(watchVideoHealthBtn, false);
        AddHeroHealth(float(KelmRemoteConfig::player_max_health));
        MyAdsScript::LogEvent("Player_Health_Revived_Rewarded_Video");
        if (PlayerInVehicle())
            if (DrivableVehicle* vehicle = LastVehicle())
                if (VehicleStatus* status = vehicle->GetVehicleStatus()) status->HealthStat().Setup();
        break;
    case RewardType::Fuel:
        FuelVideoWatched.Invoke();
        if (engine::Button* b = restart.Get()) b->Owner().SetActive(false);
        break;
    case RewardType::UnlockCheat:
        GamePrefs::SetMobileCheatUnlock(1);
        CheatsUnlocked.Invoke();
        break;
    case RewardType::None:
        engine::Log::Info("No reward action defined");
        break;
    }
}

void UniversalPopup::GrantWeapon() {
    MyAdsScript::LogEvent("Pickup_Gun_Rewarded_Video");
    const int32_t slot = lastPickUpGun;
    const engine::Ref<UniversalPopup> self(this);
    if (WeaponController* weapons = HeroWeapons()) weapons->ChooseSlot(slot);
    else engine::Log::Warning("UniversalPopup: no player manager; weapon slot " + std::to_string(slot) + " is not chosen");
    engine::Preferences().SetInt("Slot" + std::to_string(slot), 1);
    if (!self.Get()) return;
    Show(activePickupObj, false);
    const WeaponController* weapons = HeroWeapons();
    const Weapon* weapon = weapons ? weapons->WeaponSet.WeaponInSlot(slot) : nullptr;
    if (!weapon) {
        engine::Log::Warning("UniversalPopup: weapon slot " + std::to_string(slot) + " holds no weapon; no weapon is named");
        return;
    }
    std::string name(engine::EnumName(weapon->WeaponNameInList));
    for (char& c : name)
        if (c == ' ') c = '_';
    MyAdsScript::LogEvent("Pickup_Weapon_Rewarded_" + name);
}

void UniversalPopup::Close() {
    const RewardType kind = rewardType;
    const Offer& offer = OfferOf(kind);
    const engine::Ref<UniversalPopup> self(this);
    if (kind == RewardType::None) {
        ClosePnl(true);
        return;
    }
    if (kind == RewardType::Weapon) MyAdsScript::LogEvent("Gun_Pickup_Panel_Deactvate");
    if (kind == RewardType::Revive) DeclineRevive();
    if (kind == RewardType::Fuel) {
        FuelOfferDeclined.Invoke();
        if (UIGame* ui = UIGame::Instance()) ui->FuelRestart();
    }
    if (!self.Get()) return;
    if (*offer.closeSwitch) MyAdsScript::ShowInterstatialAd(offer.closeSwitchName);
    // The fuel offer's medium rectangle stays over the loading screen of the restart.
    ClosePnl(kind != RewardType::Fuel);
}

void UniversalPopup::ClosePnl(bool hideMrec) {
    Show(panel, false);
    if (hideMrec) MyAdsScript::HideMrecAD();
    if (GameManager* hub = GameManager::Instance()) hub->HandleUniversalPopup(false, nullptr, RewardType::None);
}

}  // namespace game
