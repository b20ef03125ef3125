#pragma once
// Fades, locks and lets pointers through a whole subtree of the interface at once: the alpha
// multiplies into every element below; with `Interactable` off no control below reacts; with
// `BlocksPointers` off pointers pass through the subtree. A group with `IgnoreParentGroups`
// starts afresh, unaffected by the groups above it.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // Out of line, so that any use of the type links its file and registration.
    ~CanvasGroup() override;
    float Alpha = 1.f;
    bool Interactable = true;
    bool BlocksPointers = true;
    bool IgnoreParentGroups = false;

    // Product of the alphas of the switched-on groups on `o` and above it.
    static float AlphaAt(const SceneObject& o);
    // Whether every switched-on group on `o` and above it lets controls react.
    static bool InteractableAt(const SceneObject& o);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Alpha", &CanvasGroup::Alpha);
        v.Field("Interactable", &CanvasGroup::Interactable);
        v.Field("BlocksPointers", &CanvasGroup::BlocksPointers);
        v.Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
    }
};

}  // namespace engine
