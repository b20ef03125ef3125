#pragma once
// The hero's upgradeable stats (a record the player holds) and the stat levels kept in the
// save store, one integer per stat under its StatsList member name. The first record that is
// initialised becomes the instance that a saved upgrade refreshes.

#include <cstdint>
#include <vector>

#include "game/progress/stats/CharacterStat.h"
#include "game/progress/stats/StatsList.h"
#include "game/progress/stats/StatsMas.h"

namespace game {

class StatsManager {
public:
    // The highest stat level.
    static constexpr int32_t MaxStatLevel = StatsMas::LevelCount - 1;

    // Seconds an empty stamina bar takes to refill.
    int32_t TimeForFullStaminaRegeneration = 60;
    CharacterStat stamina;
    std::vector<StatsMas> upgradeValues;

    StatsManager();
    StatsManager(const StatsManager& other);
    StatsManager& operator=(const StatsManager& other);
    // The instance forgets a record that goes away.
    ~StatsManager();

    static StatsManager* Instance() { return instance; }

    // Becomes the instance unless one is set; reads the stored levels and refreshes stamina.
    void Init();
    // Every entry's level from the store.
    void UpdateSpentPoints();
    // Stamina full at the Stamina stat's value; it refills in TimeForFullStaminaRegeneration.
    void UpdateStats();

    // The value of the last entry for `stat` at its level; 0 when there is none.
    float GetPlayerStat(StatsList stat) const;

    // The stored level of a stat (0 when none is stored). A stored level outside 0..5 reads
    // as the nearest of them (logged).
    static int32_t GetStat(StatsList name);
    // Stores the level, then re-initialises the instance when there is one.
    static void SaveStat(StatsList name, int32_t value);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TimeForFullStaminaRegeneration", &StatsManager::TimeForFullStaminaRegeneration);
        v.Field("stamina", &StatsManager::stamina);
        v.Field("upgradeValues", &StatsManager::upgradeValues);
    }

private:
    static inline StatsManager* instance = nullptr;
};

}  // namespace game
