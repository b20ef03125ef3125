#pragma once
// The outfit parts the hero can wear, by kind: the objects of each list are switched on and off
// by the outfit panel.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

struct Outfit {
    using Parts = std::vector<engine::Ref<engine::SceneObject>>;
    Parts shirts;
    Parts cap;
    Parts shorts;
    Parts glasses;
    Parts mask;
    Parts hair;
    Parts bags;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("shirts", &Outfit::shirts);
        v.Field("cap", &Outfit::cap);
        v.Field("shorts", &Outfit::shorts);
        v.Field("glasses", &Outfit::glasses);
        v.Field("mask", &Outfit::mask);
        v.Field("hair", &Outfit::hair);
        v.Field("bags", &Outfit::bags);
    }
};

}  // namespace game
