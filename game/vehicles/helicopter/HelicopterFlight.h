#pragma once
// The helicopter's stick arithmetic, apart from its body: the climb value the collective
// builds up, brakes and holds under the ceiling, and the tilt and horizontal push of the
// cyclic, both eased back to level when the stick is let go.

namespace game::helicopter {

struct ClimbSettings {
    float VerticalMovementVelocity = 0.2f;
    float MaxVerticalVelocity = 20.f;
    float VerticalMovementBrakeForce = 6.f;
    float MaximumHelicopterY = 200.f;
};

// The climb value after one step of the climb stick `v` at `height`.
float VerticalControl(float verticalForce, float v, float dt, float height, const ClimbSettings& s);

struct TiltSettings {
    float TiltAngleSpeed = 1.f;
    float MaxTiltAngle = 30.f;
    float SideMovementForce = 0.5f;
    float MaximumSideForce = 25.f;
};

// Pitch and roll in degrees, forward and side push in the body's frame.
struct Tilt {
    float xTiltAngle = 0.f, zTiltAngle = 0.f;
    float zForce = 0.f, xForce = 0.f;
};

// One step of the cyclic: `x` pitches and pushes forward, `z` rolls and pushes sideways
// (against its sign); a stick let go exactly eases its tilt and push back toward level.
void TiltControl(Tilt& tilt, float x, float z, float dt, const TiltSettings& s);

// The shot's direction in the helicopter's frame never points backwards: an aim behind it
// is mirrored to the front.
void NeverBackwards(float& localForward);

}  // namespace game::helicopter
