/*
 * Registers the first copy as the shared one and serves bone names from it, falling back to the
 * built-in defaults.
 */
#include "game/player/body/GameStat.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::GameStat, "GameStat");

namespace game {

const GameStat::RagdollName& GameStat::Names() {
    static const RagdollName standard;
    const GameStat* live = Instance();
    return live ? live->ragdollName : standard;
}

void GameStat::OnCreate() {
    if (GameStat* live = instance.Live(); live && live != this) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    instance.Reset(this);
    // Climbs to the topmost ancestor, so the whole hierarchy is kept and not just this object.
    engine::SceneObject* root = &Owner();
    while (engine::Transform* parent = root->GetTransform().Parent()) root = &parent->Owner();
    Owner().GetWorld().KeepAcrossScenes(*root);
}

}  // namespace game
