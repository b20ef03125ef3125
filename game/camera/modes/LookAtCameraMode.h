#pragma once
// A camera that turns from where it looks toward a point over a given time, then tells its
// listeners once. Scenes may use it; no game code selects it.

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "game/camera/CameraMode.h"

namespace game {

class LookAtCameraMode : public CameraMode {
public:
    using OnLookAtFinished = engine::Event<>;

    engine::Vec3 newTarget{0.f};
    engine::Vec3 oldTarget{0.f};
    engine::Quat oldRot = engine::Quaternion::Identity;
    engine::Quat newRot = engine::Quaternion::Identity;
    float targetTimeoutMax = 1.0f;
    float targetTimeout = -1.0f;
    OnLookAtFinished finishedCallback;

    Modes::Type Type() const override { return Modes::Type::LookAt; }
    void Init() override;
    void OnActivate() override { ApplyCurrentCamera(); }
    void FixedStepUpdate() override;
    void PostUpdate() override;

    void LookAt(const engine::Vec3& point, float timeout);
    void LookAt(const engine::Vec3& from, const engine::Vec3& point, float timeout);
    void LookFrom(const engine::Vec3& from, float timeout);
    // The look point becomes what the camera sees straight ahead (a hit, or 100 units out).
    void ApplyCurrentCamera();
    // Listeners told once each time a look ends; the handle takes one off again.
    engine::EventHandle RegisterFinishCallback(OnLookAtFinished::Callback callback) {
        return finishedCallback.Add(std::move(callback));
    }
    void UnregisterFinishCallback(engine::EventHandle callback) { finishedCallback.Remove(callback); }

private:
    // The configuration's keys read every frame, kept found.
    struct Keys {
        ConfigKey FOV{"FOV"}, InterpolateTarget{"InterpolateTarget"};
    };
    Keys keys;
};

}  // namespace game
