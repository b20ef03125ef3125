#pragma once
// Per-damage-type defence: for each kind of damage, the share of it that is blocked.
// Values written through SetValue are kept inside [MinLimit, MaxLimit]; a negative lower
// limit allows a weakness that makes that kind of damage hurt more.

#include <vector>

#include "game/player/body/DamageType.h"

namespace game {

struct DefencePrimitive {
    game::DamageType DamageType = game::DamageType::Instant;
    // Share of damage of this type that is blocked.
    float DefenceMultiplier = 0.f;

    DefencePrimitive() = default;
    DefencePrimitive(game::DamageType damageType, float defenceMultiplier)
        : DamageType(damageType), DefenceMultiplier(defenceMultiplier) {}

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DamageType", &DefencePrimitive::DamageType);
        v.Field("DefenceMultiplier", &DefencePrimitive::DefenceMultiplier);
    }
};

class Defence {
public:
    std::vector<DefencePrimitive> defencePrimitives;
    float MinLimit = 0.f;
    float MaxLimit = 1.f;

    // Reserves room for `capacity` primitives.
    void Init(int capacity);

    // The multiplier of the last primitive of that type; 0 when there is none.
    float GetValue(DamageType type) const;
    // Clamps into the limits and writes the first primitive of that type, appending one when
    // there is none.
    void SetValue(DamageType type, float defValue);

    // Copies the limits, then sets each of other's primitives in order.
    void Set(const Defence& other);
    // Adds other's limits to these, then adds each of other's multipliers to this value.
    void Add(const Defence& other);
    // Subtracts other's limits from these, then each of other's multipliers from this value.
    void Sub(const Defence& other);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("defencePrimitives", &Defence::defencePrimitives);
        v.Field("MinLimit", &Defence::MinLimit);
        v.Field("MaxLimit", &Defence::MaxLimit);
    }
};

// New defences; the operands are not changed. Scaling multiplies every listed type's value
// through SetValue, so the result stays inside the copied limits.
Defence operator+(const Defence& a, const Defence& b);
Defence operator-(const Defence& a, const Defence& b);
Defence operator*(const Defence& a, float f);

}  // namespace game
