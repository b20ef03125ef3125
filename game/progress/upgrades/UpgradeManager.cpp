/*
 * Decides whether a stat may rise and carries out the purchase. Upgrade checks points, player
 * level and the stat's maximum in that order, then writes the new point count and level as one
 * group. Instance finds the manager that the rows talk to.
 */
#include "game/progress/upgrades/UpgradeManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/stats/StatsManager.h"
#include "game/progress/upgrades/UpgradeElement.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpgradeManager, "UpgradeManager");

// With the table {1, 3, 5}, player level 4 opens the next step at stat level 1 (needs 3) but not
// at 2 (needs 5). Player level 5 opens them all, and as that test comes before the range check,
// nothing is logged then.
bool LevelAllowsStatUpgrade(std::span<const int32_t> table, int32_t playerLevel, int32_t statLevel) {
    if (table.empty()) return true;
    if (playerLevel >= table.back()) return true;
    const int32_t last = int32_t(table.size()) - 1;
    if (statLevel < 0 || statLevel > last) {
        const int32_t index = statLevel < 0 ? 0 : last;
        engine::Log::Error("UpgradeManager: stat level " + std::to_string(statLevel) + " is outside LevelPerStatLevel (" +
                           std::to_string(table.size()) + " entries); entry " + std::to_string(index) + " is used");
        statLevel = index;
    }
    return playerLevel >= table[size_t(statLevel)];
}

UpgradeManager* UpgradeManager::Instance() {
    // The reference is checked on each call, so once the kept manager is gone the scene is
    // searched again.
    if (UpgradeManager* live = instance.Live()) return live;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    UpgradeManager* found = world->FindObjectOfType<UpgradeManager>();
    instance.Reset(found);
    return found;
}

void UpgradeManager::OnCreate() {
    if (!instance.Live()) instance.Reset(this);
}

bool UpgradeManager::EnoughLevelForStatUping(const UpgradeElement& element) const {
    // Returns before the player level or the stored stat level is read.
    if (LevelPerStatLevel.empty()) return true;
    return LevelAllowsStatUpgrade(LevelPerStatLevel, PlayerInfoManager::Level(), StatsManager::GetStat(element.stat));
}

void UpgradeManager::Upgrade(UpgradeElement& element) {
    const char* message = "Not enught upgrade points or not Enough Level For Stat Uping";
    if (PlayerInfoManager::UpgradePoints() > 0 && EnoughLevelForStatUping(element)) {
        const int32_t level = StatsManager::GetStat(element.stat);
        if (level < StatsManager::MaxStatLevel) {
            // The spent point and the bought stat level reach the store together.
            BaseProfile::StoreTogether([&] {
                // From 3 points and stat level 2, this leaves 2 points and level 3. SaveStat also
                // re-initialises the stats instance, before the group is flushed.
                PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() - 1);
                StatsManager::SaveStat(element.stat, level + 1);
                PlayerInfoManager::Checked().SaveLevelValues();
            });
            element.ShowLevel(level + 1);
            return;
        }
        message = "max lvl for this stat";
    }
    if (GameManager::ShowDebugs) engine::Log::Info(message);
}

void UpgradeManager::SwitchBackground(PanelsList panel) {
    for (UpgradePanel& entry : Panels) {
        // Every tab is set on each call, so the earlier selection need not be remembered.
        const bool selected = entry.type == panel;
        if (engine::SceneObject* on = entry.OnState.Get()) on->SetActive(selected);
        if (engine::SceneObject* off = entry.OffState.Get()) off->SetActive(!selected);
    }
}

}  // namespace game
