#include "game/combat/combos/BaseComboEffect.h"

#include <algorithm>

namespace game {

void ComboManager::BaseComboEffect::StartEffect(const ComboInfo& comboInfo) {
    // The start adds the last stack itself, so the change for all of them is applied once.
    if (MultAsStackCount) currStacks = std::max(std::min(comboInfo.ComboMultiplier, MaxStacks) - 1, 0);
    StartEffect();
}

void ComboManager::BaseComboEffect::StopEffect(const ComboInfo& comboInfo) {
    (void)comboInfo;
    StopEffect();
}

}  // namespace game
