#pragma once
// What a tank runs on: the visible wheels and the wheel colliders of each side (front to
// back), the decorative sprockets, the track's bones over the wheels, the track objects and
// the exhaust point. The tank holds them; its driving controller takes a copy while bound.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

namespace game {

struct TankRunningGear {
    std::vector<engine::Ref<engine::Transform>> WheelTransformLeft;
    std::vector<engine::Ref<engine::Transform>> WheelTransformsRight;
    std::vector<engine::Ref<engine::WheelCollider>> WheelCollidersLeft;
    std::vector<engine::Ref<engine::WheelCollider>> WheelCollidersRight;
    std::vector<engine::Ref<engine::Transform>> UselessGearTransformsLeft;
    std::vector<engine::Ref<engine::Transform>> UselessGearTransformsRight;
    std::vector<engine::Ref<engine::Transform>> TrackBoneTransformsLeft;
    std::vector<engine::Ref<engine::Transform>> TrackBoneTransformsRight;
    engine::Ref<engine::SceneObject> TrackObjectLeft;
    engine::Ref<engine::SceneObject> TrackObjectRight;
    engine::Ref<engine::Transform> ExhaustGasPoint;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("WheelTransformLeft", &TankRunningGear::WheelTransformLeft);
        v.Field("WheelTransformsRight", &TankRunningGear::WheelTransformsRight);
        v.Field("WheelCollidersLeft", &TankRunningGear::WheelCollidersLeft);
        v.Field("WheelCollidersRight", &TankRunningGear::WheelCollidersRight);
        v.Field("UselessGearTransformsLeft", &TankRunningGear::UselessGearTransformsLeft);
        v.Field("UselessGearTransformsRight", &TankRunningGear::UselessGearTransformsRight);
        v.Field("TrackBoneTransformsLeft", &TankRunningGear::TrackBoneTransformsLeft);
        v.Field("TrackBoneTransformsRight", &TankRunningGear::TrackBoneTransformsRight);
        v.Field("TrackObjectLeft", &TankRunningGear::TrackObjectLeft);
        v.Field("TrackObjectRight", &TankRunningGear::TrackObjectRight);
        v.Field("ExhaustGasPoint", &TankRunningGear::ExhaustGasPoint);
    }
};

}  // namespace game
