#pragma once
// Hides models (a roof, a nearby wall) while the hero sits in a vehicle, and shows them again
// once he is out.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"

namespace game {

class HideMe : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Models;
    bool isHiden = false;

    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Models", &HideMe::Models);
        v.Field("isHiden", &HideMe::isHiden);
    }

private:
    void Show(bool show);
};

}  // namespace game
