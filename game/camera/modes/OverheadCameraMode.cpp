/*
 * Turns the Zoom and Rotate inputs into a zoom position, a yaw and a pitch, and leaves placing the
 * camera to the derived mode. InitZoom has to run before the first UpdateZoomAndAngles, which
 * changes targetZoom relative to its present value. The pitch has no input of its own: it is
 * worked out again from targetZoom on each update.
 */
#include "game/camera/modes/OverheadCameraMode.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/camera/Math.h"
#include "game/input/InputManager.h"

namespace game {

namespace {
constexpr float kOverheadDeg2Rad = 0.017453292f;
}

void OverheadCameraMode::InitZoom() {
    const Config* c = Configuration();
    const engine::Camera* cam = camera.Live();
    if (c && cam) targetZoom = IsOrthoCamera() ? cam->OrthographicSize : c->GetFloat(keys.Distance);
    if (c) rotX = c->GetFloat(keys.DefaultAngleX) * kOverheadDeg2Rad;
}

float OverheadCameraMode::ZoomPitch() const {
    const Config* c = Configuration();
    if (!c) return 0.f;
    const bool ortho = IsOrthoCamera();
    const float t = Math::NormalizeValueInRange(targetZoom, c->GetFloat(ortho ? "OrthoMin" : "DistanceMin"),
                                                c->GetFloat(ortho ? "OrthoMax" : "DistanceMax"));
    // A straight blend between the two angles: with 30 close in, 70 far out and t at 0.25, the
    // pitch is 40.
    return c->GetFloat(keys.AngleZoomMin) + (c->GetFloat(keys.AngleY) - c->GetFloat(keys.AngleZoomMin)) * t;
}

void OverheadCameraMode::Zoom(float amount) {
    const Config* c = Configuration();
    const bool ortho = IsOrthoCamera();
    const float lo = c->GetFloat(ortho ? "OrthoMin" : "DistanceMin");
    const float hi = c->GetFloat(ortho ? "OrthoMax" : "DistanceMax");
    // Sorted bounds keep the clamp valid if the configured limits are swapped.
    targetZoom = std::clamp(targetZoom - amount * c->GetFloat(keys.ZoomSpeed), std::min(lo, hi), std::max(lo, hi));
    // The orthographic size takes effect here at once, while a distance is only stored for the
    // derived mode to apply.
    if (ortho) camera->OrthographicSize = targetZoom;
}

bool OverheadCameraMode::UpdateZoomAndAngles(const game::InputManager& input) {
    const Config* c = Configuration();
    const float zoomBefore = targetZoom, yawBefore = rotX;
    const float zoom = input.GetInput(InputType::Zoom, 0.f);
    if (zoom != 0.f && c->GetBool(keys.EnableZoom)) Zoom(zoom);
    activateTimeout -= engine::Time::DeltaTime();
    if (!c->GetBool(keys.EnableRotation) || activateTimeout > 0.f) {
        // Assigned on each update, so Rotate input during the hold is dropped and not saved up.
        rotX = c->GetFloat(keys.DefaultAngleX) * kOverheadDeg2Rad;
    } else {
        rotX += input.GetInput(InputType::Rotate, engine::Vec2(0.f)).x * c->GetFloat(keys.RotationSpeed) * InputScale;
    }
    // ZoomPitch counts degrees downward and rotY is an elevation in radians, so 40 becomes about
    // -0.698.
    rotY = -ZoomPitch() * kOverheadDeg2Rad;
    return targetZoom != zoomBefore || rotX != yawBefore;
}

engine::Vec3 OverheadCameraMode::ViewDirection() const {
    engine::Vec3 dir;
    Math::ToCartesian(rotX, rotY, dir);
    return dir;
}

}  // namespace game
