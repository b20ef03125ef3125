/*
 * Shows an effect when the level manager reports a level-up, after hiding it at creation and
 * making sure it can switch itself off.
 */
#include "game/progress/OnLevelUpEffectEnabler.h"

#include "engine/core/ComponentType.h"
#include "game/player/entry/HeroInVehicle.h"
#include "game/progress/LevelManager.h"
#include "game/runtime/helpers/AutoDisable.h"

ENGINE_REGISTER_COMPONENT(game::OnLevelUpEffectEnabler, "OnLevelUpEffectEnabler");

namespace game {

void OnLevelUpEffectEnabler::OnCreate() {
    if (engine::SceneObject* effect = Effect.Live()) {
        effect->SetActive(false);
        if (!effect->GetComponent<AutoDisable>()) effect->AddComponent<AutoDisable>();
    }
}

void OnLevelUpEffectEnabler::OnStart() {
    // Without a level manager at this point, no level-up is followed.
    if (LevelManager* levels = LevelManager::Instance())
        levels->OnLevelUpAction.Add(this, [this] { Activate(); });
}

void OnLevelUpEffectEnabler::Activate() {
    // Checked at the moment of the level-up; an effect skipped here is not shown later.
    if (PlayerInVehicle()) return;
    if (engine::SceneObject* effect = Effect.Live()) effect->SetActive(true);
}

}  // namespace game
