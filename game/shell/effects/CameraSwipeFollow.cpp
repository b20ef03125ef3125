/*
 * OnStart takes the starting angles, and AfterFrame adds the drag of the first touch to them and
 * places the camera anew from the target's position. The pose is rebuilt each frame even without a
 * touch, so the camera follows a moving target.
 */
#include "game/shell/effects/CameraSwipeFollow.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"

ENGINE_REGISTER_COMPONENT(game::CameraSwipeFollow, "CameraSwipeFollow");

namespace game {

void CameraSwipeFollow::OnStart() {
    x = StartYaw;
    y = Owner().GetTransform().EulerAngles().x;
    if (engine::Body* body = GetComponent<engine::Body>()) body->SetConstraints(engine::BodyConstraints::FreezeRotation);
}

void CameraSwipeFollow::AfterFrame() {
    const engine::Transform* around = target.Get();
    if (!around) return;
    if (engine::Input::TouchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            // A drag of 10 units at speed 120 turns the camera by 10 x 120 x 0.01 = 12 degrees.
            x += touch.deltaPosition.x * xSpeed * 0.01f;
            y -= touch.deltaPosition.y * ySpeed * 0.01f;
        }
    }
    // A pitch beyond a full turn comes back by one turn before the limits apply: 370 becomes 10.
    // yMinLimit must not exceed yMaxLimit, as std::clamp requires.
    if (y < -360.f) y += 360.f;
    if (y > 360.f) y -= 360.f;
    y = std::clamp(y, yMinLimit, yMaxLimit);
    const engine::Quat rotation = engine::Quaternion::Euler(y, x, 0.f);
    engine::Transform& self = Owner().GetTransform();
    self.SetRotation(rotation);
    // The offset is turned by the camera's own rotation, which sets it `distance` behind the
    // target along its view axis and keeps the target in the centre.
    self.SetPosition(around->Position() + rotation * glm::vec3(0.f, 0.f, -distance));
}

}  // namespace game
