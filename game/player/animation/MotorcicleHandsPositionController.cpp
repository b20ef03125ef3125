/*
 * Turns the local z angle of a handlebar into one signed blend per frame and applies it to the
 * rider's bones. The sign picks the turn pose of each arm bone and the size sets how far it goes,
 * while spine and chest use the size alone.
 */
#include "game/player/animation/MotorcicleHandsPositionController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/math/Quaternion.h"

ENGINE_REGISTER_COMPONENT(game::MotorcicleHandsPositionController, "MotorcicleHandsPositionController");

namespace game {

// Converted on first use and then kept, so a later change to rotation has no effect while rotInit
// is set.
const glm::quat& MotorcicleHandsPositionController::BoneState::QRotation() {
    if (!rotInit) {
        _QRotation = engine::Quaternion::Euler(rotation);
        rotInit = true;
    }
    return _QRotation;
}

void MotorcicleHandsPositionController::BoneHandler::Apply(float t) {
    curState = t < 0.f ? &TurnLeftState : &TurnRightState;
    if (engine::Transform* b = bone.Live())
        b->SetLocalRotation(glm::slerp(MiddleState.QRotation(), curState->QRotation(), std::abs(t)));
}

// An angle of 350 wraps to -10, and with a zero angle of 0 and a maximum of 30 gives -10 / 30,
// about -0.33. A maximum of zero or a result that isn't finite gives the middle pose.
float MotorcicleHandsPositionController::SteeringBlend(float degrees) const {
    float angle = std::fmod(degrees, 360.f);
    if (angle <= -180.f) angle += 360.f;
    if (angle > 180.f) angle -= 360.f;
    if (!(MaxSteeringAngle != 0.f)) return 0.f;
    const float t = (angle - ZeroSteeringAngle) / MaxSteeringAngle;
    return std::isfinite(t) ? std::clamp(t, -1.f, 1.f) : 0.f;
}

void MotorcicleHandsPositionController::OnFrame() {
    const engine::Transform* bar = SteeringWheel.Live();
    if (!bar) return;
    const float t = SteeringBlend(bar->LocalEulerAngles().z);
    for (Arm* arm : {&LeftArm, &RightArm}) {
        arm->Upperarm.Apply(t);
        arm->Forearm.Apply(t);
    }
    const float blend = std::abs(t);
    // A zero pose of exactly (0, 0, 0) counts as not set, and the bone is left alone.
    if (spine.zeroSpinePosition != glm::vec3(0.f))
        if (engine::Transform* s = spine.spineTransform.Live())
            s->SetLocalRotation(glm::slerp(engine::Quaternion::Euler(spine.zeroSpinePosition), engine::Quaternion::Euler(spine.maxSpinePosition), blend));
    if (spine.zeroChestPosition != glm::vec3(0.f))
        if (engine::Transform* c = spine.chestTransform.Live())
            c->SetLocalRotation(glm::slerp(engine::Quaternion::Euler(spine.zeroChestPosition), engine::Quaternion::Euler(spine.maxChestPosition), blend));
}

}  // namespace game
