/*
 * Finds an element's fade and lock by walking from its object up through the parents and combining
 * the enabled groups met on the way.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup, "UI.CanvasGroup");

CanvasGroup::~CanvasGroup() = default;

namespace {
template <class F>
void ForGroupsAbove(const SceneObject& o, F&& f) {
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->Owner().Components()) {
            auto* g = ComponentAs<CanvasGroup>(c.get());
            if (!g || !g->Enabled()) continue;
            f(*g);
            // The stopping group has already been counted; only those after it are left out.
            if (g->IgnoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& o) {
    float a = 1.f;
    // Two groups at 0.5 give 0.25, and no group at all leaves 1.
    ForGroupsAbove(o, [&](const CanvasGroup& g) { a *= g.Alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& o) {
    bool on = true;
    ForGroupsAbove(o, [&](const CanvasGroup& g) { on = on && g.Interactable; });
    return on;
}

}  // namespace engine
