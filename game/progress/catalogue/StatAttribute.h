#pragma once
// A vehicle's stat as the store shows it: which stat, and its value.

#include "game/progress/stats/StatsList.h"

namespace game {

class StatAttribute {
public:
    StatsList statType = StatsList::none;
    float value = 0.f;

    StatAttribute() = default;
    StatAttribute(StatsList statType_, float value_) : statType(statType_), value(value_) {}

    float GetStatValue() const { return value; }
    StatsList StatType() const { return statType; }
    void SetStatValue(float newValue) { value = newValue; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("statType", &StatAttribute::statType);
        v.Field("value", &StatAttribute::value);
    }
};

}  // namespace game
