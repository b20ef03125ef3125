#pragma once
// What the vehicle camera and the fly camera share: an orbit around a smoothed follow point
// turned by the look axes ("Horizontal_R", "Vertical_R"), pulled back with speed, kept out of
// walls, and swung behind the direction of travel when fast. The two differ in the velocity
// they follow and in their home pitch.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/camera/CameraMode.h"
#include "game/input/InputFilter.h"

namespace game {

class FollowCameraMode : public CameraMode {
public:
    // Samples and weight of the follow-point and velocity filters.
    static constexpr int FilterSamples = 10;
    static constexpr float FilterCoef = 1.0f;
    // How long activation holds the camera behind the target, and the Reset input.
    static constexpr float ActivateHold = 1.0f;
    static constexpr float ResetHold = 0.1f;

    bool LerpFromLastPos = true;
    bool dbgRing = false;
    float rotX = 0.f;
    float rotY = 0.f;
    bool rotationInput = false;
    float rotationInputTimeout = 0.f;
    engine::Vec3 targetPos{0.f};
    engine::Vec3 lastTargetPos{0.f};
    engine::Vec3 springVelocity{0.f};
    engine::Vec3 targetVelocity{0.f};  // units per second
    PositionFilter targetFilter{FilterSamples, FilterCoef};
    PositionFilter velocityFilter{FilterSamples, FilterCoef};
    float collisionDistance = 0.f;
    float collisionTargetDist = 0.f;
    float currCollisionTargetDist = 0.f;
    float collisionTargetVelocity = 0.f;
    float rollbackDistance = 0.f;
    float activateTimeout = 0.f;
    float resetTimeout = 0.f;
    bool autoCameraVelocityTurn = false;
    float autoRotSpeed = 0.f;  // degrees per second
    // Shows the dead zone while dbgRing is set.
    engine::Ref<engine::SceneObject> debugRing;

    void OnActivate() override;
    void Reset() override { activateTimeout = ActivateHold; }
    void PostUpdate() override;

    void RotateCamera();
    void UpdateDistance();
    virtual engine::Vec3 GetOffsetPos() const;
    void UpdateFOV();
    void UpdateCollision();
    // The orbit state turned toward home (yaw behind the travel direction when fast, the home
    // pitch), at most autoRotSpeed degrees a second, speeding up geometrically.
    void UpdateAutoReset();
    virtual void UpdateDir() = 0;

    template <class V>
    static void DescribeFields(V& v) {
        CameraMode::DescribeFields(v);
        v.Field("LerpFromLastPos", &FollowCameraMode::LerpFromLastPos);
        v.Field("dbgRing", &FollowCameraMode::dbgRing);
    }

protected:
    // The pitch (elevation, radians) the camera returns to.
    virtual float HomePitch() const = 0;
    // The follow state taken from the target, and the debug ring made when dbgRing is set.
    void InitFollow();
    engine::Vec3 TargetPosition() const;
    // The dead-zone follow of targetPos toward `followed` over `dt` (the debug ring fitted
    // first), when the configuration has a dead zone; false without one.
    bool FollowDeadZone(const engine::Vec3& followed, float dt);
    // Faces the orbit direction, sets the pull-back from the filtered speed and stands back
    // from the look point.
    void PlaceCamera();
    // While the activation hold runs: behind the target at the home pitch.
    void HoldBehindTarget();
    float Value(const ConfigKey& key) const;

    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey FOV{"FOV"}, AutoTurnMinSpeed{"AutoTurnMinSpeed"}, RotationSpeedX{"RotationSpeedX"},
            RotationSpeedY{"RotationSpeedY"}, RotationYMin{"RotationYMin"}, RotationYMax{"RotationYMax"},
            Distance{"Distance"}, Spring{"Spring"}, SpeedRollback{"SpeedRollback"},
            AutoResetTimeout{"AutoResetTimeout"}, WhenRotateSpeed{"WhenRotateSpeed"},
            AutoTurnAcceleration{"AutoTurnAcceleration"}, AutoTurnMaxSpeed{"AutoTurnMaxSpeed"},
            DefaultYRotation{"DefaultYRotation"}, TargetOffset{"TargetOffset"}, DeadZone{"DeadZone"},
            AutoReset{"AutoReset"};
    };
    Keys keys;
};

}  // namespace game
