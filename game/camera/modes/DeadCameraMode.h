#pragma once
// The camera of the dead or knocked-out hero: it circles him slowly at a fixed downward
// pitch, at the distance it had when it was selected (or as far as walls allow, when the
// configuration asks for collision).

#include "game/camera/CameraMode.h"

namespace game {

class DeadCameraMode : public CameraMode {
public:
    float rotX = 0.f;
    float rotY = 0.f;
    float angle = 0.f;

    Modes::Type Type() const override { return Modes::Type::Dead; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

    void RotateCamera();
    void UpdateFOV();
    engine::Vec3 GetOffsetPos() const;
    void UpdateCollision();
    void UpdateDir();

private:
    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey Collision{"Collision"}, FOV{"FOV"}, RotationSpeed{"RotationSpeed"}, Angle{"Angle"},
            Distance{"Distance"}, TargetOffset{"TargetOffset"};
    };
    Keys keys;
};

}  // namespace game
