/*
 * Stores the value and maximum a read-out shows, limits the value, and leaves the drawing to the
 * derived class's UpdateDisplayValue.
 */
#include "game/progress/stats/CharacterStatDisplay.h"

namespace game {

void CharacterStatDisplay::OnCreate() {
    if (DoSlowUpdate) InvokeRepeating("SlowUpdate", SlowUpdateRate, SlowUpdateRate, [this] { SlowUpdate(); });
}

float CharacterStatDisplay::LimitToMax(float value, float limit) {
    if (limit <= 0.f) return value;
    if (value < 0.f) return 0.f;
    if (value > limit) return limit;
    return value;
}

void CharacterStatDisplay::Setup(float max_, float current_) {
    if (max_ > 0.f) max = max_;
    // The maximum is settled first, since the value is limited against it.
    current = LimitToMax(current_, max);
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = LimitToMax(value, max);
    UpdateDisplayValue();
}

// Neither limits `current` again nor redraws; the new maximum shows at the next refresh.
void CharacterStatDisplay::SetMax(float value) {
    if (value > 0.f) max = value;
}

void CharacterStatDisplay::SlowUpdate() { UpdateDisplayValue(); }

}  // namespace game
