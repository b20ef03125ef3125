/*
 * Copies a pose from one transform tree onto another, pairing children by index and name and
 * recursing into each pair.
 */
#include "game/runtime/helpers/Utils.h"

#include "engine/core/SceneObject.h"

namespace game::Utils {

namespace {

engine::Transform* DirectChildNamed(const engine::Transform& parent, const std::string& name) {
    for (engine::Transform* child : parent.Children())
        if (child->Owner().Name() == name) return child;
    return nullptr;
}

}  // namespace

void CopyTransforms(const engine::Transform& ethalon, engine::Transform& subject) {
    subject.SetLocalPosition(ethalon.LocalPosition());
    subject.SetLocalRotation(ethalon.LocalRotation());
    subject.SetLocalScale(ethalon.LocalScale());
    for (int i = 0; i < ethalon.ChildCount(); ++i) {
        const engine::Transform* from = ethalon.Child(i);
        if (!from) break;  // the copy moved ethalon's children
        const std::string& name = from->Owner().Name();
        engine::Transform* to = subject.Child(i);
        // Covers a subject whose children are missing or in another order; the index is tried
        // first so that children sharing a name still pair up one to one.
        if (!to || to->Owner().Name() != name) to = DirectChildNamed(subject, name);
        // A child without a counterpart is skipped along with everything below it.
        if (to) CopyTransforms(*from, *to);
    }
}

}  // namespace game::Utils
