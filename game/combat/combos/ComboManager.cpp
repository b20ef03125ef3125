/*
 * Counts the player's kills into two combos, one over all weapons and one for consecutive kills
 * with the same weapon. Kill events enter through ComboCount, which updates both counts and passes
 * copies to the listeners of OverallComboEvent and WeaponComboEvent. previousKillTime and
 * previousWeapon carry the state between kills; the frame update compares the first with
 * maxTimeBetweenKills to end a combo, and the player's death ends it too. The meter is optional,
 * and its three parts are used only when all are set.
 */
#include "game/combat/combos/ComboManager.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/entry/HeroInVehicle.h"
#include "game/player/Player.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/shell/QualityManager.h"
#include "game/vehicles/damage/VehicleStatus.h"

ENGINE_REGISTER_COMPONENT(game::ComboManager, "ComboManager");

namespace game {

namespace {

std::string NameOf(WeaponNameList weapon) { return std::string(engine::EnumName(weapon)); }

// The pedestrian count the window is divided by: at least 1.
int32_t PedestrianCountForWindow() {
    const int32_t count = QualityManager::CountPedestrians();
    if (count >= 1) return count;
    engine::Log::Warning("ComboManager: pedestrian count " + std::to_string(count) + " read as 1 for the kill window.");
    return 1;
}

}  // namespace

float ComboManager::Now() { return float(engine::Time::GameTime()); }

ComboManager* ComboManager::Instance() { return FindSceneInstance(instance); }

void ComboManager::OnCreate() {
    // The first live manager keeps the slot; a later one does not replace it.
    if (!instance.Live()) instance.Reset(this);
}

void ComboManager::OnStart() {
    if (DebugLog) engine::Log::Info("Combo manager started");
    EntityManager::Instance().PlayerKillEvent.Add(this, &ComboManager::ComboCount);
    if (PlayerDieManager* deaths = PlayerDieManager::Instance()) deaths->PlayerDiedEvent.Add(this, &ComboManager::OnPlayerDie);
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        player.Reset(interactions->Player());
        if (game::Player* hero = player.Get()) weaponController.Reset(hero->GetComponent<WeaponController>());
    }
    // The division is between integers, so the fraction is dropped: 40 pedestrians give 2, and
    // more than 90 give 0. The count is at least 1, which rules out dividing by zero.
    if (AutoСalculateMaxTime) MaxTimeBetweenKills = AutoCalculateMult * float(90 / PedestrianCountForWindow());
    maxTimeBetweenKills = MaxTimeBetweenKills;
    if (MeterIsSet()) ShowMeter(false);
    else engine::Log::Info("Some components of ComboManager was NOT be seted. It's may cause some problems.");
}

void ComboManager::OnFrame() {
    const float now = Now();
    if (now - previousKillTime > maxTimeBetweenKills) ResetAllCombos();
    const float timeLeft = TimeLeft();
    // A previousKillTime of 0 means no kill is being timed, so the meter is hidden once per combo
    // by this branch.
    if (timeLeft <= 0.001f && previousKillTime != 0.f) {
        UpdateComboMeter(0, "", true);
        previousKillTime = 0.f;
    }
    // The slider shows the share of the window still left: 1 second of 4 gives 0.25. The test for
    // a positive window avoids a division by zero.
    if (engine::Slider* slider = ComboMeterSlider.Get(); slider && slider->Owner().ActiveInHierarchy())
        slider->SetValue(maxTimeBetweenKills > 0.f ? timeLeft / maxTimeBetweenKills : 0.f);
}

