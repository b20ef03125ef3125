#pragma once
// The menu's orbiting preview camera: a finger dragged across the screen turns it around its
// target, at `distance`, its pitch held between the limits.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"

namespace engine {
class Transform;
}

namespace game {

class CameraSwipeFollow : public engine::Component {
public:
    static constexpr float StartYaw = 290.f;

    engine::Ref<engine::Transform> target;
    float distance = 10.f;
    float xSpeed = 120.f;
    float ySpeed = 120.f;
    float yMinLimit = -20.f;
    float yMaxLimit = 80.f;
    // Yaw and pitch in degrees.
    float x = 0.f;
    float y = 0.f;

    void OnStart() override;
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("target", &CameraSwipeFollow::target);
        v.Field("distance", &CameraSwipeFollow::distance);
        v.Field("xSpeed", &CameraSwipeFollow::xSpeed);
        v.Field("ySpeed", &CameraSwipeFollow::ySpeed);
        v.Field("yMinLimit", &CameraSwipeFollow::yMinLimit);
        v.Field("yMaxLimit", &CameraSwipeFollow::yMaxLimit);
    }
};

}  // namespace game
