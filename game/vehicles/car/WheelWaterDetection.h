#pragma once
// A water probe under a wheel: each frame a short ray down from the bottom of the tyre tells
// the log whether the wheel stands in water. Nothing else reads it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/WheelCollider.h"

namespace game {

class WheelWaterDetection : public engine::Component {
public:
    engine::Ref<engine::WheelCollider> wheelCollider;
    float fixedRayLength = 0.5f;
    uint32_t waterLayer = 0;

    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("wheelCollider", &WheelWaterDetection::wheelCollider);
        v.Field("fixedRayLength", &WheelWaterDetection::fixedRayLength);
        v.Field("waterLayer", &WheelWaterDetection::waterLayer);
    }
};

}  // namespace game
