/*
 * Poses a two-bone arm on top of the animated pose, using two helper transforms that OnStart
 * creates and AfterFrame reuses. Each frame the world rotations are saved first, then the root is
 * put in its fixed rotation, the arm is aimed and bent, and the result is blended with the saved
 * pose. Bone lengths are measured once at start, so the bend relies on them staying constant.
 */
#include "game/player/animation/RealFixedJoint.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::RealFixedJoint, "RealFixedJoint");

namespace game {

void RealFixedJoint::OnStart() {
    engine::World& world = Owner().GetWorld();
    engine::SceneObject& start = world.CreateObject("JointStart");
    engine::SceneObject& end = world.CreateObject("JointEnd");
    end.GetTransform().SetParent(&start.GetTransform(), false);
    armIK.Reset(&start.GetTransform());
    armRotation.Reset(&end.GetTransform());
    const engine::Transform* fore = Forearm.Get();
    const engine::Transform* hand = Hand.Get();
    if (!fore || !hand) return;
    upperArmLength = glm::distance(GetTransform().Position(), fore->Position());
    forearmLength = glm::distance(fore->Position(), hand->Position());
    armLength = upperArmLength + forearmLength;
}

void RealFixedJoint::TurnTowardsTarget(engine::Transform& bone, const engine::Transform& next, const glm::vec3& target) {
    engine::Transform* ik = armIK.Get();
    engine::Transform* rotation = armRotation.Get();
    ik->SetPosition(bone.Position());
    ik->LookAt(next.Position());
    // The child takes the bone's rotation while its parent looks along the bone, so it holds the
    // offset between the two; turning the parent onto the target then carries that offset along.
    rotation->SetPositionAndRotation(bone.Position(), bone.Rotation());
    ik->LookAt(target);
    bone.SetRotation(rotation->Rotation());
}

void RealFixedJoint::AfterFrame() {
    engine::Transform* fore = Forearm.Get();
    engine::Transform* hand = Hand.Get();
    engine::Transform* target = Target.Get();
    engine::Transform* root = RooTransform.Get();
    if (!fore || !hand || !target || !root || !armIK.Get() || !armRotation.Get()) return;
    engine::Transform& own = GetTransform();

    const glm::quat ownBefore = own.Rotation();
    const glm::quat foreBefore = fore->Rotation();
    const glm::quat rootBefore = root->Rotation();
    root->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    root->SetEulerAngles(OfsetRotation);

    const glm::vec3 goal = target->Position();
    TurnTowardsTarget(own, *fore, goal);

    const float upper = upperArmLength, forearm = forearmLength;
    // Cosine rule for the shoulder angle: with both bones 0.3 and the target 2 away, d is cut to
    // 0.5, the cosine is 0.25 / 1 / 0.3 = 0.833 and the angle about 34 degrees.
    const float d = std::min(glm::distance(own.Position(), goal), armLength - ReachMargin);
    const float angle = glm::degrees(std::acos(((upper * upper - forearm * forearm + d * d) / (2.f * d)) / upper));
    if (!std::isfinite(angle)) {
        // Too close for the triangle: turned towards the target, unbent.
        root->SetRotation(rootBefore);
        return;
    }
    own.RotateAround(own.Position(), own.Forward(), -angle);
    // Aimed after the upper arm has bent, so the direction starts from the elbow's new place.
    TurnTowardsTarget(*fore, *hand, goal);
    own.RotateAround(own.Position(), goal - own.Position(), elbowAngle);

    Transition = std::clamp(Transition, 0.f, 1.f);
    // The offsets below are added after this blend, so they apply in full even at Transition 0.
    own.SetRotation(glm::slerp(ownBefore, own.Rotation(), Transition));
    fore->SetRotation(glm::slerp(foreBefore, fore->Rotation(), Transition));
    fore->SetEulerAngles(fore->EulerAngles() + ForearmOfsetRotation);
    own.SetEulerAngles(own.EulerAngles() + HandOfsetRotation);
    root->SetRotation(rootBefore);
}

}  // namespace game
