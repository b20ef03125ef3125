/*
 * Keeps an integer within its bounds and tracks how far it has risen since it was last written.
 * SetValue and the shorter ChangeCurrentValue both end in the 64-bit overload, which applies the
 * bonus, records the change and clamps the sum. Storing is left to the holder, which asks
 * AvaibleToSave, writes the value and then calls OnValueSave.
 */
#include "game/progress/InfoItem.h"

#include <cmath>
#include <limits>

#include "game/progress/PlayerInfoManager.h"

namespace game {

namespace {
int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}
}  // namespace

// The start value is taken as it is; the bounds first apply at the next change.
InfoItem::InfoItem(int32_t startValue, int32_t min, int32_t max, float vipMult, int32_t saveStep)
    : minValue(min),
      maxValue(max),
      vipMultipler(vipMult),
      changeToSave(saveStep),
      currentValue(startValue),
      lastSavedValue(startValue) {}

InfoItem::InfoItem(const InfoItem& other)
    : minValue(other.minValue),
      maxValue(other.maxValue),
      vipMultipler(other.vipMultipler),
      changeToSave(other.changeToSave),
      currentValue(other.currentValue),
      lastSavedValue(other.currentValue) {}

InfoItem& InfoItem::operator=(const InfoItem& other) {
    minValue = other.minValue;
    maxValue = other.maxValue;
    vipMultipler = other.vipMultipler;
    changeToSave = other.changeToSave;
    currentValue = other.currentValue;
    lastSavedValue = other.currentValue;
    // The target may already hold a change of its own, which would otherwise be read as belonging
    // to the copied value.
    lastValueChange = 0;
    return *this;
}

// With 250, a multiplier of 10 and VIP level 2 the result is 250 + 50 = 300; a negative amount
// grows the same way, to -300. Amounts beyond 2^24 can lose their last units in the float even at
// VIP level 0.
int64_t WithVipBonus(int64_t amount, float vipMultipler, int32_t vipLevel) {
    const float a = float(amount);
    const float bonused = a + vipMultipler * float(vipLevel) * a / 100.f;
    if (std::isnan(bonused)) return 0;
    // A float this large has no fraction left; the limits keep the conversion defined.
    constexpr float kLimit = 9.2e18f;
    if (bonused >= kLimit) return std::numeric_limits<int64_t>::max();
    if (bonused <= -kLimit) return std::numeric_limits<int64_t>::min();
    return int64_t(std::trunc(bonused));
}

int32_t ClampInfoValue(int64_t value, int32_t low, int32_t high) {
    if (value > high) value = high;
    if (value < low) value = low;
    return int32_t(value);
}

// The difference of two 32-bit values can need 33 bits, hence the cast. Going from 500 to 200
// records a last change of -300.
void InfoItem::SetValue(int32_t value) { ChangeCurrentValue(int64_t(value) - currentValue, false, 0); }

void InfoItem::ChangeCurrentValue(int32_t amount, bool useVipMultipler) {
    ChangeCurrentValue(amount, useVipMultipler, useVipMultipler ? PlayerInfoManager::VipLevel() : 0);
}

void InfoItem::ChangeCurrentValue(int64_t amount, bool useVipMultipler, int32_t vipLevel) {
    if (useVipMultipler) amount = WithVipBonus(amount, vipMultipler, vipLevel);
    // Recorded before the bounds: adding 50 to 90 with a maximum of 100 records 50, though the
    // value rises by 10.
    lastValueChange = SaturateToInt32(amount);
    // Both terms fit in 63 bits unless the bonus saturated; keep the sum from wrapping.
    const int64_t sum = amount > 0 && currentValue > std::numeric_limits<int64_t>::max() - amount
                            ? std::numeric_limits<int64_t>::max()
                        : amount < 0 && currentValue < std::numeric_limits<int64_t>::min() - amount
                            ? std::numeric_limits<int64_t>::min()
                            : currentValue + amount;
    currentValue = ClampInfoValue(sum, minValue, maxValue);
}

// Only a rise counts. With a step of 1000 and 3000 last saved, 3999 is not due and 4000 is; a
// fallen value gives a negative difference.
bool InfoItem::AvaibleToSave() const { return int64_t(currentValue) - lastSavedValue >= changeToSave; }

}  // namespace game
