#pragma once
// Turns combos into buffs: listens to the overall combo, or, when weapon-dependent, to the
// weapon combo of its linked weapon only, and when a combo reaches a trigger's count starts
// that trigger's effects (all triggers at or below the count, in order). A finisher first
// stops every effect of the controller and holds its combos for the finisher's duration;
// after that the weapon combo starts again. The hero's death and getting into or out of a
// vehicle stop every effect.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/combos/ComboManager.h"

namespace game {

class Player;

class SpecialWeaponComboController : public engine::Component {
public:
    struct ComboEffectTrigger {
        int32_t ComboTriggerMultiplier = 0;
        std::vector<engine::Ref<ComboManager::BaseComboEffect>> ComboEffects;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("ComboTriggerMultiplier", &ComboEffectTrigger::ComboTriggerMultiplier);
            v.Field("ComboEffects", &ComboEffectTrigger::ComboEffects);
        }
    };

    bool DebugLog = false;
    // Listen to the weapon combo of LinkedWeapon instead of the overall combo.
    bool WeaponDependent = false;
    // This object's weapon when unset.
    engine::Ref<game::Weapon> LinkedWeapon;
    std::vector<ComboEffectTrigger> comboEffectTriggers;
    bool comboAllowed = true;
    // Game time at which held combos come back; 0 = none.
    float stopCDTime = 0.f;

    void OnStart() override;
    // AutoAllowCombo.
    void OnFrame() override;

    void OnCombo(const ComboManager::ComboInfo& comboInfo);
    void AutoAllowCombo();
    void StopAllEffects();
    void OnPlayerDie(float deathTime);
    void OnPlayerEnterVehicle(bool isIn);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &SpecialWeaponComboController::DebugLog);
        v.Field("WeaponDependent", &SpecialWeaponComboController::WeaponDependent);
        v.Field("LinkedWeapon", &SpecialWeaponComboController::LinkedWeapon);
        v.Field("comboEffectTriggers", &SpecialWeaponComboController::comboEffectTriggers);
        v.Field("comboAllowed", &SpecialWeaponComboController::comboAllowed);
    }
};

}  // namespace game
