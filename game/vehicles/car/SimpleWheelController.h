#pragma once
// The visible wheel of a wheel collider: each frame it takes the collider's pose (a bicycle
// wheel keeps its point's place and follows only the height). Every 0.1 s the collider reaches
// further down while the wheel is off the ground, up to 1.5 times its radius, and shrinks back
// twice as fast once it is on the ground again.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "game/runtime/SlowUpdateProc.h"

namespace game {

class SimpleWheelController : public engine::Component {
public:
    static constexpr float RadiusCheckPeriod = 0.1f;

    engine::Ref<engine::WheelCollider> Wheel;
    engine::Ref<engine::Transform> WheelModel;
    engine::Ref<engine::Transform> WheelPoint;
    bool IsBikeWheel = false;
    float maxWheelRadius = 0.f;
    float startWheelRadius = 0.f;
    std::optional<SlowUpdateProc> slowUpdate;

    // The start radius back.
    void ResetWheelCollider();

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Wheel", &SimpleWheelController::Wheel);
        v.Field("WheelModel", &SimpleWheelController::WheelModel);
        v.Field("WheelPoint", &SimpleWheelController::WheelPoint);
        v.Field("IsBikeWheel", &SimpleWheelController::IsBikeWheel);
    }

private:
    void AdaptRadius();
};

}  // namespace game
