/*
 * Turns each enable into a call of UpdateObjects, which keeps entries that still resolve and adds
 * only unlisted objects.
 */
#include "game/runtime/sectors/StashHelper.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/runtime/sectors/StashManager.h"

ENGINE_REGISTER_COMPONENT(game::StashHelper, "StashHelper");

namespace game {

void StashHelper::OnEnable() {
    if (StashManager* manager = GetComponent<StashManager>()) manager->UpdateObjects();
}

}  // namespace game
