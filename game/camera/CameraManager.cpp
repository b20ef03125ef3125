/*
 * Runs the camera modes as a state machine: a switch leaves the old mode, records the camera's
 * pose and brings in the new mode. OnCreate fills the table by kind and activates the starting
 * mode. AfterFrame then lets the current mode pose the camera and, while transition is set, blends
 * from the recorded pose until Interpolate reports the end. References are looked up again after
 * calls into modes, because those hooks may switch or destroy them.
 */
#include "game/camera/CameraManager.h"

#include <stdexcept>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Enum.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/CameraMode.h"
#include "game/camera/effects/EffectManager.h"
#include "game/input/InputManager.h"
#include "game/runtime/SceneInstance.h"

namespace game {

CameraManager* CameraManager::Instance() { return FindSceneInstance(instance); }

engine::Camera* CameraManager::GetCamera() const { return camera.Live(); }

void CameraManager::OnCreate() {
    engine::World& world = Owner().GetWorld();
    if (!CameraTarget.Live()) {
        engine::Log::Warning("Empty CameraTarget! Creating dummy one...");
        CameraTarget.Reset(&world.CreateObject("DummyTarget", Owner().GetScene()).GetTransform());
    }

    // The base Init of a mode asks Instance() for the camera and target, so this manager registers
    // itself before SetMode runs at the end.
    instance.Reset(this);
    cameraModes.clear();
    currMode.Reset();

    if (!camera.Live()) camera.Reset(GetComponent<engine::Camera>());
    if (!camera.Live()) camera.Reset(engine::Camera::Main());
    if (!camera.Live()) engine::Log::Warning("CameraManager on '" + Owner().Name() + "' has no camera to drive");
    if (CameraCollision* collision = CameraCollision::Instance()) collision->camera = camera;

    // Registering switches the mode objects off, whose disable hooks may change the tree:
    // the modes are gathered first.
    std::vector<engine::Ref<CameraMode>> found;
    if (engine::Transform* parent = GetTransform().Parent()) {
        for (engine::Transform* child : parent->Children())
            if (CameraMode* mode = child->Owner().GetComponent<CameraMode>()) found.emplace_back(mode);
    }
    for (const engine::Ref<CameraMode>& mode : found)
        if (CameraMode* m = mode.Live()) RegisterMode(*m);

    // With currMode still empty, the starting mode gets no snapshot and no blend. An unset start
    // mode equals the empty current one, so SetMode returns at once.
    SetMode(ActivateModeOnStart.Live(), false);
}

// The first live mode of a kind keeps the slot, while a slot whose mode was destroyed can be
// taken. Registering the same mode twice gives no warning.
void CameraManager::RegisterMode(CameraMode& mode) {
    engine::Ref<CameraMode>& slot = cameraModes[mode.Type()];
    if (slot.Live() && slot.Get() != &mode) {
        engine::Log::Warning("CameraManager: a second camera mode of kind '" + Modes::Name(mode.Type()) +
                             "' on '" + mode.Owner().Name() + "' is ignored; '" + slot->Owner().Name() +
                             "' keeps the kind");
    } else {
        slot.Reset(&mode);
    }
    mode.Owner().SetActive(false);
}

// Hooks of the modes may switch modes, or destroy anything, themselves included: after each
// call the switch goes on only while `mode` is still the live current mode.
CameraMode* CameraManager::SetMode(CameraMode* mode, bool fastTranslation) {
    CameraMode* current = currMode.Live();
    // Asking for the current mode again changes nothing: its hooks do not run and FastTranslation
    // keeps its value.
    if (mode == current) return current;
    FastTranslation = fastTranslation;

    if (current) {
        current->OnDeactivate();
        if (currMode.Live() != current) return currMode.Live();
        current->Owner().SetActive(false);
        // Read before the new mode can move the camera. In mid-blend this is the pose the camera
        // has now, so the next blend starts there.
        if (engine::Camera* cam = camera.Live()) oldModeTransform = CameraTransform(*cam);
        else oldModeTransform = CameraTransform();
        transition = true;
    }

    // Set before the new mode's hooks run, so a hook that calls SetMode itself sees this mode as
    // current and the checks below notice the nested switch.
    currMode.Reset(mode);
    if (!mode) return nullptr;

    const auto stillCurrent = [&] { return currMode.Live() == mode; };
    // Handed over before Init, which measures cameraTarget and targetDistance from the target's
    // position.
    mode->SetCameraTarget(CameraTarget.Live());
    if (!stillCurrent()) return currMode.Live();
    mode->Init();
    if (!stillCurrent()) return currMode.Live();
    mode->Owner().SetActive(true);
    if (!stillCurrent()) return currMode.Live();
    mode->OnActivate();
    if (!stillCurrent()) return currMode.Live();
    mode->Reset();
    return currMode.Live();
}

CameraMode* CameraManager::SetMode(Modes::Type modeType, bool fastTranslation) {
    return SetMode(&GetCameraModeByType(modeType), fastTranslation);
}

// A mode destroyed since registration counts as missing. SetMode by kind resolves the mode here
// first, so an unknown kind throws before the current mode is touched.
CameraMode& CameraManager::GetCameraModeByType(Modes::Type modeType) const {
    auto it = cameraModes.find(modeType);
    CameraMode* mode = it == cameraModes.end() ? nullptr : it->second.Live();
    if (!mode)
        throw std::runtime_error("Camera Manager not contains moode for '" + Modes::Name(modeType) +
                                 "' mode type.");
    return *mode;
}

void CameraManager::ResetCameraMode() { SetMode(ActivateModeOnStart.Live(), false); }

void CameraManager::SetCameraTarget(engine::Transform* target) {
    CameraTarget.Reset(target);
    if (CameraMode* mode = currMode.Live()) mode->SetCameraTarget(target);
}

CameraMode* CameraManager::GetCurrentCameraMode() const { return currMode.Live(); }

void CameraManager::SetDefaultConfiguration(Modes::Type modeType, const std::string& configuration) {
    auto it = cameraModes.find(modeType);
    CameraMode* mode = it == cameraModes.end() ? nullptr : it->second.Live();
    if (!mode) {
        engine::Log::Warning("CameraManager: no camera mode of kind '" + Modes::Name(modeType) +
                             "' to take the default configuration '" + configuration + "'");
        return;
    }
    mode->DefaultConfiguration = configuration;
}

void CameraManager::SetCameraStatus(bool status) {
    if (engine::Camera* cam = camera.Live()) cam->Owner().SetActive(status);
}

engine::EventHandle CameraManager::RegisterTransitionCallback(std::function<void()> callback) {
    return finishedCallbak.Add(std::move(callback));
}

void CameraManager::UnregisterTransitionCallback(engine::EventHandle handle) { finishedCallbak.Remove(handle); }

bool CameraManager::IsInCameraFrustrum(const engine::Vec3& point) const {
    const engine::Camera* cam = camera.Live();
    // With a size of 0.1 the box reaches 0.05 each way: a point at x = 2 is tested from 1.95 to
    // 2.05. Without a camera the answer is false.
    return cam && cam->InFrustum(engine::Bounds::FromCenterSize(point, PointBounds));
}

void CameraManager::OnFrame() {
    if (!currMode.Live()) return;
    InputManager::Instance().GameUpdate();
    if (CameraMode* mode = currMode.Live()) mode->GameUpdate();
}

void CameraManager::OnPhysicsStep() {
    if (CameraMode* mode = currMode.Live()) mode->FixedStepUpdate();
}

void CameraManager::AfterFrame() {
    CameraMode* mode = currMode.Live();
    if (!mode) return;
    if (Owner().GetWorld().GetClock().deltaTime > 0.f) mode->PostUpdate();
    if (transition) {
        if (engine::Camera* cam = camera.Live()) {
            if (!oldModeTransform.Interpolate(*cam, TransitionSpeed(), CheckedTimeMax())) {
                // Cleared before the callbacks, so one that calls SetMode and starts a new blend
                // does not have its flag wiped afterwards.
                transition = false;
                finishedCallbak.Invoke();
            }
        }
    }
    // Camera effects act last, on the finished pose.
    if (EffectManager* effects = EffectManager::Instance()) effects->PostUpdate();
}

// NaN fails the comparison too, so it is reported like zero or a negative time. Times of 0, 0, 1
// and 0 give a warning on the first and the last call. The value is returned unchanged.
float CameraManager::CheckedTimeMax() {
    const float timeMax = TransitionTimeMax();
    if (timeMax > 0.f) {
        reportedTimeMax_ = false;
    } else if (!reportedTimeMax_) {
        engine::Log::Warning("CameraManager: the " + std::string(FastTranslation ? "fast" : "normal") +
                             " transition time " + std::to_string(timeMax) +
                             " is no positive number of seconds; the switch blends without easing out");
        reportedTimeMax_ = true;
    }
    return timeMax;
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::CameraManager, "CameraManager");
