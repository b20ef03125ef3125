#pragma once
// The role-playing camera: high over the target, its pitch set by how far it is zoomed out
// (from "AngleZoomMin" close in to "AngleY" far out), its yaw turned by the look input (or
// held at "DefaultAngleX"), following the target with the dead zone and spring of the
// on-foot camera and kept out of walls. Scenes may use it; no game code selects it.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/camera/modes/OverheadCameraMode.h"
#include "game/input/InputFilter.h"

namespace game {

class RPGCameraMode : public OverheadCameraMode {
public:
    engine::Vec3 targetPos{0.f};
    PositionFilter targetFilter{10, 1.0f};
    engine::Vec3 springVelocity{0.f};
    // The distance the camera keeps this frame: the zoom, shortened by walls.
    float transitDistance = 0.f;
    bool dbgRing = false;
    // Shows the dead zone while dbgRing is set.
    engine::Ref<engine::SceneObject> debugRing;

    Modes::Type Type() const override { return Modes::Type::RPG; }
    void Init() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    template <class V>
    static void DescribeFields(V& v) {
        CameraMode::DescribeFields(v);
        v.Field("dbgRing", &RPGCameraMode::dbgRing);
    }

private:
    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey DeadZone{"DeadZone"}, Spring{"Spring"}, TargetOffset{"TargetOffset"}, FOV{"FOV"};
    };
    Keys keys;
};

}  // namespace game
