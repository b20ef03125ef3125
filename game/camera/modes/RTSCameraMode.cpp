/*
 * Moves a look point over the ground plane and hangs the camera behind it along the view
 * direction. PostUpdate runs the frame: zoom and angles first, then the moves from keys, drag and
 * screen border, then KeepOnMap, which sets the height and clamps to the map, and last the
 * camera's distance and position. A drag spans several frames: DragMove sets panning and asks for
 * an anchor, Anchor records pointer, look point and camera position once the camera is placed, and
 * later frames measure from that record. After release dragVelocity carries the slide, which
 * locked axes and the map's sides cut back.
 */
#include "game/camera/modes/RTSCameraMode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "game/camera/collision/CameraCollision.h"
#include "game/camera/config/RTSConfig.h"
#include "game/camera/modes/ThirdPersonSteps.h"
#include "game/input/InputManager.h"

namespace game {

namespace {
bool Finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How far into a border zone `d` pixels from its edge lies: 0 outside the zone, rising to 1
// over the "SoftBorder" pixels at the zone's inner side (at once without a soft border).
float BorderWeight(float d, float offset, float soft) {
    // Written as a negated test so that a NaN distance counts as outside the zone.
    if (!(d < offset)) return 0.f;
    return soft > 0.f ? std::clamp((offset - d) / soft, 0.f, 1.f) : 1.f;
}

// -1 near the low edge, +1 near the high one, weighted.
float BorderPush(float at, float size, float offset, float soft) {
    // The low edge wins where the two zones overlap. On a width of 1000 with an offset of 20 and a
    // soft border of 10, a pointer at 15 gives -(20 - 15) / 10 = -0.5 and one at 985 gives 0.5.
    const float low = BorderWeight(at, offset, soft);
    return low > 0.f ? -low : BorderWeight(size - at, offset, soft);
}
}  // namespace

void RTSCameraMode::Init() {
    CameraMode::Init();
    FindConfig<RTSConfig>();
    InitZoom();
    panning = false;
    updatePanTarget = false;
    dragVelocity = engine::Vec3{0.f};
    dragSlowdown = 0.f;
    if (const Config* c = Configuration()) KeepOnMap(*c);
}

void RTSCameraMode::SetCameraTarget(engine::Transform* target) {
    CameraMode::SetCameraTarget(target);
    if (!target) return;
    cameraTarget = target->Position();
    dragVelocity = engine::Vec3{0.f};
    if (const Config* c = Configuration()) KeepOnMap(*c);
}

float RTSCameraMode::GroundHeight() const {
    const Config* c = Configuration();
    if (!c) return cameraTarget.y;
    const engine::Transform* target = Target.Live();
    const float offset = c->GetFloat(keys.GroundOffset);
    return c->GetBool(keys.FollowTargetY) && target ? target->Position().y + offset : offset;
}

// At rotX 0 right is +x and forward is +z; a quarter turn makes them -z and +x. Both have length 1
// and stand at right angles, which Locked relies on when it subtracts projections.
engine::Vec3 RTSCameraMode::GroundRight() const { return {std::cos(rotX), 0.f, -std::sin(rotX)}; }

engine::Vec3 RTSCameraMode::GroundForward() const { return {std::sin(rotX), 0.f, std::cos(rotX)}; }

bool RTSCameraMode::GroundPoint(const engine::Vec2& screen, const engine::Vec3& from, engine::Vec3& point) const {
    const engine::Camera* cam = camera.Live();
    if (!cam) return false;
    engine::Ray ray = cam->ScreenPointToRay(screen);
    // Shifts the ray from the camera's present place to `from`, so a drag can be measured from the
    // anchored position although the camera has moved since.
    ray.origin += from - cam->GetTransform().Position();
    float enter = 0.f;
    if (!groundPlane.Raycast(ray, &enter)) return false;
    point = ray.origin + ray.direction * enter;
    return Finite(point);
}

void RTSCameraMode::Anchor() {
    panMousePosition = InputManager.Live() ? InputManager->GetInput(InputType::Pan, panMousePosition) : panMousePosition;
    panCameraTarget = cameraTarget;
    panCameraPos = camera.Live() ? camera->GetTransform().Position() : cameraTarget;
    updatePanTarget = false;
}

engine::Vec3 RTSCameraMode::DragMove(const Config& c, const game::InputManager& input, float dt) {
    const Input* pan = input.GetInput(InputType::Pan);
    const engine::Vec2* at = pan && pan->Valid ? std::get_if<engine::Vec2>(&pan->Value) : nullptr;
    if (at && c.GetBool(keys.DraggingMove)) {
        if (!panning) {  // grabs the ground once the view stands for this frame
            panning = true;
            updatePanTarget = true;
            dragVelocity = engine::Vec3{0.f};
            return engine::Vec3{0.f};
        }
        // The anchor is out of date until PostUpdate calls Anchor, so the drag adds nothing in
        // this frame.
        if (updatePanTarget) return engine::Vec3{0.f};
        engine::Vec3 grabbed, now;
        if (!GroundPoint(panMousePosition, panCameraPos, grabbed) || !GroundPoint(*at, panCameraPos, now))
            return engine::Vec3{0.f};
        // Measured from the anchor, not from the last frame, so small errors do not add up. If the
        // grabbed point is at x = 10 and the pointer is now over x = 7, the look point belongs 3
        // beyond its anchored x; having already gone 2, it moves 1.
        engine::Vec3 move = panCameraTarget + (grabbed - now) - cameraTarget;
        move.y = 0.f;
        dragVelocity = dt > 0.f ? move / dt : engine::Vec3{0.f};
        return move;
    }
    if (panning) {  // released: the view slides on and stops after "DragMomentum" seconds
        panning = false;
        const float momentum = c.GetFloat(keys.DragMomentum);
        if (momentum > 0.f) {
            // At 12 units a second and a momentum of 0.5 the slide loses 24 units a second each
            // second, so it ends after half a second.
            dragSlowdown = glm::length(dragVelocity) / momentum;
        } else {
            dragVelocity = engine::Vec3{0.f};
        }
    }
    const float speed = glm::length(dragVelocity);
    if (!(speed > 0.f)) return engine::Vec3{0.f};
    const engine::Vec3 move = dragVelocity * dt;
    // Shortens the velocity without turning it; the max stops it at zero instead of letting it
    // reverse, and the test above rules out a division by zero.
    dragVelocity *= std::max(speed - dragSlowdown * dt, 0.f) / speed;
    return move;
}

engine::Vec3 RTSCameraMode::BorderMove(const Config& c, float dt) const {
    if (panning || !c.GetBool(keys.ScreenBorderMove)) return engine::Vec3{0.f};
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::Vec2 m = engine::Input::MousePosition();
    // A pointer off the screen (or no screen) moves nothing.
    if (!(width > 0.f && height > 0.f) || m.x < 0.f || m.y < 0.f || m.x > width || m.y > height)
        return engine::Vec3{0.f};
    const float offset = c.GetFloat(keys.ScreenBorderOffset), soft = c.GetFloat(keys.SoftBorder);
    const engine::Vec2 push{BorderPush(m.x, width, offset, soft), BorderPush(m.y, height, offset, soft)};
    if (!ThirdPersonSteps::NonZero(push)) return engine::Vec3{0.f};
    return (GroundRight() * push.x + GroundForward() * push.y) *
           (c.GetFloat(keys.ScreenBorderSpeed) * GetZoomFactor() * MoveScale * dt);
}

engine::Vec3 RTSCameraMode::Locked(const Config& c, const engine::Vec3& move) const {
    engine::Vec3 out = move;
    if (c.GetBool(keys.DisableHorizontal)) out -= GroundRight() * glm::dot(out, GroundRight());
    if (c.GetBool(keys.DisableVertical)) out -= GroundForward() * glm::dot(out, GroundForward());
    return out;
}

void RTSCameraMode::KeepOnMap(const Config& c) {
    const float h = GroundHeight();
    groundPlane = engine::Plane(engine::Vector::Up, engine::Vec3(0.f, h, 0.f));
    cameraTarget.y = h;
    const engine::Vec2 center = c.GetVector2(keys.MapCenter);
    // The absolute value keeps the lower bound at or below the upper one, as std::clamp requires.
    // The y components are measured along world z: a center of 10 and a size of 40 allow -10 to
    // 30.
    const engine::Vec2 half = glm::abs(c.GetVector2(keys.MapSize)) * 0.5f;
    if (!(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(half.x) && std::isfinite(half.y)))
        return;
    const float x = std::clamp(cameraTarget.x, center.x - half.x, center.x + half.x);
    const float z = std::clamp(cameraTarget.z, center.y - half.y, center.y + half.y);
    if (x != cameraTarget.x) dragVelocity.x = 0.f;
    if (z != cameraTarget.z) dragVelocity.z = 0.f;
    cameraTarget.x = x;
    cameraTarget.z = z;
}

void RTSCameraMode::PostUpdate() {
    game::InputManager* input = InputManager.Live();
    engine::Camera* cam = camera.Live();
    const Config* c = Configuration();
    if (disableInput || !input || !cam || !c) return;
    const float dt = engine::Time::DeltaTime();
    cam->FieldOfView = c->GetFloat(keys.FOV);
    if (UpdateZoomAndAngles(*input) && panning) updatePanTarget = true;
    // Renewed before DragMove casts its rays, since the target's height may have changed after the
    // last frame.
    groundPlane = engine::Plane(engine::Vector::Up, engine::Vec3(0.f, GroundHeight(), 0.f));

    engine::Vec3 keyMove{0.f};
    const engine::Vec2 pressed = input->GetInput(InputType::Move, engine::Vec2(0.f));
    if (c->GetBool(keys.KeyMove) && ThirdPersonSteps::NonZero(pressed))
        keyMove = Locked(*c, (GroundRight() * pressed.x + GroundForward() * pressed.y) *
                                 (c->GetFloat(keys.MoveSpeed) * GetZoomFactor() * MoveScale * dt));
    const engine::Vec3 drag = DragMove(*c, *input, dt);  // first: a drag holds the border still
    const engine::Vec3 move = keyMove + Locked(*c, drag + BorderMove(*c, dt));
    // DragMove takes the velocity from the unlocked move; without this the slowdown set at release
    // would count speed along an axis on which the view is held.
    dragVelocity = Locked(*c, dragVelocity);
    // A NaN or infinite step is dropped, because once added it would stay in the look point.
    if (Finite(move)) {
        cameraTarget += move;
        // Keys moving the view during a drag carry the grabbed ground along.
        if (panning) {
            panCameraTarget += keyMove;
            panCameraPos += keyMove;
        }
    }
    KeepOnMap(*c);

    float distance = targetZoom;
    if (CameraCollision* walls = collision.Live(); walls && !IsOrthoCamera()) {
        float ratio = 1.f, clear = targetZoom;
        walls->ProcessCollision(cameraTarget, cameraTarget, ViewDirection(), targetZoom, ratio, clear);
        distance = std::min(targetZoom, clear);
    }
    engine::Transform& t = cam->GetTransform();
    // The direction is set first because the position below is computed from the transform's
    // forward.
    t.SetForward(ViewDirection());
    targetDistance = distance;
    t.SetPosition(cameraTarget - t.Forward() * distance);
    // A drag grabs the ground from the view it sees.
    if (panning && updatePanTarget) Anchor();
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::RTSCameraMode, "RTSCameraMode");
