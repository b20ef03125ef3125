#pragma once
// One shown screen mark: the drawn view and the world object it follows, with the distance
// under which it hides and the lift added to the target before projection. A dynamic mark's
// look comes from its kind's details; the static mark is authored as it is.

#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/shell/marks/UIMarkView.h"

namespace game {

struct MarkDetails;

class MarkContainer {
public:
    engine::Ref<UIMarkViewBase> mark;
    engine::Ref<engine::Transform> target;
    float MinDistanceView = 3.f;
    engine::Vec3 offset{0.f};

    MarkContainer() = default;
    // Keeps the view and the target and applies the details (nothing of them without a view).
    MarkContainer(UIMarkViewBase* view, engine::Transform* target, const MarkDetails& details);

    engine::Transform* Target() const { return target.Get(); }
    void SetTarget(engine::Transform* t) { target.Reset(t); }
    // The view's picture, colour and scale, the hide distance and the lift from `details`.
    void SetupMark(const MarkDetails& details);
    // Forgets the target and destroys the view's object.
    void FreeResources();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("mark", &MarkContainer::mark);
        v.Field("target", &MarkContainer::target);
        v.Field("MinDistanceView", &MarkContainer::MinDistanceView);
        v.Field("offset", &MarkContainer::offset);
    }
};

}  // namespace game
