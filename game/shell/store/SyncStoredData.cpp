/*
 * Checks at start whether the stored progress belongs to another version and, if so, converts it.
 * The old values are first read into the `current` fields, because the reset that follows wipes
 * their stored form; the converted values and the version mark are written after it. Whichever way
 * the check ends, the panel is hidden after a delay.
 */
#include "game/shell/store/SyncStoredData.h"

#include <cmath>
#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/combat/weapons/WeaponNameList.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/PlayerStoreProfile.h"

ENGINE_REGISTER_COMPONENT(game::SyncStoredData, "SyncStoredData");

namespace game {

// Old weapons are looked up by these names, so renaming a member of WeaponNameList would stop its
// old weapon from being counted.
void SyncStoredData::OnCreate() {
    WeaponsNames.clear();
    for (const auto& member : engine::MembersOf<WeaponNameList>()) WeaponsNames.emplace_back(member.name);
}

void SyncStoredData::OnStart() {
    if (work) Sync();
}

void SyncStoredData::Sync() {
    if (!UserHaventActualVersionKey()) {
        SetDebug(ActualKeyMessage);
    } else if (!PlayerInfoManager::Instance()) {
        // Without the player's values there is nothing to read or give back: the version is
        // not marked, so the next start tries again.
        engine::Log::Error("SyncStoredData: no player values to bring over; the stored data is left as it is");
    } else if (!HaveDataForSave()) {
        AddVersionKey();
        engine::Preferences().Flush();
    } else {
        UpdateData();
    }
    // The method is given as a string, so renaming DisablePanel means changing it here and in
    // DescribeFields too.
    Invoke("DisablePanel", PanelSeconds);
}

bool SyncStoredData::UserHaventActualVersionKey() const {
    const engine::PreferenceStore& store = engine::Preferences();
    return !store.HasKey(VersionPreference) || store.GetString(VersionPreference) != VersionKey;
}

bool SyncStoredData::HaveDataForSave() {
    currentMoney = PlayerInfoManager::Money();
    currentExp = PlayerInfoManager::Experience();
    currentSP = PlayerInfoManager::UpgradePoints();
    // Each old weapon found adds its value: 1000 money and two weapons make 7000. The sum
    // saturates instead of overflowing.
    for (const std::string& name : WeaponsNames)
        if (PlayerStoreProfile::GetOldWeapon(name)) currentMoney = PlayerInfoManager::AddSaturated(currentMoney, OldWeaponValue);
    // Upgrade points alone do not count. Such a player only gets the version mark, and since no
    // reset runs, the points stay where they are.
    return currentMoney != 0 || currentExp != 0;
}

int32_t SyncStoredData::Exchange(int32_t old, float rate) {
    // In single precision, as the rates are.
    const float value = std::trunc(float(old) * rate);
    if (std::isnan(value)) {
        engine::Log::Error("SyncStoredData: an exchange rate that is no number gives 0");
        return 0;
    }
    // The largest int32_t has no exact float form, so the test is against 2^31 itself, with >=.
    // The lower bound is exact and valid, hence the strict <. Casting a value outside this range
    // would be undefined.
    if (value >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.f) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

void SyncStoredData::UpdateData() {
    // A process killed half-way must not leave the old progress wiped and the new values or
    // the mark unwritten: all of it reaches the file in the one flush that ends this.
    BaseProfile::StoreTogether([this] {
        // The reset has to come first, or it would wipe the converted values and could take the
        // new version mark with them.
        BaseProfile::ClearBaseProfileWithoutSystemSettings();
        ConvertStats();
        AddVersionKey();
    });
    ShowMessage();
}

void SyncStoredData::ConvertStats() {
    newMoney = Exchange(currentMoney, MoneyExchangeRate);
    newExp = Exchange(currentExp, ExpExchangeRate);
    PlayerInfoManager::SetMoney(newMoney);
    PlayerInfoManager::SetExperience(newExp);
    PlayerInfoManager::SetUpgradePoints(currentSP);
    if (PlayerInfoManager* info = PlayerInfoManager::Instance()) info->SaveAllInfoValues();
}

void SyncStoredData::AddVersionKey() { engine::Preferences().SetString(VersionPreference, VersionKey); }

void SyncStoredData::ShowMessage() {
    SetDebug("old money " + std::to_string(currentMoney) + ", new money " + std::to_string(newMoney) + " \n old exp " +
             std::to_string(currentExp) + ", new exp " + std::to_string(newExp));
}

void SyncStoredData::SetDebug(std::string line) {
    if (engine::Text* text = debug.Get()) text->SetText(std::move(line));
}

void SyncStoredData::ClearAllPrefs() { BaseProfile::ClearBaseProfileWithoutSystemSettings(); }

void SyncStoredData::DisablePanel() {
    if (engine::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

}  // namespace game
