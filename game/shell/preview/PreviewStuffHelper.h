#pragma once
// The dressing rig of the store's preview dummy: the hero's rig, plus the node that holds a
// previewed weapon (and no arm bones for riding).

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "game/progress/equipping/StuffHelper.h"

namespace game {

class PreviewStuffHelper : public StuffHelper {
public:
    engine::Ref<engine::Transform> PreviewWeaponPlaceholder;

    // The dummy never rides: it has no arm bones to find.
    void OnCreate() override {}

    template <class V>
    static void DescribeFields(V& v) {
        StuffHelper::DescribeFields(v);
        v.Field("PreviewWeaponPlaceholder", &PreviewStuffHelper::PreviewWeaponPlaceholder);
    }
};

}  // namespace game
