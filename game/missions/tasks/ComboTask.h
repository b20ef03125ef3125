#pragma once
// A step that asks for a kill combo: it keeps the best combo multiplier the hero reaches
// (overall, or with RequiredWeapon when the step is weapon-bound) and moves the mission on once
// that best reaches RequiredComboCount. While it runs the combo meter shows the combos that
// count; a combo with another weapon switches the meter off and counts nothing.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/combat/combos/ComboManager.h"
#include "game/combat/weapons/WeaponNameList.h"
#include "game/missions/BaseTask.h"

namespace game {

class ComboTask : public BaseTask {
public:
    bool WeaponDependent = true;
    WeaponNameList RequiredWeapon = WeaponNameList::Any;
    int32_t RequiredComboCount = 10;
    int32_t maxComboAchieved = 0;

    ~ComboTask() override;
    void TaskStart() override;
    void Finished() override;
    void Cancel() override;
    std::string TaskStatus() const override;
    const char* KindName() const override { return "ComboTask"; }
    void CheckForComplite(const ComboManager::ComboInfo& comboInfo);

private:
    void Stop();
    engine::Ref<ComboManager> combos;
    engine::EventHandle subscription{};
    bool listening = false;
};

}  // namespace game
