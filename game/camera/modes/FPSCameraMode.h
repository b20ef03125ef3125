#pragma once
// The first-person camera: it sits at the hero's eye and turns with the look input. The
// hero's own renderers can be hidden ("HideTarget") and are shown again when it is left.

#include "game/camera/CameraMode.h"

namespace game {

class FPSCameraMode : public CameraMode {
public:
    // Look input is scaled by this before the configured speeds.
    static constexpr float InputScale = 0.01f;

    float rotX = 0.f;
    float rotY = 0.f;
    bool targetHide = false;
    float activateTimeout = 0.f;

    Modes::Type Type() const override { return Modes::Type::FPS; }
    void Init() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void SetCameraTarget(engine::Transform* target) override;
    void Reset() override { activateTimeout = 0.1f; }
    void PostUpdate() override;

    // The target position plus "TargetOffset" on world axes, when the configuration has it.
    engine::Vec3 EyePos() const;

private:
    void PlaceAtEye();
    void ShowTarget(bool show);
    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey TargetOffset{"TargetOffset"}, HideTarget{"HideTarget"}, FOV{"FOV"},
            RotationSpeedX{"RotationSpeedX"}, RotationSpeedY{"RotationSpeedY"}, RotationYMin{"RotationYMin"},
            RotationYMax{"RotationYMax"};
    };
    Keys keys;
};

}  // namespace game
