#pragma once
// The free debug camera: mouse look while the desktop cursor is locked, W/S/A/D to fly.

#include "game/camera/CameraMode.h"

namespace game {

class DebugCameraMode : public CameraMode {
public:
    static constexpr float InputScale = 0.01f;
    static constexpr float MoveScale = 10.f;

    float rotX = 0.f;
    float rotY = 0.f;

    Modes::Type Type() const override { return Modes::Type::Debug; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

private:
    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey FOV{"FOV"}, RotationSpeedX{"RotationSpeedX"}, RotationSpeedY{"RotationSpeedY"},
            MoveSpeed{"MoveSpeed"};
    };
    Keys keys;
};

}  // namespace game
