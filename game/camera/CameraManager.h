#pragma once
// The hub of the game camera: it owns the rendering camera, the table of camera modes (one
// CameraMode per kind, each on its own object beside the manager's), the object the camera
// follows and the smoothed pose blend that hides a switch from one mode to another.
// Gameplay never moves the camera itself: it picks a mode by kind, a target, and a named
// configuration of the current mode.
//
// Each frame the manager lets the input manager fill the input slots, then runs the current
// mode's frame step; each physics step the mode's physics step; after the frame the mode
// places the camera (not while paused), the blend runs (also while paused), and the camera
// effects act last. Without a current mode none of this runs.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "game/camera/Modes.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraMode;

class CameraManager : public engine::Component {
public:
    // The blended pose of a mode switch, and its smoothing state.
    struct CameraTransform {
        engine::Vec3 pos{0.f};
        engine::Quat rot = engine::Quaternion::Identity;
        float fov = 60.f;  // degrees
        engine::Vec3 posVel{0.f};
        engine::Vec3 rotVel{0.f};  // per Euler component, degrees per second
        float fovVel = 0.f;
        float timeout = 0.f;  // seconds since the switch
        float speedRatio = 1.f;

        CameraTransform() = default;
        // The camera's present position, rotation and field of view.
        explicit CameraTransform(const engine::Camera& camera);

        // One blend step: the record moves toward the pose the new mode has just given the
        // camera, with smoothing time speedRatio * speed (shrinking to 0 over timeMax), and
        // the blended pose is written into the camera. True while still blending.
        bool Interpolate(engine::Camera& camera, float speed, float timeMax);
    };
    using OnTransitionFinished = engine::Event<>;

    // The size of the box IsInCameraFrustrum tests around a point.
    static inline const engine::Vec3 PointBounds{0.1f, 0.1f, 0.1f};

    // The registered manager while it lives; else the first one in the scene, cached.
    static CameraManager* Instance();

    // The rendering camera: set in the scene, else the camera on the manager's object, else
    // the main camera.
    engine::Ref<engine::Camera> camera;
    float NormalTransitionSpeed = 0.5f;
    float NormalTransitionTimeMax = 1.0f;  // seconds
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;  // seconds
    // Whether the running (or last) switch uses the fast pair.
    bool FastTranslation = false;
    float TransitionSpeed() const { return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed; }
    float TransitionTimeMax() const { return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax; }

    // The mode activated at start and by ResetCameraMode (the player manager replaces it).
    engine::Ref<CameraMode> ActivateModeOnStart;
    engine::Ref<engine::Transform> CameraTarget;
    std::map<Modes::Type, engine::Ref<CameraMode>> cameraModes;
    // The current mode (none before the first activation); the player reads it directly.
    engine::Ref<CameraMode> currMode;
    bool transition = false;
    CameraTransform oldModeTransform;
    OnTransitionFinished finishedCallbak;

    engine::Camera* GetCamera() const;

    // Adds the mode under its kind and switches its object off.
    void RegisterMode(CameraMode& mode);
    // Makes `mode` current (see the steps in CameraManager.cpp); returns the current mode.
    CameraMode* SetMode(CameraMode* mode, bool FastTranslation);
    // SetMode of the registered mode of that kind; throws like GetCameraModeByType.
    CameraMode* SetMode(Modes::Type modeType, bool fastTranslation);
    // The registered mode; throws std::runtime_error "Camera Manager not contains moode for
    // '<kind>' mode type." when there is none.
    CameraMode& GetCameraModeByType(Modes::Type modeType) const;
    void ResetCameraMode();
    // Stores the target and hands it to the current mode.
    void SetCameraTarget(engine::Transform* target);
    CameraMode* GetCurrentCameraMode() const;
    // DefaultConfiguration of the registered mode of that kind; an unregistered kind is
    // logged and changes nothing.
    void SetDefaultConfiguration(Modes::Type modeType, const std::string& configuration);
    // Shows or hides the camera's object.
    void SetCameraStatus(bool status);
    engine::EventHandle RegisterTransitionCallback(std::function<void()> callback);
    void UnregisterTransitionCallback(engine::EventHandle handle);
    // Whether a box of PointBounds centred on the point meets the camera's view.
    bool IsInCameraFrustrum(const engine::Vec3& point) const;
    void Initialize() {}

    // Creation: a "DummyTarget" when no target is set, registration, the camera, the modes
    // among the children of the manager object's parent, then ActivateModeOnStart.
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("camera", &CameraManager::camera);
        v.Field("NormalTransitionSpeed", &CameraManager::NormalTransitionSpeed);
        v.Field("NormalTransitionTimeMax", &CameraManager::NormalTransitionTimeMax);
        v.Field("FastTransitionSpeed", &CameraManager::FastTransitionSpeed);
        v.Field("FastTransitionTimeMax", &CameraManager::FastTransitionTimeMax);
        v.Field("ActivateModeOnStart", &CameraManager::ActivateModeOnStart);
        v.Field("CameraTarget", &CameraManager::CameraTarget);
    }

private:
    // The blend's time limit; one that is no positive number is logged (once until a good
    // one is met again); the blend then ends its easing out at once.
    float CheckedTimeMax();

    bool reportedTimeMax_ = false;
    static inline engine::Ref<CameraManager> instance;
};

}  // namespace game
