#pragma once
// A buff started by a combo controller when a combo reaches its trigger count. With
// MultAsStackCount it takes the combo count as its stacks (up to MaxStacks); a finisher stops
// the controller's other effects and holds combos for its own duration.

#include "game/combat/combos/BaseBuff.h"
#include "game/combat/combos/ComboManager.h"

namespace game {

class ComboManager::BaseComboEffect : public BaseBuff {
public:
    bool MultAsStackCount = false;
    bool IsFinisher = false;

    using BaseBuff::StartEffect;
    using BaseBuff::StopEffect;
    virtual void StartEffect(const ComboInfo& comboInfo);
    virtual void StopEffect(const ComboInfo& comboInfo);

    template <class V>
    static void DescribeFields(V& v) {
        BaseBuff::DescribeFields(v);
        v.Field("MultAsStackCount", &BaseComboEffect::MultAsStackCount);
        v.Field("IsFinisher", &BaseComboEffect::IsFinisher);
    }
};

using BaseComboEffect = ComboManager::BaseComboEffect;

}  // namespace game
