/*
 * Gives the hero money, health, stamina or ammunition when one of these pick-ups is taken. Each
 * override hands out its gift through the manager concerned and ends in PickUp::TakePickUp, which
 * removes the object. The calls in between run other systems, so each override holds a reference
 * to itself and goes on to the base only while that is still live.
 */
#include "game/population/pickups/PickUpKinds.h"

#include <charconv>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/shell/InGameLogManager.h"

ENGINE_REGISTER_COMPONENT(game::MoneyPickup, "MoneyPickup");
ENGINE_REGISTER_COMPONENT(game::HealthPickup, "HealthPickup");
ENGINE_REGISTER_COMPONENT(game::EnergyPickup, "EnergyPickup");
ENGINE_REGISTER_COMPONENT(game::BulletsPickup, "BulletsPickup");

namespace game {

namespace {

void LogLine(MessageType type, const std::string& text) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog()) log->RegisterNewMessage(type, text);
}

// The shortest text that reads back as the value ("35", "12.5").
std::string ShortText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

Player* Hero(const char* kind) {
    PlayerManager* players = PlayerManager::Instance();
    Player* hero = players ? players->Player() : nullptr;
    if (!hero) engine::Log::Error(std::string(kind) + " pick-up: there is no hero to give it to");
    return hero;
}

}  // namespace

void MoneyPickup::TakePickUp() {
    const engine::Ref<PickUp> self(this);
    // The upper bound is exclusive, hence the one added: Range(80, 121) yields 80 to 120.
    const int32_t amount = engine::Random::Range(PickUpManager::MinMoney, PickUpManager::MaxMoney + 1);
    LogLine(MessageType::Money, std::to_string(amount));
    if (PlayerInfoManager* values = PlayerInfoManager::Instance())
        values->ChangeInfoValue(PlayerInfoType::Money, amount, true);
    if (self) PickUp::TakePickUp();
}

float HealthPickup::HealthShare(PickUpManager::HealthPackType size) {
    switch (size) {
        case PickUpManager::HealthPackType::Small: return 0.2f;
        case PickUpManager::HealthPackType::Medium: return 0.4f;
        case PickUpManager::HealthPackType::Large: return 0.8f;
        case PickUpManager::HealthPackType::Random: break;
    }
    // Reached by Random or a value outside the enum: such a pack adds 0 health, yet is used up.
    return 0.f;
}

void HealthPickup::TakePickUp() {
    Player* hero = Hero("Health");
    // Returning before the base call keeps the pack in place and uncounted.
    if (!hero || !(hero->Health.Current < hero->Health.Max)) return;
    const engine::Ref<PickUp> self(this);
    const float share = HealthShare(HealthPackType);
    LogLine(MessageType::HealthPack, std::to_string(int32_t(share * 100.f)));
    // The log shows a percentage, while the hero gets whole points, rounded down: a Medium pack
    // logs 40 and, with a maximum of 99, adds 39 (from 39.6). The hero is fetched anew because
    // logging came in between.
    if (Player* still = self ? Hero("Health") : nullptr) still->AddHealth(float(int32_t(share * still->Health.Max)));
    if (self) PickUp::TakePickUp();
}

void EnergyPickup::TakePickUp() {
    const engine::Ref<PickUp> self(this);
    LogLine(MessageType::Enegry, ShortText(enegryCountInPickUp));
    if (Player* hero = self ? Hero("Energy") : nullptr) hero->stats.stamina.SetAmount(enegryCountInPickUp);
    if (self) PickUp::TakePickUp();
}

void BulletsPickup::TakePickUp() {
    const engine::Ref<PickUp> self(this);
    // A missing ammunition manager is only logged; the pick-up is still used up.
    if (AmmoManager* ammo = AmmoManager::Instance())
        ammo->AddAmmo(BulletType);
    else
        engine::Log::Error("Bullets pick-up: the scene has no AmmoManager");
    if (self) PickUp::TakePickUp();
}

}  // namespace game
