#pragma once
// The win panel's stars: all hidden when made, the first n shown for a won level.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace game {

class WinnerStarsController : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Stars;

    void SetStarts(int32_t n);
    void OnCreate() override { SetStarts(0); }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Stars", &WinnerStarsController::Stars);
    }
};

}  // namespace game
