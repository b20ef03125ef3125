/*
 * Builds the level buttons from the records in LevelsProfile and turns a click into a delayed load
 * of the game scene. Each button gets a callback that leads back to SelectLevel here. The chosen
 * number goes to MApplication, which outlives the scene change.
 */
#include "game/shell/levels/LevelSelectManager.h"

#include <string>

#include "engine/content/SceneLibrary.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/runtime/Constants.h"
#include "game/shell/GameManager.h"
#include "game/shell/levels/LevelsProfile.h"
#include "game/shell/levels/MApplication.h"

ENGINE_REGISTER_COMPONENT(game::LevelSelectManager, "LevelSelectManager");

namespace game {

namespace {

constexpr const char* LoadInvoke = "LoadGameScene";

}  // namespace

void LevelSelectManager::OnCreate() {
    LevelInfo first = LevelsProfile::GetLevelInfo(1);
    // Only the availability flag changes before the record is written back, so stars already
    // stored for level 1 are kept.
    if (!first.isAvailable) {
        first.isAvailable = true;
        LevelsProfile::SetLevelInfo(1, first);
    }
    if (!LevelButtonPrefab) return;
    // The callbacks hold this reference instead of a bare pointer, so a click after the list is
    // gone does nothing. The loop checks it as well, before touching members again.
    const engine::Ref<LevelSelectManager> self(this);
    for (int32_t level = 1; level <= LevelsCount && self.Live(); ++level) {
        const LevelButtonController* prefab = LevelButtonPrefab.Get();
        if (!prefab) return;
        engine::SceneObject& copy = Owner().GetWorld().Instantiate(prefab->Owner(), &GetTransform());
        copy.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
        if (auto* button = copy.GetComponent<LevelButtonController>())
            button->Init(
                [self](int32_t chosen) {
                    if (LevelSelectManager* list = self.Live()) list->SelectLevel(chosen);
                },
                LevelsProfile::GetLevelInfo(level), level);
        copy.SetActive(true);
    }
}

void LevelSelectManager::SelectLevel(int32_t level) {
    if (GameManager::ShowDebugs) engine::Log::Info("Selected level = " + std::to_string(level));
    MApplication::SetCurrentLevel(level);
    if (game::MenuPanelManager* panels = MenuPanelManager.Get()) panels->OpenPanel(LoadingPanel.Get());
    engine::Animator* panel = LoadingPanel.Get();
    // Chosen after OpenPanel, which may be what activates the panel. If the panel is unset or
    // still inactive, the list itself carries the wait.
    engine::Component* host = panel && panel->Owner().ActiveInHierarchy() ? static_cast<engine::Component*>(panel) : this;
    if (host->IsInvoking(LoadInvoke)) return;
    engine::World& world = Owner().GetWorld();
    host->Invoke(LoadInvoke, LoadDelay,
                 [&world] { engine::SceneLibrary::Of(world).Load(engine::EnumName(Constants::Scenes::Game)); });
}

}  // namespace game
