#pragma once
// Spends upgrade points on stat levels. Each stat level needs a player level
// (LevelPerStatLevel); from the last listed player level on, every stat level is open.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/upgrades/PanelsList.h"
#include "game/progress/upgrades/UpgradePanel.h"

namespace game {

class UpgradeElement;

class UpgradeManager : public engine::Component {
public:
    // The tabs of the upgrade screen.
    std::vector<UpgradePanel> Panels;
    // The player level each stat level needs, by the stat's current level.
    std::vector<int32_t> LevelPerStatLevel;

    // The registered manager; else the first one in the scene, which is then kept.
    static UpgradeManager* Instance();

    // Registers this one unless a manager is registered.
    void OnCreate() override;

    // With an upgrade point and enough player level, raises the element's stat by one level
    // (up to 5), spends the point and stores the level. A refusal changes nothing; its reason
    // is logged while debug output is on.
    void Upgrade(UpgradeElement& element);
    void UpgradeStat(UpgradeElement& element) { Upgrade(element); }

    bool EnoughLevelForStatUping(const UpgradeElement& element) const;

    // Shows the selected tab's OnState and every other tab's OffState.
    void SwitchBackground(PanelsList panel);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Panels", &UpgradeManager::Panels);
        v.Field("LevelPerStatLevel", &UpgradeManager::LevelPerStatLevel);
    }

private:
    static inline engine::Ref<UpgradeManager> instance;
};

// Whether `playerLevel` opens the next level of a stat now at `statLevel`: always with an
// empty table or from its last entry on, else from table[statLevel]. A stat level outside the
// table reads its nearest end (logged).
bool LevelAllowsStatUpgrade(std::span<const int32_t> levelPerStatLevel, int32_t playerLevel, int32_t statLevel);

}  // namespace game
