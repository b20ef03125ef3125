// The world: copies of templates and of live object trees.

#include "engine/core/World.h"

#include "engine/core/LoadContext.h"

namespace engine {

namespace {
// Copies one object and then its children, depth first, while the world is building, so no hooks
// run. Components are only created and paired here; their fields wait until the whole tree is in
// the table. The loop starts at 1 because the transform is handled above.
void CopyTree(World& w, const SceneObject& from, SceneObject& to, RemapTable& table,
              std::vector<std::pair<const Component*, Component*>>& pairs) {
    to.SetTag(from.Tag());
    to.SetLayer(from.Layer());
    Transform& tt = to.GetTransform();
    const Transform& ft = from.GetTransform();
    tt.SetLocalPosition(ft.LocalPosition());
    tt.SetLocalRotation(ft.LocalRotation());
    tt.SetLocalScale(ft.LocalScale());
    table.Add(from, to);
    table.Add(ft, tt);
    for (size_t i = 1; i < from.Components().size(); ++i) {
        const Component& fc = *from.Components()[i];
        Component* tc = to.AddComponent(fc.Type());
        if (!tc) continue;
        tc->SetEnabled(fc.Enabled());
        table.Add(fc, *tc);
        pairs.emplace_back(&fc, tc);
    }
    for (Transform* child : ft.Children()) {
        SceneObject& copy = w.NewObject(child->Owner().Name(), to.GetScene(), false);
        copy.GetTransform().SetParent(&tt, false);
        copy.SetActive(child->Owner().ActiveSelf());
        CopyTree(w, child->Owner(), copy, table, pairs);
    }
}
}  // namespace

// Fields are copied for all pairs first, then remapped: a copied reference to a child still points
// to the original child until the table swaps in its copy.
SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
    BeginBuild();
    SceneObject& copy = NewObject(original.Name() + "(Clone)", parent ? parent->Owner().GetScene() : activeScene_, false);
    RemapTable table;
    std::vector<std::pair<const Component*, Component*>> pairs;
    try {
        if (parent) copy.GetTransform().SetParent(parent, false);
        copy.SetActive(original.ActiveSelf());
        CopyTree(*this, original, copy, table, pairs);
        for (auto& [from, to] : pairs) from->Type().copyFields(*from, *to);
        for (auto& [from, to] : pairs) to->Type().remapFields(*to, table);
    } catch (...) {
        // Without this the building count would stay above zero and hold back later creation and
        // enable hooks.
        EndBuild();
        throw;
    }
    EndBuild();
    // Activation as the parent and own flag say, then hooks.
    WakeTree(copy);
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) {
    // This outer build raises the count to 1 and the inner call to 2 and back, so the inner
    // WakeTree returns at once. Hooks then run from the WakeTree below, with the final pose
    // already set.
    BeginBuild();
    SceneObject* copyPtr = nullptr;
    try {
        copyPtr = &Instantiate(original, parent);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
    SceneObject& copy = *copyPtr;
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    WakeTree(copy);
    return copy;
}

}  // namespace engine
