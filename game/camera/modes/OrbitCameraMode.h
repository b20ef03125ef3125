#pragma once
// An orbit camera around a look point: the player drags the point across the view (Pan, and
// Move), zooms toward it (Zoom), turns around it (Rotate), and picks a new point on screen
// (Reset), which the look point then approaches over "TargetInterpolation" seconds. Scenes may
// use it; no game code selects it.

#include "game/camera/CameraMode.h"

namespace game {

class OrbitCameraMode : public CameraMode {
public:
    // Look input and screen drags are scaled by this before the configured speeds.
    static constexpr float InputScale = 0.01f;
    // The camera comes no closer to the look point than this.
    static constexpr float MinDistance = 0.1f;
    // A Reset that hits nothing picks the point this far along the ray.
    static constexpr float PickDistance = 100.f;

    engine::Vec2 lastPanPosition{0.f};
    bool panValid = false;
    engine::Vec3 newTarget{0.f};
    float interpolateTime = 0.f;
    float rotX = 0.f;
    float rotY = 0.f;

    Modes::Type Type() const override { return Modes::Type::Orbit; }
    void Init() override;
    void OnActivate() override;
    void SetCameraTarget(engine::Transform* target) override;
    void PostUpdate() override;

    // Moves the look point across the view by a screen-space drag.
    void Pan(const engine::Vec2& delta);

private:
    void Zoom(float amount);
    void PickTarget(const engine::Vec2& screen);
    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey PanSpeed{"PanSpeed"}, DragLimits{"DragLimits"}, DragLimitX{"DragLimitX"},
            DragLimitY{"DragLimitY"}, DragLimitZ{"DragLimitZ"}, ZoomSpeed{"ZoomSpeed"},
            TargetInterpolation{"TargetInterpolation"}, FOV{"FOV"}, DisablePan{"DisablePan"},
            DisableZoom{"DisableZoom"}, DisableRotation{"DisableRotation"}, RotationSpeedX{"RotationSpeedX"},
            RotationSpeedY{"RotationSpeedY"}, RotationYMin{"RotationYMin"}, RotationYMax{"RotationYMax"};
    };
    Keys keys;
};

}  // namespace game
