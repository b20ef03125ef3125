/*
 * Tweak checks that both transforms are live and that something is chosen, then hands over to
 * Copy, which walks the two hierarchies in step. The source is only read.
 */
#include "game/shell/debug/TransformTweaker.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(game::TransformTweaker, "TransformTweaker");

namespace game {

void TransformTweaker::Tweak() {
    engine::Transform* from = TargetTransform.Live();
    engine::Transform* to = ChangeableTransform.Live();
    if (!from || !to) {
        engine::Log::Error("Not set target transform or changable transform");
        return;
    }
    if (!copyPosition && !copyRotation && !copyScale) {
        engine::Log::Error("At least one option should be selected in 'what to copy'");
        return;
    }
    Copy(*from, *to, 0);
}

// The parent is written before its children, because moving it carries them along; world values
// given to the children afterwards therefore hold. Children of `from` without a namesake under
// `to` are skipped.
void TransformTweaker::Copy(const engine::Transform& from, engine::Transform& to, int32_t depth) const {
    if (copyPosition) {
        if (copyLocalValue) to.SetLocalPosition(from.LocalPosition());
        else to.SetPosition(from.Position());
    }
    if (copyRotation) {
        if (copyLocalValue) to.SetLocalRotation(from.LocalRotation());
        else to.SetRotation(from.Rotation());
    }
    // Scale is copied as a local value even when copyLocalValue is off.
    if (copyScale) to.SetLocalScale(from.LocalScale());
    // With howDeep 1, depth 0 goes on to the direct children, and they stop here at depth 1.
    if (!recursive || depth >= howDeep) return;
    for (engine::Transform* child : from.Children()) {
        engine::Transform* match = to.FindChild(child->Owner().Name());
        // Only a direct child of `to` counts as a match, so both sides stay on the same level.
        if (match && match->Parent() == &to) Copy(*child, *match, depth + 1);
    }
}

}  // namespace game
