#pragma once
// Base of the on-screen read-outs of a bounded stat (a bar, a number). The owning stat writes
// `current` and `max` and calls UpdateDisplayValue and OnChanged itself; a display may also
// refresh itself on a repeating timer.

#include "engine/core/Component.h"

namespace game {

class CharacterStatDisplay : public engine::Component {
public:
    float current = 0.f;
    float max = 100.f;
    bool DoSlowUpdate = false;
    float SlowUpdateRate = 0.5f;

    // With DoSlowUpdate, SlowUpdate repeats every SlowUpdateRate seconds (scaled time), first
    // after one period.
    void OnCreate() override;

    // A positive `max` replaces the display's own; `current` is limited to 0..max (not
    // limited while max is 0 or less); then the read-out refreshes.
    void Setup(float max, float current);
    void SetCurrent(float value);
    // Taken only when positive.
    void SetMax(float value);
    void SlowUpdate();

    virtual void UpdateDisplayValue() = 0;
    // A change of `amount` went through the stat (a bar blinks).
    virtual void OnChanged(float amount) = 0;

    // `value` limited to 0..limit, or unlimited when the limit is 0 or less.
    static float LimitToMax(float value, float limit);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("current", &CharacterStatDisplay::current);
        v.Field("max", &CharacterStatDisplay::max);
        v.Field("DoSlowUpdate", &CharacterStatDisplay::DoSlowUpdate);
        v.Field("SlowUpdateRate", &CharacterStatDisplay::SlowUpdateRate);
        v.Method("SlowUpdate", &CharacterStatDisplay::SlowUpdate);
    }
};

}  // namespace game
