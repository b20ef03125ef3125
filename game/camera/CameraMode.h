#pragma once
// The base of every camera mode. One mode component sits on its own scene object beside the
// camera manager's; the manager switches the modes (only the current one's object is active)
// and drives the current one: its frame step, its physics step and, after the frame, its
// PostUpdate, which places the camera. A mode follows `Target` and looks at `cameraTarget`;
// its named parameter sets come from the Config component on its own object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/camera/config/Config.h"
#include "game/camera/Modes.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class CameraCollision;
class InputManager;

class CameraMode : public engine::Component {
public:
    // The head point stands this high above the target while the Crouch slot is set.
    static constexpr float CrouchHeadOffset = 1.2f;
    // Without a camera collision in the scene, the head offset it would give by default.
    static constexpr float DefaultHeadOffset = 1.6f;

    engine::Ref<engine::Transform> Target;
    bool ShowTargetDummy = false;
    bool EnableLiveGUI = false;
    // The configuration the on-foot, big, vehicle and fly modes select when they activate.
    std::string DefaultConfiguration = "Default";

    // Taken at Init.
    engine::Ref<CameraCollision> collision;
    engine::Ref<game::InputManager> InputManager;
    engine::Ref<engine::Camera> camera;
    // Found on the mode's own object by the subclass at Init (see FindConfig).
    engine::Ref<game::Config> config;
    ConfigKey orthographicKey{"Orthographic"};  // read every frame
    game::Config* Configuration() const { return config.Live(); }

    engine::Vec3 cameraTarget{0.f};
    float targetDistance = 0.f;
    // Set: the on-foot, big and the strategy-style modes skip their whole PostUpdate.
    bool disableInput = false;
    engine::Ref<engine::SceneObject> targetDummy;

    // --- the mode's own operations, in this order of slots
    virtual Modes::Type Type() const = 0;
    // Binds the manager's camera, the input manager, the target (the manager's when unset)
    // and the collision. Every mode calls it first in its own.
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(engine::Transform* target);
    // Selects a named configuration of the mode's Config, when it has one.
    virtual void SetCameraConfigMode(const std::string& modeName);
    virtual void Reset() {}
    // The base frame step: the debug key O toggles an orthographic view, the target dummy
    // follows, the configuration blends, and a configuration's "Orthographic" applies.
    virtual void GameUpdate();
    virtual void FixedStepUpdate() {}
    virtual void PostUpdate() {}

    // Target's position (cameraTarget without one) raised by the collision's head offset, or
    // by 1.2 while the Crouch slot is set.
    engine::Vec3 GetTargetHeadPos() const;
    // Orthographic: the orthographic size; else the camera's distance d to cameraTarget, as
    // d / (ln d + 1) above 1.
    float GetZoomFactor() const;
    bool IsOrthoCamera() const;
    // Switching to orthographic takes half the distance to cameraTarget as the size;
    // switching back moves the camera to twice the size before cameraTarget.
    void EnableOrthoCamera(bool status);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Target", &CameraMode::Target);
        v.Field("ShowTargetDummy", &CameraMode::ShowTargetDummy);
        v.Field("EnableLiveGUI", &CameraMode::EnableLiveGUI);
        v.Field("DefaultConfiguration", &CameraMode::DefaultConfiguration);
        v.Field("disableInput", &CameraMode::disableInput);
    }

protected:
    // The C on the mode's own object, its sets loaded even when the object has not been
    // active yet (the manager switches mode objects off before their creation hooks ran).
    template <class C>
    C* FindConfig() {
        C* found = GetComponent<C>();
        if (found) found->EnsureLoaded();
        config.Reset(found);
        return found;
    }

private:
    bool reportedNoCollision_ = false;
};

}  // namespace game
