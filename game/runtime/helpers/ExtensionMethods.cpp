/*
 * Empties a transform of its children, first collecting references and then removing each child
 * still alive.
 */
#include "game/runtime/helpers/ExtensionMethods.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace game::ExtensionMethods {

void DestroyChildrens(engine::Transform& transform) {
    engine::World& world = transform.Owner().GetWorld();
    std::vector<engine::Ref<engine::SceneObject>> children;
    // Detaching or destroying changes the child list, so it is copied before the removals.
    for (engine::Transform* child : transform.Children()) children.emplace_back(&child->Owner());
    const bool playing = engine::Device().isPlaying;
    for (const engine::Ref<engine::SceneObject>& ref : children) {
        engine::SceneObject* child = ref.Live();
        if (!child) continue;
        if (playing) {
            // The destruction comes later, but detaching takes the child out of the parent's list
            // now.
            child->GetTransform().SetParent(nullptr);
            world.Destroy(child);
        } else {
            world.DestroyImmediate(child);
        }
    }
}

}  // namespace game::ExtensionMethods
