/*
 * Places template copies in the world and takes them back, using a record of what was placed. A
 * new placement clears that record first, so only the latest batch can be deleted and earlier
 * copies stay.
 */
#include "game/shell/debug/PrefabsSetuper.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/runtime/respawn/ObjectRespawner.h"

ENGINE_REGISTER_COMPONENT(game::PrefabsSetuper, "PrefabsSetuper");

namespace game {

void PrefabsSetuper::SetMeUp() {
    created.clear();
    engine::World& world = Owner().GetWorld();
    // A copy of the list keeps the loop valid should anything started by Instantiate change
    // Holders.
    const std::vector<engine::Ref<engine::Transform>> holders = Holders;
    for (const engine::Ref<engine::Transform>& ref : holders) {
        engine::Transform* holder = ref.Live();
        if (!holder) continue;
        const ObjectRespawner* respawner = holder->GetComponent<ObjectRespawner>();
        // Prefab does not step in for a respawner whose own template is missing; that holder is
        // skipped.
        engine::SceneObject* source = respawner ? respawner->ObjectPrefab.object.Live() : Prefab.object.Live();
        if (!source) continue;
        created.emplace_back(&world.Instantiate(*source, holder->Position(), holder->Rotation()));
    }
}

void PrefabsSetuper::DeleteLastCreated() {
    engine::World& world = Owner().GetWorld();
    // The record is emptied before anything is destroyed, so code run by the destruction sees no
    // half-deleted batch.
    const std::vector<engine::Ref<engine::SceneObject>> copies = std::move(created);
    created.clear();
    for (const engine::Ref<engine::SceneObject>& ref : copies)
        if (engine::SceneObject* copy = ref.Live()) world.DestroyImmediate(copy);
}

}  // namespace game
