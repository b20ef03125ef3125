#pragma once
// An editor helper that copies the pose of one transform onto another, and optionally into
// the same-named children a few levels deep.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"

namespace game {

class TransformTweaker : public engine::Component {
public:
    engine::Ref<engine::Transform> TargetTransform;
    engine::Ref<engine::Transform> ChangeableTransform;
    bool recursive = false;
    // Local values instead of world ones.
    bool copyLocalValue = false;
    int32_t howDeep = 1;
    bool copyPosition = false;
    bool copyRotation = false;
    bool copyScale = false;
    bool tweak = false;

    // Copies the chosen values from the target onto the changeable transform (and, when
    // recursive, into same-named children down to howDeep levels). Logs "Not set target
    // transform or changable transform" or "At least one option should be selected in 'what
    // to copy'" instead when it has nothing to do.
    void Tweak();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("TargetTransform", &TransformTweaker::TargetTransform);
        v.Field("ChangeableTransform", &TransformTweaker::ChangeableTransform);
        v.Field("recursive", &TransformTweaker::recursive);
        v.Field("copyLocalValue", &TransformTweaker::copyLocalValue);
        v.Field("howDeep", &TransformTweaker::howDeep);
        v.Field("copyPosition", &TransformTweaker::copyPosition);
        v.Field("copyRotation", &TransformTweaker::copyRotation);
        v.Field("copyScale", &TransformTweaker::copyScale);
        v.Field("tweak", &TransformTweaker::tweak);
        v.Method("Tweak", &TransformTweaker::Tweak);
    }

private:
    void Copy(const engine::Transform& from, engine::Transform& to, int32_t depth) const;
};

}  // namespace game
