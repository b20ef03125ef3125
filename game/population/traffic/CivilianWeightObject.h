#pragma once
// A marker a designer places in the city: the mix of pedestrian templates that walk around
// it. Its position decides its sector; the traffic manager blends the markers into one mix per
// sector that has pavements.

#include "engine/core/Component.h"
#include "game/population/traffic/PrefabDistribution.h"

namespace game {

class CivilianWeightObject : public engine::Component {
public:
    // Templates that carry a BaseNPC.
    PrefabDistribution Distribution;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Distribution", &CivilianWeightObject::Distribution);
    }
};

}  // namespace game
