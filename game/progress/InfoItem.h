#pragma once
// One of the player's persistent numbers: an integer between its bounds, with an optional VIP
// bonus on changes and a save step (the value is written once it has risen by at least the
// step since it was last written). PlayerInfoManager holds one per PlayerInfoType and reaches
// it as PlayerInfoManager::InfoItem.

#include <cstdint>

namespace game {

class InfoItem {
public:
    int32_t minValue = 0;
    int32_t maxValue = 1000000;
    // VIP bonus in percent per VIP level.
    float vipMultipler = 1.f;
    int32_t changeToSave = 1;
    int32_t currentValue = 0;
    // The value as last written by a step save.
    int32_t lastSavedValue = 0;
    // The last change after the VIP bonus and before the bounds.
    int32_t lastValueChange = 0;

    InfoItem() = default;
    // The last saved value starts at the start value.
    InfoItem(int32_t startValue, int32_t min, int32_t max, float vipMult, int32_t saveStep);
    // Copies bounds, multiplier, step and value; the copy counts as saved at that value and
    // has no last change.
    InfoItem(const InfoItem& other);
    InfoItem& operator=(const InfoItem& other);

    int32_t Value() const { return currentValue; }
    // Moves to `value` by the difference, without bonus.
    void SetValue(int32_t value);

    // Adds `amount` (with the bonus at the manager's current VIP level when asked), then keeps
    // the value within its bounds. Worked out in 64 bits, so no change overflows.
    void ChangeCurrentValue(int32_t amount, bool useVipMultipler);
    // The same at a given VIP level.
    void ChangeCurrentValue(int64_t amount, bool useVipMultipler, int32_t vipLevel);

    // The value stands at least one save step above the last saved value.
    bool AvaibleToSave() const;
    void OnValueSave() { lastSavedValue = currentValue; }

    float GetVipMult() const { return vipMultipler; }
    int32_t GetMaxValue() const { return maxValue; }
    int32_t GetLastValueChange() const { return lastValueChange; }
};

// `amount` with the VIP bonus: trunc(amount + vipMultipler × vipLevel × amount / 100),
// evaluated in single precision in that order and truncated toward zero.
int64_t WithVipBonus(int64_t amount, float vipMultipler, int32_t vipLevel);

// `value` brought within low..high: above `high` gives `high`, then below `low` gives `low`
// (so `low` wins when the bounds cross).
int32_t ClampInfoValue(int64_t value, int32_t low, int32_t high);

}  // namespace game
