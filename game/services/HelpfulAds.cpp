/*
 * Each help turns its scene-set share or amount into one grant on the player, the mission timer,
 * the last vehicle or the player's purse. The targets are looked up at the moment of granting,
 * since the scene may have changed while the video ran. When a target is missing the grant does
 * nothing, and HelpAccepted has no result to tell its caller so.
 */
#include "game/services/HelpfulAds.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/missions/interface/QwestTimerManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/InGameLogManager.h"
#include "game/shell/ShopManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::HelpfulAds, "HelpfulAds");
ENGINE_REGISTER_COMPONENT(game::HealingAds, "HealingAds");
ENGINE_REGISTER_COMPONENT(game::TimeAds, "TimeAds");
ENGINE_REGISTER_COMPONENT(game::SecondBreathAds, "SecondBreathAds");
ENGINE_REGISTER_COMPONENT(game::RepairAds, "RepairAds");
ENGINE_REGISTER_COMPONENT(game::MoneyAds, "MoneyAds");
ENGINE_REGISTER_COMPONENT(game::AmmoAds, "AmmoAds");

namespace game {

namespace {

// Logs the missing player itself, so callers need only test for null.
Player* Hero() {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player() : nullptr;
    if (!hero) engine::Log::Warning("A help was granted with no player in the scene: nothing to give it to");
    return hero;
}

void LogLine(MessageType kind, const std::string& text) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog()) log->RegisterNewMessage(kind, text);
}

}  // namespace

void HealingAds::HelpAccepted() {
    Player* hero = Hero();
    if (!hero) return;
    // Health below zero would swallow part of the share. With Max 100, HealProcent 0.25 and
    // Current -20, health is first set to 1 and AddHealth then gets 25. Exactly 0 is left as it
    // is.
    if (hero->Health.Current < 0.f) hero->Health.Current = 1.f;
    hero->AddHealth(hero->Health.Max * HealProcent);
    // Rounded to a whole percentage: 0.25 is logged as "25% ".
    LogLine(MessageType::HealthPack, std::to_string(std::lround(HealProcent * 100.f)) + "% ");
}

void TimeAds::HelpAccepted() {
    if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull())
        timer->AddAdditionalTimeOfProcentMaxTime(ProcentTime);
    else
        engine::Log::Warning("A time help was granted with no mission timer in the scene");
}

void SecondBreathAds::HelpAccepted() {
    if (Player* hero = Hero()) hero->stats.stamina.Change(hero->stats.stamina.Max * RecoveryProcent);
}

void RepairAds::HelpAccepted() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    // Any missing link, from the manager to the vehicle's status, leaves status null and ends in
    // the one warning below.
    DrivableVehicle* vehicle = entry ? entry->LastDrivableVehicle.Live() : nullptr;
    VehicleStatus* status = vehicle ? vehicle->GetVehicleStatus() : nullptr;
    if (!status) {
        engine::Log::Warning("A repair was granted with no vehicle of the player's to repair");
        return;
    }
    // The share is of the maximum, not of the damage: with Max 200 and RepairProcent 0.5, Repair
    // is asked for 100.
    status->Repair(status->HealthStat().Max * RepairProcent);
}

void MoneyAds::HelpAccepted() {
    // The setters below are static, so the instance is tested here before they are used.
    if (!PlayerInfoManager::Instance()) {
        engine::Log::Warning("A money help was granted with no player values in the scene");
        return;
    }
    if (ByGems) {
        PlayerInfoManager::SetGems(PlayerInfoManager::AddSaturated(PlayerInfoManager::Gems(), AddedMoney));
    } else {
        PlayerInfoManager::SetMoney(PlayerInfoManager::AddSaturated(PlayerInfoManager::Money(), AddedMoney));
        LogLine(MessageType::Money, std::to_string(AddedMoney));
    }
    // Runs after the new balance is set, for gems as well as money, so the shop reads the new
    // value.
    if (ShopManager::Instance()) ShopManager::UpdateInfo();
}

void AmmoAds::HelpAccepted() {
    if (Player* hero = Hero()) hero->AddAmmoForCurrentWeapon();
}

}  // namespace game
