#pragma once
// One upgradeable stat of the hero: its six authored values, one per upgrade level 0 to 5,
// and the level reached (read from the save store).

#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/stats/StatsList.h"

namespace game {

class StatsMas {
public:
    // Number of stat levels (0 to 5), and so of authored values.
    static constexpr int32_t LevelCount = 6;

    std::string name;
    StatsList stat = StatsList::none;
    std::vector<float> values = std::vector<float>(LevelCount, 0.f);
    // The stat's current level.
    int32_t SpentPoints = 0;

    // values[SpentPoints]. A level outside the table reads the nearest end of it, and an empty
    // table reads 0 (both logged).
    float ActualValue() const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("name", &StatsMas::name);
        v.Field("stat", &StatsMas::stat);
        v.Field("values", &StatsMas::values);
        v.Field("SpentPoints", &StatsMas::SpentPoints);
    }
};

}  // namespace game
