/*
 * Listens to one of the combo manager's two events and answers each combo by updating the meter
 * and starting the effects whose trigger count is reached. A finisher closes the controller
 * through comboAllowed and sets stopCDTime; the frame step watches that time, reopens the
 * controller and clears the weapon combo. Death and vehicle events stop the effects but leave a
 * running hold as it is.
 */
#include "game/combat/combos/SpecialWeaponComboController.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/combos/BaseComboEffect.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"

ENGINE_REGISTER_COMPONENT(game::SpecialWeaponComboController, "SpecialWeaponComboController");

namespace game {

namespace {

float Now() { return float(engine::Time::GameTime()); }

std::string WeaponName(WeaponNameList weapon) { return std::string(engine::EnumName(weapon)); }

}  // namespace

void SpecialWeaponComboController::OnStart() {
    if (ComboManager* manager = ComboManager::Instance()) {
        // The event is chosen once, here; changing WeaponDependent later does not move the
        // subscription.
        auto& event = WeaponDependent ? manager->WeaponComboEvent : manager->OverallComboEvent;
        event.Add(this, &SpecialWeaponComboController::OnCombo);
    }
    if (WeaponDependent) {
        if (!LinkedWeapon) LinkedWeapon.Reset(Owner().GetComponent<Weapon>());
        if (!LinkedWeapon) {
            // stopCDTime is still 0 here, and AutoAllowCombo ignores 0, so the frame step does not
            // lift this block.
            comboAllowed = false;
            if (DebugLog) engine::Log::Error("Не выставленно комбо-оружие! Комбо заблокированно!");
        }
    }
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->PlayerDiedEvent.Add(this, &SpecialWeaponComboController::OnPlayerDie);
    // Every controller listens beside the others; the listener leaves with this component.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        if (game::Player* hero = interactions->Player())
            hero->PlayerGetInOutVehicleEvent.Add(this, &SpecialWeaponComboController::OnPlayerEnterVehicle);
}

void SpecialWeaponComboController::OnFrame() { AutoAllowCombo(); }

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo& comboInfo) {
    ComboManager* manager = ComboManager::Instance();
    const Weapon* linked = LinkedWeapon.Get();
    // A weapon-dependent controller gets past this test only with a live linked weapon, which the
    // name lookup below relies on. A refused combo switches the meter off.
    if (!comboAllowed || (WeaponDependent && (!linked || comboInfo.WeaponNameInList != linked->WeaponNameInList))) {
        if (manager) manager->UpdateComboMeter(0, "", true);
        return;
    }
    if (DebugLog)
        engine::Log::Info("X" + std::to_string(comboInfo.ComboMultiplier) + " COMBO with " +
                          WeaponName(comboInfo.WeaponNameInList) + "!");
    if (manager) {
        std::string name = WeaponName(comboInfo.WeaponNameInList);
        // The weapon's own name goes on the meter; the list name stands in when it is empty.
        if (WeaponDependent) name = linked->Name.empty() ? WeaponName(linked->WeaponNameInList) : linked->Name;
        manager->UpdateComboMeter(comboInfo.ComboMultiplier, name, false);
    }
    // Effects may switch off or destroy anything, this controller included: the triggers are
    // walked by index, this controller and each effect checked after every start.
    const engine::Ref<SpecialWeaponComboController> self(this);
    for (size_t t = 0; self && t < comboEffectTriggers.size(); ++t) {
        // With triggers at 3, 5 and 10, a combo of 5 starts the first two. The next kill, at 6,
        // calls StartEffect on both again.
        if (comboEffectTriggers[t].ComboTriggerMultiplier > comboInfo.ComboMultiplier) continue;
        for (size_t e = 0; self && t < comboEffectTriggers.size() && e < comboEffectTriggers[t].ComboEffects.size(); ++e) {
            const engine::Ref<ComboManager::BaseComboEffect> ref = comboEffectTriggers[t].ComboEffects[e];
            ComboManager::BaseComboEffect* effect = ref.Get();
            if (!effect) continue;
            if (effect->IsFinisher) {
                // Everything is stopped before the finisher starts, since the finisher is in the
                // same lists and would otherwise be stopped too. Started at 20 s with a duration
                // of 5, it holds combos until 25 s. comboAllowed is read on entry only, so effects
                // after the finisher in this walk still start.
                StopAllEffects();
                if (!self) return;
                stopCDTime = Now() + effect->EffectDuration;
                comboAllowed = false;
            }
            if (ComboManager::BaseComboEffect* live = ref.Get()) live->StartEffect(comboInfo);
        }
    }
}

void SpecialWeaponComboController::AutoAllowCombo() {
    if (stopCDTime == 0.f || Now() < stopCDTime) return;
    // Clearing the time makes the release happen once per hold instead of on every later frame.
    stopCDTime = 0.f;
    comboAllowed = true;
    if (ComboManager* manager = ComboManager::Instance()) {
        manager->ResetWeaponCombo();
        manager->UpdateComboMeter(0, "", true);
    }
}

// Calls StopEffect on every live effect in the lists, started or not. An effect's stop may destroy
// this controller, so callers that go on using members must check for that.
void SpecialWeaponComboController::StopAllEffects() {
    const engine::Ref<SpecialWeaponComboController> self(this);
    for (size_t t = 0; self && t < comboEffectTriggers.size(); ++t)
        for (size_t e = 0; self && t < comboEffectTriggers.size() && e < comboEffectTriggers[t].ComboEffects.size(); ++e)
            if (ComboManager::BaseComboEffect* effect = comboEffectTriggers[t].ComboEffects[e].Get()) effect->StopEffect();
}

void SpecialWeaponComboController::OnPlayerDie(float deathTime) {
    (void)deathTime;
    StopAllEffects();
}

void SpecialWeaponComboController::OnPlayerEnterVehicle(bool isIn) {
    (void)isIn;
    StopAllEffects();
}

}  // namespace game
