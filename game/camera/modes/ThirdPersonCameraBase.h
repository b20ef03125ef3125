#pragma once
// The on-foot follow camera shared by ThirdPersonCameraMode and ThirdPersonCameraModeBIG: it
// orbits the hero at the configured distance and pitch, turns with the look input, swings
// slowly behind a hero running sideways, recentres itself behind him after a pause in the
// look input, follows his position through a smoothing filter with an optional dead zone and
// spring, pulls in when geometry blocks the view and, while the player aims, turns once
// toward the auto-aim target. Every configuration key is read anew on each use, so the
// configuration blends take effect at once.

#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"
#include "game/camera/CameraMode.h"
#include "game/input/InputFilter.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class ThirdPersonCameraBase : public CameraMode {
public:
    static constexpr float ActivateHold = 1.0f;  // seconds behind the hero after activation
    static constexpr float ResetHold = 0.1f;     // seconds behind the hero after the Reset input
    static constexpr int FilterSamples = 10;
    static constexpr float FilterWeight = 1.0f;

    // --- tuning
    float AutoResetTimeout = 1.0f;  // seconds of look-input pause before the auto reset
    float AutoResetSpeed = 1.0f;
    bool AutoReset = true;
    bool LerpFromLastPos = true;
    bool dbgRing = false;  // shows the dead zone as a ring
    float AutoAimSensitivity = 1.0f;
    float AutoAimDuration = 0.2f;  // seconds of assist per aim press

    // --- orbit: yaw (0 looks along +z, growing clockwise from above) and elevation, radians
    float rotX = 0.0f;
    float rotY = 0.0f;
    // --- look input
    bool rotationInput = false;         // the last look input was non-zero
    float rotationInputTimeout = 0.0f;  // seconds since the last non-zero look input
    bool hasRotated = false;            // turned by the player since the last recentring
    // --- follow
    engine::Vec3 targetPos{0.0f};
    engine::Vec3 lastTargetPos{0.0f};
    float targetVelocity = 0.0f;  // horizontal speed of the follow point
    engine::Vec3 springVelocity{0.0f};
    PositionFilter targetFilter{FilterSamples, FilterWeight};
    // --- collision
    float collisionDistance = 0.0f;
    float currCollisionTargetDist = 0.0f;  // the applied target ratio
    float collisionTargetDist = 0.0f;      // the ratio wanted this step
    float collisionTargetVelocity = 0.0f;
    // --- timers
    float activateTimeout = 0.0f;  // while positive the camera is held behind the hero
    float resetTimeout = 0.0f;     // the auto-reset countdown
    // --- auto aim
    float currentAutoAimDuration = 0.0f;
    bool currentAutoAimPerformed = false;

    engine::Ref<engine::SceneObject> debugRing;

    void Init() override;
    void OnActivate() override;
    void Reset() override;
    void GameUpdate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    void RotateCamera(const engine::Vec2& v);
    void UpdateFollow();
    void UpdateDistance();
    engine::Vec3 GetOffsetPos() const;
    void UpdateFOV();
    void UpdateDir();
    void UpdateAutoReset(engine::Vec3& dir);
    void UpdateYRotation();
    void UpdateAutoAim();
    void UpdateCollision();

    // The tuning fields in declaration order; the on-foot mode keeps its own offset fields
    // among them.
    template <class T, class V>
    static void DescribeTuning(V& v) {
        v.Field("AutoResetTimeout", &T::AutoResetTimeout);
        v.Field("AutoResetSpeed", &T::AutoResetSpeed);
        v.Field("AutoReset", &T::AutoReset);
        v.Field("LerpFromLastPos", &T::LerpFromLastPos);
        if constexpr (requires { &T::offsetBool; }) {
            v.Field("offsetBool", &T::offsetBool);
            v.Field("targetOffset", &T::targetOffset);
        }
        v.Field("dbgRing", &T::dbgRing);
        v.Field("AutoAimSensitivity", &T::AutoAimSensitivity);
        v.Field("AutoAimDuration", &T::AutoAimDuration);
    }

    // What the aim assist needs of the hero's aiming: the auto-aim switch, the target and the
    // aim offset in the target's axes.
    struct AutoAimView {
        bool UseAutoAim = false;
        engine::Transform* AutoAimTarget = nullptr;
        engine::Vec3 TargetLocalOffset{0.0f};
    };

protected:
    // The hero's aiming (the scene's TargetManager); none while the scene has none.
    virtual std::optional<AutoAimView> AutoAimSource() const;
    // The mode's configuration component on its own object.
    virtual Config* FindConfiguration() = 0;
    // The time by which the auto-reset countdown runs down this frame.
    virtual float AutoResetTimeStep() const = 0;
    // An offset that replaces "TargetOffset", when the mode has one.
    virtual std::optional<engine::Vec3> OffsetOverride() const { return std::nullopt; }
    // The name used in log lines.
    virtual std::string_view ModeName() const = 0;

private:
    engine::Camera* Cam() const;
    engine::Transform* TargetTransform() const;
    // The target's position; the follow point while there is none.
    engine::Vec3 TargetPosition() const;
    // The yaw straight behind the target (its own yaw); the present yaw without a target.
    float YawBehindTarget() const;
    float Key(const ConfigKey& key) const;
    game::InputManager* Inputs() const;

    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey Spring{"Spring"}, DeadZone{"DeadZone"}, Distance{"Distance"}, FOV{"FOV"},
            RotationSpeedX{"RotationSpeedX"}, RotationSpeedY{"RotationSpeedY"}, RotationYMin{"RotationYMin"},
            RotationYMax{"RotationYMax"}, FollowCoef{"FollowCoef"}, TargetOffset{"TargetOffset"},
            DefaultYRotation{"DefaultYRotation"}, AutoYRotation{"AutoYRotation"};
    };
    Keys keys;
};

}  // namespace game
