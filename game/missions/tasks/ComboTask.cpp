/*
 * Follows the combo manager's reports while the step runs and turns them into meter updates and a
 * best multiplier. TaskStart subscribes to one of two events, chosen by WeaponDependent, and
 * CheckForComplite handles each report. Finished, Cancel and the destructor all end in Stop, which
 * undoes the subscription once and returns early when repeated.
 */
#include "game/missions/tasks/ComboTask.h"

#include "engine/core/Enum.h"
#include "engine/platform/Log.h"

namespace game {

namespace {

std::string WeaponName(WeaponNameList weapon) {
    const char* name = engine::EnumName(weapon);
    return name ? name : std::to_string(int32_t(weapon));
}

}  // namespace

ComboTask::~ComboTask() { Stop(); }

void ComboTask::TaskStart() {
    StartDialog(DialogData);
    // Must come before the new subscription: a restarted step would otherwise listen twice, and
    // Stop also empties combos, which is filled just below.
    Stop();
    ComboManager* manager = ComboManager::Instance();
    if (!manager) {
        engine::Log::Warning("ComboTask: no combo manager in the scene; no combo can count");
        return;
    }
    combos.Reset(manager);
    ComboManager::ComboDelegate& event = WeaponDependent ? manager->WeaponComboEvent : manager->OverallComboEvent;
    subscription = event.Add([this](const ComboManager::ComboInfo& info) { CheckForComplite(info); });
    listening = true;
}

void ComboTask::CheckForComplite(const ComboManager::ComboInfo& comboInfo) {
    ComboManager* manager = combos.Get();
    if (WeaponDependent && RequiredWeapon != WeaponNameList::Any && comboInfo.WeaponNameInList != RequiredWeapon) {
        if (manager) manager->UpdateComboMeter(0, "", true);
        return;
    }
    if (manager) manager->UpdateComboMeter(comboInfo.ComboMultiplier, WeaponName(comboInfo.WeaponNameInList), false);
    // With 10 required, reports of 4, 3 and 12 store 4, drop 3, then store 12 and move on. Equal
    // reports are dropped too, so a repeated 12 does not call GoForward again.
    if (comboInfo.ComboMultiplier <= maxComboAchieved) return;
    maxComboAchieved = comboInfo.ComboMultiplier;
    // Reaching the count or passing it: a combo may jump past it (two kills in one blow).
    if (maxComboAchieved >= RequiredComboCount) GoForward();
}

void ComboTask::Stop() {
    if (!listening) return;
    listening = false;
    // WeaponDependent must not change while listening, since it picks the event the handle is
    // removed from.
    if (ComboManager* manager = combos.Get()) {
        (WeaponDependent ? manager->WeaponComboEvent : manager->OverallComboEvent).Remove(subscription);
        manager->UpdateComboMeter(0, "", true);
    }
    combos.Reset();
}

void ComboTask::Finished() {
    BaseTask::Finished();
    Stop();
}

void ComboTask::Cancel() {
    BaseTask::Cancel();
    Stop();
}

std::string ComboTask::TaskStatus() const {
    return TaskText + "\nMax combo achieved with " + WeaponName(RequiredWeapon) + ": X" + std::to_string(maxComboAchieved) +
           "/" + std::to_string(RequiredComboCount);
}

}  // namespace game
