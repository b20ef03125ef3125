#pragma once
// A bounded float value that may regenerate: the health of everything that takes damage, the
// hero's stamina, an energy weapon's charge. An optional display mirrors it on screen.
//
// Regeneration runs from the owner's physics step (DoFixedUpdate) at the current
// RegenPerSecond, so a new rate (an upgrade) takes effect on the next step.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/progress/stats/CharacterStatDisplay.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

class CharacterStat {
public:
    // Seconds between display refreshes while the value regenerates.
    static constexpr float SlowUpdatePeriod = 1.f;

    std::string Name;
    float Max = 100.f;
    float Current = 0.f;
    float RegenPerSecond = 0.f;
    // Regeneration of one physics step, worked out from RegenPerSecond at every step.
    float regenStore = 0.f;
    engine::Ref<CharacterStatDisplay> StatDisplay;

    CharacterStat() = default;
    // Copies the values and the display; the copy makes its own refresh timer when it needs one.
    CharacterStat(const CharacterStat& other);
    CharacterStat& operator=(const CharacterStat& other);
    ~CharacterStat();

    // Setup(Max, Max): full.
    void Setup();
    // A positive `max` that differs from Max replaces it; Current takes `current` as given
    // (not limited); the display takes the maximum and the value.
    void Setup(float current, float max);

    // Current + amount limited to 0..Max, the display refreshed and told of the change.
    void Change(float amount);
    // The same without telling the display of the change (no blink).
    void SetAmount(float amount);
    // Current = value limited to 0..Max; the display refreshed.
    void Set(float value);

    // One regeneration step; the owner calls it from its physics step. A value below Max
    // grows by one step's worth and may stand above Max until the next step limits it.
    void DoFixedUpdate();

    // The regeneration of one physics step.
    float RegenModifier() const { return regenStore; }

    // Refreshes the display.
    void SlowUpdate();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Name", &CharacterStat::Name);
        v.Field("Max", &CharacterStat::Max);
        v.Field("Current", &CharacterStat::Current);
        v.Field("RegenPerSecond", &CharacterStat::RegenPerSecond);
        v.Field("regenStore", &CharacterStat::regenStore);
        v.Field("StatDisplay", &CharacterStat::StatDisplay);
    }

private:
    void RefreshDisplay();

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
};

// `value` limited to low..high the way the game limits stats: below `low` gives `low`, else
// above `high` gives `high` (so `low` wins when the bounds cross).
float ClampStat(float value, float low, float high);

}  // namespace game