void ComboManager::ComboCount(HitEntity* victim) {
    // Destroyed vehicles neither count nor extend the window.
    if (!victim || dynamic_cast<VehicleStatus*>(victim)) return;
    const float now = Now();
    WeaponNameList weapon = WeaponNameList::None;
    // After a reset previousWeapon is None, so the first kill counts however long ago the last one
    // was.
    const bool lapsed = now - previousKillTime > maxTimeBetweenKills && previousWeapon != WeaponNameList::None;
    if (!lapsed) {
        // An ability named by the victim takes precedence over the weapon in hand; with neither,
        // the kill is booked under None.
        if (victim->KilledByAbillity != WeaponNameList::None) weapon = victim->KilledByAbillity;
        else if (const WeaponController* controller = weaponController.Get())
            if (const Weapon* current = controller->CurrentWeapon()) weapon = current->WeaponNameInList;
        overallComboInfo.LastVictim.Reset(victim);
        overallComboInfo.WeaponNameInList = weapon;
        overallComboInfo.ComboMultiplier += 1;
        // Kills with weapons A, A, B give 1, 2, 1 here, while the overall count goes 1, 2, 3.
        weaponComboInfo.ComboMultiplier = weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
        weaponComboInfo.LastVictim.Reset(victim);
        weaponComboInfo.WeaponNameInList = weapon;
    }
    previousKillTime = now;
    previousWeapon = weapon;
    // Listeners may destroy anything, this manager and the victim included: copies go out.
    const ComboInfo overall = overallComboInfo;
    const ComboInfo byWeapon = weaponComboInfo;
    const engine::Ref<HitEntity> victimRef(victim);
    const engine::Ref<ComboManager> self(this);
    OverallComboEvent(overall);
    if (!self) return;
    // In a vehicle the weapon combo is still counted above, but its listeners are not told.
    if (!PlayerInVehicle()) WeaponComboEvent(byWeapon);
    if (!self) return;
    if (DebugLog) {
        // The name is read through the reference because a listener may have destroyed the victim.
        const std::string victimName = victimRef ? victimRef->Owner().Name() : std::string();
        engine::Log::Info(victimName + " killed. X" + std::to_string(overall.ComboMultiplier) + " overallCOMBO by " +
                          NameOf(weapon));
        engine::Log::Info(victimName + " killed. X" + std::to_string(byWeapon.ComboMultiplier) + " weaponCOMBO by " +
                          NameOf(weapon));
    }
}

float ComboManager::TimeLeft() const { return std::max(previousKillTime + maxTimeBetweenKills - Now(), 0.f); }

// Before the first kill, and after the meter has timed out, previousKillTime is 0 and this returns
// the whole game time.
float ComboManager::KillingDellay() const { return Now() - previousKillTime; }

void ComboManager::ResetAllCombos() {
    UpdateComboMeter(0, "", true);
    ResetWeaponCombo();
    ResetOverallCombo();
}

void ComboManager::ResetWeaponCombo() {
    previousWeapon = WeaponNameList::None;
    weaponComboInfo.WeaponNameInList = WeaponNameList::None;
    weaponComboInfo.ComboMultiplier = 0;
}

void ComboManager::ResetOverallCombo() {
    // previousWeapon is shared by both combos, so resetting this one alone also makes the next
    // kill with a named weapon start its weapon count at 1.
    previousWeapon = WeaponNameList::None;
    overallComboInfo.WeaponNameInList = WeaponNameList::None;
    overallComboInfo.ComboMultiplier = 0;
}

void ComboManager::OnPlayerDie(float deathTime) {
    (void)deathTime;
    ResetAllCombos();
}

bool ComboManager::MeterIsSet() const { return ComboPanel && ComboMeterText && ComboMeterSlider; }

void ComboManager::ShowMeter(bool on) {
    // Callers must check MeterIsSet first, as the three references are used here without a test.
    ComboPanel->Owner().SetActive(on);
    ComboMeterText->Owner().SetActive(on);
    ComboMeterSlider->Owner().SetActive(on);
}

void ComboManager::UpdateComboMeter(int32_t count, const std::string& weaponName, bool turnOff) {
    if (!MeterIsSet()) return;
    if (DebugLog) engine::Log::Info("Обновляю стату на экране.");
    // Hiding comes before the cooldown test, so a combo that ends right after an update still
    // clears the meter at once.
    if (turnOff) {
        ShowMeter(false);
        ComboMeterText->SetText("");
        return;
    }
    const float now = Now();
    // A time of 0 means the meter has not been updated yet, which lets the first update through.
    // Later ones inside the cooldown are dropped, not queued.
    if (previousComboMeterUpdateTime != 0.f && now - previousComboMeterUpdateTime < ComboMeterUpdateCooldown) return;
    ShowMeter(true);
    ComboMeterText->SetText("X" + std::to_string(count) + " COMBO with " + weaponName);
    previousComboMeterUpdateTime = now;
}

}  // namespace game
