#pragma once
// The level list of the menu: on creation it opens level 1 if it is not yet, then puts one
// button per level under itself, each showing that level's stored record. Choosing an open
// level makes it the current one, shows the loading panel and half a second later loads the
// game scene. The wait runs on the loading panel (the list itself is hidden when the loading
// panel shows), so the load is called off only if the loading panel goes.

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "game/shell/MenuPanelManager.h"
#include "game/shell/levels/LevelButtonController.h"

namespace game {

class LevelSelectManager : public engine::Component {
public:
    static constexpr float LoadDelay = 0.5f;

    engine::Ref<game::MenuPanelManager> MenuPanelManager;
    engine::Ref<engine::Animator> LoadingPanel;
    // The button copied once per level.
    engine::Ref<LevelButtonController> LevelButtonPrefab;
    int32_t LevelsCount = 0;

    void OnCreate() override;
    // Level `level` becomes the current one and the game scene loads behind the loading panel.
    // A second choice while the load waits changes the level but loads nothing more.
    void SelectLevel(int32_t level);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("MenuPanelManager", &LevelSelectManager::MenuPanelManager);
        v.Field("LoadingPanel", &LevelSelectManager::LoadingPanel);
        v.Field("LevelButtonPrefab", &LevelSelectManager::LevelButtonPrefab);
        v.Field("LevelsCount", &LevelSelectManager::LevelsCount);
    }

};

}  // namespace game
