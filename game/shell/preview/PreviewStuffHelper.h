#pragma once
// The dressing rig of the store's preview dummy: the hero's rig, plus the node that holds a
// previewed weapon.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "game/progress/equipping/StuffHelper.h"

namespace game {

class PreviewStuffHelper : public StuffHelper {
public:
    engine::Ref<engine::Transform> PreviewWeaponPlaceholder;

    template <class V>
    static void DescribeFields(V& v) {
        StuffHelper::DescribeFields(v);
        v.Field("PreviewWeaponPlaceholder", &PreviewStuffHelper::PreviewWeaponPlaceholder);
    }
};

}  // namespace game
