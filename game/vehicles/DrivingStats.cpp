/*
 * Turns a hero stat into a multiplier that is finite and above zero, whatever the stats manager
 * returns.
 */
#include "game/vehicles/DrivingStats.h"

#include <cmath>
#include <string>

#include "engine/core/Enum.h"
#include "engine/platform/Log.h"
#include "game/progress/stats/StatsManager.h"

namespace game {

float DrivingStatFactor(StatsList stat) {
    static bool warned[2] = {false, false};
    const StatsManager* stats = StatsManager::Instance();
    const float value = stats ? stats->GetPlayerStat(stat) : 0.f;
    // NaN already fails the comparison; infinity passes it and needs the second test. A negative
    // stat falls through as well.
    if (value > 0.f && std::isfinite(value)) return value;
    bool& once = warned[stat == StatsList::CarAcceleration ? 1 : 0];
    if (!once) {
        once = true;
        engine::Log::Warning(std::string("The hero's stat ") + engine::EnumName(stat) +
                             " has no value: cars drive with a factor of 1");
    }
    return 1.f;
}

}  // namespace game
