#include "game/progress/powerups/GameItemPowerUp.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/progress/equipping/StuffManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/TimeManager.h"
#include "game/shell/ShopManager.h"

ENGINE_REGISTER_COMPONENT(game::GameItemPowerUp, "GameItemPowerUp");

namespace game {

namespace {
constexpr float kPortionResidue = 1e-4f;
}  // namespace

bool GameItemPowerUp::CanBeEquiped() const {
    return RemainingDuration > 0 || !TimeManager::OnCoolDown(cdStartTime, Cooldawn);
}

void GameItemPowerUp::Activate() {
    if (isActive) return;
    isActive = true;
    StuffManager::ActivePowerUps().emplace_back(this);
}

void GameItemPowerUp::Deactivate() {
    if (!isActive) return;
    cdStartTime = TimeManager::Now();
    StoreTimers();
    isActive = false;
    auto& active = StuffManager::ActivePowerUps();
    std::erase_if(active, [this](const engine::Ref<GameItemPowerUp>& item) { return item.Get() == this || !item; });
}

void GameItemPowerUp::OnBuy() {
    // An authored cooldown far beyond any real one wraps instead of being undefined.
    cdStartTime = int64_t(uint64_t(TimeManager::Now()) - uint64_t(Cooldawn) * uint64_t(TimeManager::kTicksPerSecond));
    BaseProfile::StoreTogether([&] {
        ResetDuration();
        StoreTimers();
    });
}

void GameItemPowerUp::UpdateItem() {
    if (!ShopManager::BoughtAlredy(*this)) return;
    int64_t storedStart = 0;
    int32_t storedDuration = 0;
    try {
        storedStart = BaseProfile::GetValue<int64_t>(CdStartKey());
        storedDuration = BaseProfile::GetValue<int32_t>(DurationKey());
    } catch (const NullValueStoredExeption& e) {
        // A bought power-up always has both keys; without them it keeps what it holds.
        engine::Log::Error("Power-up " + std::to_string(ID) + " has no stored timers (\"" + DurationKey() + "\", \"" +
                           CdStartKey() + "\"): " + e.what());
        return;
    }
    cdStartTime = storedStart;
    RemainingDuration = storedDuration;
    RemainingCooldawn = TimeManager::RemainingCooldawn(cdStartTime, Cooldawn);
    if (!isActive && !TimeManager::OnCoolDown(cdStartTime, Cooldawn)) ResetDuration();
}

void GameItemPowerUp::ResetDuration() {
    const int64_t units = ShopManager::GetBIValue(ID, ShopVariables.gemPrice);
    RemainingDuration = int32_t(std::clamp<int64_t>(int64_t(Duration) * units, INT32_MIN, INT32_MAX));
    BaseProfile::StoreValue<int32_t>(RemainingDuration, DurationKey());
}

void GameItemPowerUp::StoreTimers() const {
    BaseProfile::StoreTogether([&] {
        BaseProfile::StoreValue<int64_t>(cdStartTime, CdStartKey());
        BaseProfile::StoreValue<int32_t>(RemainingDuration, DurationKey());
    });
}

void GameItemPowerUp::OnPhysicsStep() {
    if (!isActive || Paused) return;
    remainingUpdateCD -= engine::Time::DeltaTime();
    // Step times summed in floats leave a residue of a few millionths: a portion of 3 s is
    // over after exactly 3 s of 0.02-s steps, not one step later.
    if (remainingUpdateCD <= kPortionResidue) {
        remainingUpdateCD = float(updateCD);
        RemainingDuration -= updateCD;
        BaseProfile::StoreValue<int32_t>(RemainingDuration, DurationKey());
    }
    // Also a power-up switched on with no time left stops at its first step.
    if (RemainingDuration <= 0) Deactivate();
}

}  // namespace game
