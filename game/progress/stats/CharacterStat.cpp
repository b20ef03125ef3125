/*
 * Holds the value of a stat and pushes it to the optional display after changes. Setup, Change,
 * SetAmount and Set refresh the display at once, while regeneration in DoFixedUpdate refreshes it
 * through a slower timer. RefreshDisplay is the common path to the screen and does nothing without
 * a display.
 */
#include "game/progress/stats/CharacterStat.h"

#include "engine/core/Time.h"

namespace game {

float ClampStat(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// slowUpdateProc starts empty here, because its callback captures the address of the stat that
// made it.
CharacterStat::CharacterStat(const CharacterStat& other)
    : Name(other.Name),
      Max(other.Max),
      Current(other.Current),
      RegenPerSecond(other.RegenPerSecond),
      regenStore(other.regenStore),
      StatDisplay(other.StatDisplay) {}

CharacterStat& CharacterStat::operator=(const CharacterStat& other) {
    if (this == &other) return *this;
    Name = other.Name;
    Max = other.Max;
    Current = other.Current;
    RegenPerSecond = other.RegenPerSecond;
    regenStore = other.regenStore;
    StatDisplay = other.StatDisplay;
    // The timer calls back into this stat; it is never shared with another.
    return *this;
}

CharacterStat::~CharacterStat() = default;

void CharacterStat::Setup() { Setup(Max, Max); }

void CharacterStat::Setup(float current, float max) {
    if (max > 0.f && max != Max) Max = max;
    Current = current;
    if (CharacterStatDisplay* display = StatDisplay.Get()) {
        // A maximum of 0 or less is not passed on; the display then keeps its own.
        if (Max > 0.f) display->max = Max;
    }
    RefreshDisplay();
}

void CharacterStat::Change(float amount) {
    Current = ClampStat(Current + amount, 0.f, Max);
    RefreshDisplay();
    // The display is told the requested amount, not the effective one: +30 at 90 of 100 ends at
    // 100 but reports 30.
    if (CharacterStatDisplay* display = StatDisplay.Get()) display->OnChanged(amount);
}

void CharacterStat::SetAmount(float amount) {
    Current = ClampStat(Current + amount, 0.f, Max);
    RefreshDisplay();
}

void CharacterStat::Set(float value) {
    Current = ClampStat(value, 0.f, Max);
    RefreshDisplay();
}

void CharacterStat::DoFixedUpdate() {
    // A rate of 5 per second with a 0.02 s step gives 0.1. It is stored before the zero test, so
    // RegenModifier also reports a rate that fell to 0.
    regenStore = RegenPerSecond * engine::Time::FixedDeltaTime();
    if (regenStore == 0.f) return;
    if (!slowUpdateProc) slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, SlowUpdatePeriod);
    if (Current >= Max) {
        Current = Max;
    } else {
        Current += regenStore;
        // The refresh timer advances only on steps that add regeneration, so a full stat causes no
        // periodic redraws.
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void CharacterStat::SlowUpdate() { RefreshDisplay(); }

void CharacterStat::RefreshDisplay() {
    CharacterStatDisplay* display = StatDisplay.Get();
    if (!display) return;
    // The limit hides a regeneration overshoot: 100.05 of 100 is shown as 100.
    display->current = CharacterStatDisplay::LimitToMax(Current, display->max);
    display->UpdateDisplayValue();
}

}  // namespace game
