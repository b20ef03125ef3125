#pragma once
// The role-playing camera: high over the target, its pitch set by how far it is zoomed out
// (from "AngleZoomMin" close in to "AngleY" far out), its yaw turned by the look input (or
// held at "DefaultAngleX"), following the target with the dead zone and spring of the
// on-foot camera and kept out of walls. Scenes may use it; no game code selects it.

#include "engine/core/Object.h"
#include "game/camera/CameraMode.h"
#include "game/input/InputFilter.h"

namespace game {

class RPGCameraMode : public CameraMode {
public:
    static constexpr float InputScale = 0.01f;
    static constexpr float ActivateHold = 1.0f;

    float rotX = 0.f;
    float rotY = 0.f;
    // The zoom position: the distance, or the orthographic size for an orthographic camera.
    float targetZoom = 0.f;
    engine::Vec3 targetPos{0.f};
    PositionFilter targetFilter{10, 1.0f};
    engine::Vec3 springVelocity{0.f};
    // The distance the camera keeps this frame: the zoom, shortened by walls.
    float transitDistance = 0.f;
    float activateTimeout = 0.f;
    bool dbgRing = false;

    Modes::Type Type() const override { return Modes::Type::RPG; }
    void Init() override;
    void OnActivate() override { activateTimeout = ActivateHold; }
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // The pitch (degrees, looking down) at the present zoom position.
    float ZoomPitch() const;

    template <class V>
    static void DescribeFields(V& v) {
        CameraMode::DescribeFields(v);
        v.Field("dbgRing", &RPGCameraMode::dbgRing);
    }

private:
    void Zoom(float amount);
};

}  // namespace game
