/*
 * Turns stored stat levels into the values the hero plays with. Init reads a level for each entry
 * of upgradeValues, then sizes stamina from the Stamina entry at its level. SaveStat writes a
 * level to BaseProfile and runs Init on the shared instance, so a bought level takes effect at
 * once.
 */
#include "game/progress/stats/StatsManager.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/platform/Log.h"
#include "game/runtime/BaseProfile.h"

namespace game {

namespace {
std::string StatKey(StatsList stat) {
    const char* name = engine::EnumName(stat);
    return name ? name : std::to_string(int32_t(stat));
}
}  // namespace

StatsManager::StatsManager() { stamina.Max = 100.f; }

// Copies the data only: a copy does not become the instance, even when its source is.
StatsManager::StatsManager(const StatsManager& other)
    : TimeForFullStaminaRegeneration(other.TimeForFullStaminaRegeneration),
      stamina(other.stamina),
      upgradeValues(other.upgradeValues) {}

StatsManager& StatsManager::operator=(const StatsManager& other) {
    TimeForFullStaminaRegeneration = other.TimeForFullStaminaRegeneration;
    stamina = other.stamina;
    upgradeValues = other.upgradeValues;
    return *this;
}

StatsManager::~StatsManager() {
    if (instance == this) instance = nullptr;
}

// Levels must be read first, because UpdateStats looks up the stamina value at SpentPoints.
void StatsManager::Init() {
    if (!instance) instance = this;
    UpdateSpentPoints();
    UpdateStats();
}

void StatsManager::UpdateSpentPoints() {
    for (StatsMas& entry : upgradeValues) entry.SpentPoints = GetStat(entry.stat);
}

void StatsManager::UpdateStats() {
    const float v = GetPlayerStat(StatsList::Stamina);
    stamina.Setup(v, v);
    // Guards the division below. With a stamina value of 120 and 60 seconds, the rate is 2 per
    // second.
    if (TimeForFullStaminaRegeneration <= 0) {
        engine::Log::Error("StatsManager: TimeForFullStaminaRegeneration is " +
                           std::to_string(TimeForFullStaminaRegeneration) + "; stamina does not regenerate");
        stamina.RegenPerSecond = 0.f;
        return;
    }
    stamina.RegenPerSecond = v / float(TimeForFullStaminaRegeneration);
}

float StatsManager::GetPlayerStat(StatsList stat) const {
    const StatsMas* found = nullptr;
    for (const StatsMas& entry : upgradeValues)
        if (entry.stat == stat) found = &entry;
    return found ? found->ActualValue() : 0.f;
}

int32_t StatsManager::GetStat(StatsList name) {
    const std::string key = StatKey(name);
    const int32_t stored = BaseProfile::ResolveValue<int32_t>(key, 0);
    // A stored 9 is returned as 5 and a stored -2 as 0; the store itself keeps the odd number.
    if (stored < 0 || stored > MaxStatLevel) {
        const int32_t level = stored < 0 ? 0 : MaxStatLevel;
        engine::Log::Error("StatsManager: stored level " + std::to_string(stored) + " of stat " + key +
                           " is outside 0.." + std::to_string(MaxStatLevel) + "; level " + std::to_string(level) +
                           " is used");
        return level;
    }
    return stored;
}

// The value is stored unchecked; the range is applied when GetStat reads it back.
void StatsManager::SaveStat(StatsList name, int32_t value) {
    BaseProfile::StoreValue<int32_t>(value, StatKey(name));
    if (instance) instance->Init();
}

}  // namespace game
