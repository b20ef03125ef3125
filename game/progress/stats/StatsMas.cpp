/*
 * Looks up a stat's value at its current level, falling back to a usable number and a log line
 * when the level or the table does not fit.
 */
#include "game/progress/stats/StatsMas.h"

#include "engine/core/Enum.h"
#include "engine/platform/Log.h"

namespace game {

float StatsMas::ActualValue() const {
    const char* statName = engine::EnumName(stat);
    const std::string label = statName ? statName : std::to_string(int32_t(stat));
    if (values.empty()) {
        engine::Log::Error("StatsMas: stat " + label + " has no values; 0 is used");
        return 0.f;
    }
    // The limit follows the actual table size, not LevelCount: with four values, level 5 reads
    // values[3].
    const int32_t last = int32_t(values.size()) - 1;
    if (SpentPoints < 0 || SpentPoints > last) {
        const int32_t index = SpentPoints < 0 ? 0 : last;
        engine::Log::Error("StatsMas: level " + std::to_string(SpentPoints) + " of stat " + label +
                           " is outside its " + std::to_string(values.size()) + " values; level " +
                           std::to_string(index) + " is used");
        return values[size_t(index)];
    }
    return values[size_t(SpentPoints)];
}

}  // namespace game
