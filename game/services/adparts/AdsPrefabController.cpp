#include "game/services/adparts/AdsPrefabController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::AdsPrefabController, "AdsPrefabController");

namespace game {

void AdsPrefabController::OnCreate() {
    engine::World& world = Owner().GetWorld();
    if (created) {
        world.Destroy(&Owner());
        return;
    }
    world.KeepAcrossScenes(Owner());
    created = true;
    kept_ = true;
}

void AdsPrefabController::OnDestroy() {
    if (kept_) created = false;
}

}  // namespace game
