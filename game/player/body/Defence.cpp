/*
 * Keeps damage multipliers as a list of type and value pairs, where a type that is not listed
 * counts as 0. Set, Add, Sub and the operators write their values through SetValue, so the limits
 * in force at that moment decide the result. That is why each of them changes the limits before
 * the values.
 */
#include "game/player/body/Defence.h"

#include <algorithm>

namespace game {

void Defence::Init(int capacity) {
    // A negative capacity cast to size_t would ask for a huge reservation.
    if (capacity > 0) defencePrimitives.reserve(size_t(capacity));
}

float Defence::GetValue(DamageType type) const {
    for (auto it = defencePrimitives.rbegin(); it != defencePrimitives.rend(); ++it)
        if (it->DamageType == type) return it->DefenceMultiplier;
    return 0.f;
}

void Defence::SetValue(DamageType type, float defValue) {
    // Below the minimum gives the minimum, otherwise above the maximum the maximum.
    if (defValue < MinLimit) defValue = MinLimit;
    else if (defValue > MaxLimit) defValue = MaxLimit;
    for (auto& p : defencePrimitives) {
        if (p.DamageType == type) {
            p.DefenceMultiplier = defValue;
            return;
        }
    }
    defencePrimitives.emplace_back(type, defValue);
}

void Defence::Set(const Defence& other) {
    if (&other == this) return;
    MinLimit = other.MinLimit;
    MaxLimit = other.MaxLimit;
    // Types listed here but not in other keep their values, as the list is not cleared first.
    for (const auto& p : other.defencePrimitives) SetValue(p.DamageType, p.DefenceMultiplier);
}

void Defence::Add(const Defence& other) {
    const std::vector<DefencePrimitive> primitives = other.defencePrimitives;  // other may be this
    MinLimit += other.MinLimit;
    MaxLimit += other.MaxLimit;
    // Two defences with limits 0..1 now allow 0..2, so 0.7 + 0.6 gives 1.3 unclamped.
    for (const auto& p : primitives) SetValue(p.DamageType, GetValue(p.DamageType) + p.DefenceMultiplier);
}

void Defence::Sub(const Defence& other) {
    const std::vector<DefencePrimitive> primitives = other.defencePrimitives;
    MinLimit -= other.MinLimit;
    MaxLimit -= other.MaxLimit;
    for (const auto& p : primitives) SetValue(p.DamageType, GetValue(p.DamageType) - p.DefenceMultiplier);
}

Defence operator+(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Add(b);
    return result;
}

Defence operator-(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Sub(b);
    return result;
}

Defence operator*(const Defence& a, float f) {
    Defence result;
    result.Set(a);
    for (size_t i = 0; i < result.defencePrimitives.size(); ++i) {
        const DamageType type = result.defencePrimitives[i].DamageType;
        // The limits are not scaled: with a maximum of 1, 0.6 times 2 is stored as 1.
        result.SetValue(type, result.GetValue(type) * f);
    }
    return result;
}

}  // namespace game
