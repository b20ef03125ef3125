#pragma once
// The hero's fire eyes: a gun that shoots from both eyes, the second eye drawing the second
// laser line.

#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Transform.h"
#include "game/combat/weapons/RangedWeapon.h"

namespace game {

class FireEyes : public RangedWeapon {
public:
    // The second eye.
    engine::Ref<engine::Transform> SecondMuzzle;

    template <class V>
    static void DescribeFields(V& v) {
        RangedWeapon::DescribeFields(v);
        v.Field("SecondMuzzle", &FireEyes::SecondMuzzle);
    }
};

}  // namespace game
