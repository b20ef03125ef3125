/*
 * Bends three-bone limbs so that the hand reaches a target and takes its rotation. At start each
 * limb records its rest pose and builds a chain of helper frames. After each frame, limbs whose
 * target or elbow target has moved or turned are solved: the bones are hung under the frames, the
 * frames are aimed, and the bones return to their own parents with the new rotations. The rest
 * pose has to be recorded before the first solve.
 */
#include "game/player/animation/MyCustomIK.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(game::MyCustomIK, "MyCustomIK");

namespace game {

namespace {

constexpr glm::vec3 kWorldUp{0.f, 1.f, 0.f};

// The new object starts at its parent's origin, because its local transform is kept when it is
// attached.
engine::SceneObject& Frame(engine::World& world, const std::string& name, engine::Transform& parent) {
    engine::SceneObject& frame = world.CreateObject(name);
    frame.GetTransform().SetParent(&parent, false);
    return frame;
}

// A bone's place in the tree before the solve borrows it.
struct BonePlace {
    engine::Transform* parent = nullptr;
    glm::vec3 localScale{1.f};
    glm::vec3 localPosition{0.f};

    explicit BonePlace(const engine::Transform& bone)
        : parent(bone.Parent()), localScale(bone.LocalScale()), localPosition(bone.LocalPosition()) {}
    // Back under its parent with its scale and offset, keeping the new world rotation.
    void Restore(engine::Transform& bone) const {
        // The world rotation is read before the parent changes and written last, so the solved
        // pose survives the return of the local scale and offset.
        const glm::quat solved = bone.Rotation();
        bone.SetParent(parent, true);
        bone.SetLocalScale(localScale);
        bone.SetLocalPosition(localPosition);
        bone.SetRotation(solved);
    }
};

}  // namespace

// Has to run while the limb is in its rest pose, since each solve starts from the rotations stored
// here. The frames are nested axis, upper arm, forearm, hand, so turning one carries those after
// it. Each call creates a new set.
void MyCustomIK::Limb::Initialialization(engine::SceneObject& owner) {
    engine::Transform* upper = upperArm.Get();
    if (upper) upperArmStartRotation = upper->Rotation();
    if (const engine::Transform* fore = forearm.Get()) forearmStartRotation = fore->Rotation();
    if (const engine::Transform* h = hand.Get()) handStartRotation = h->Rotation();
    if (const engine::Transform* elbow = elbowTarget.Get(); elbow && upper)
        elbowTargetRelativeStartPosition = elbow->Position() - upper->Position();
    engine::World& world = owner.GetWorld();
    engine::SceneObject& axis = Frame(world, "IK_" + LimbName, owner.GetTransform());
    engine::SceneObject& upperFrame = Frame(world, "upperArmAxisCorrection_" + LimbName, axis.GetTransform());
    engine::SceneObject& foreFrame = Frame(world, "forearmAxisCorrection_" + LimbName, upperFrame.GetTransform());
    engine::SceneObject& handFrame = Frame(world, "handAxisCorrection_" + LimbName, foreFrame.GetTransform());
    parentForAxis.Reset(&axis);
    upperArmAxisCorrection.Reset(&upperFrame);
    forearmAxisCorrection.Reset(&foreFrame);
    handAxisCorrection.Reset(&handFrame);
    // With zero as the last position, a target away from the origin counts as moved on the first
    // check and the limb gets its first solve.
    LastFrameTargetPosition = glm::vec3(0.f);
    LastFrameElbowTargetPosition = glm::vec3(0.f);
}

// Compares with the targets of the last completed solve, not of the last frame, so slow drift adds
// up until it passes the threshold. A missing target counts as still.
bool MyCustomIK::Limb::NeedToRecalculate() const {
    auto moved = [](const engine::Transform* t, const glm::vec3& last) {
        if (!t) return false;
        const glm::vec3 d = t->Position() - last;
        return glm::dot(d, d) >= MinSquaredMove;
    };
    auto turned = [](const engine::Transform* t, const glm::quat& last) {
        // For unit quaternions the dot product nears 1 as the rotations agree. Written with a
        // negation, so a value that is not a number also leads to a solve.
        return t && !(glm::dot(t->Rotation(), last) > SameRotationDot);
    };
    const engine::Transform* t = target.Get();
    const engine::Transform* e = elbowTarget.Get();
    return moved(t, LastFrameTargetPosition) || moved(e, LastFrameElbowTargetPosition) ||
           turned(t, LastFrameTargetRotation) || turned(e, LastFrameElbowTargetRotation);
}

void MyCustomIK::Limb::RememberTargets() {
    if (const engine::Transform* t = target.Get()) {
        LastFrameTargetPosition = t->Position();
        LastFrameTargetRotation = t->Rotation();
    }
    if (const engine::Transform* e = elbowTarget.Get()) {
        LastFrameElbowTargetPosition = e->Position();
        LastFrameElbowTargetRotation = e->Rotation();
    }
}

void MyCustomIK::Limb::CalculateIK() {
    engine::Transform* goal = target.Get();
    if (!goal) {
        // Forgets the old offset, so that the next target is measured afresh below, where zero
        // stands for not measured yet.
        targetRelativeStartPosition = glm::vec3(0.f);
        return;
    }
    engine::Transform* upper = upperArm.Get();
    engine::Transform* fore = forearm.Get();
    engine::Transform* h = hand.Get();
    if (targetRelativeStartPosition == glm::vec3(0.f) && upper)
        targetRelativeStartPosition = goal->Position() - upper->Position();
    engine::Transform* axis = parentForAxis.Get() ? &parentForAxis->GetTransform() : nullptr;
    engine::Transform* upperFrame = upperArmAxisCorrection.Get() ? &upperArmAxisCorrection->GetTransform() : nullptr;
    engine::Transform* foreFrame = forearmAxisCorrection.Get() ? &forearmAxisCorrection->GetTransform() : nullptr;
    engine::Transform* handFrame = handAxisCorrection.Get() ? &handAxisCorrection->GetTransform() : nullptr;
    if (!upper || !fore || !h || !axis || !upperFrame || !foreFrame || !handFrame) return;
    engine::Transform* elbow = elbowTarget.Get();

    const float a = glm::distance(upper->Position(), fore->Position());
    const float b = glm::distance(fore->Position(), h->Position());
    // Out of reach, the distance is cut to just under the limb's full length, so a triangle still
    // exists and the elbow stays slightly bent.
    const float d = std::min(glm::distance(upper->Position(), goal->Position()), a + b - ReachMargin);
    // The law of cosines gives the angle at the shoulder between the upper arm and the line to the
    // target. For a = 3, b = 4 and d = 5 it is acos((9 - 16 + 25) / 10 / 3) = acos(0.6), about 53
    // degrees.
    const float angle = std::acos(((a * a - b * b + d * d) / (2.f * d)) / a);
    // A target at the shoulder, or a triangle without a solution: the pose stays.
    if (!(d > 0.f) || !std::isfinite(angle)) return;

    // Both targets are moved during the solve, so their real places are kept here and put back
    // before the frames are aimed.
    const glm::vec3 goalAt = goal->Position();
    const glm::vec3 elbowAt = elbow ? elbow->Position() : upper->Position() + kWorldUp;
    // Has to be taken before the first SetParent below, which would replace the parents and local
    // values to be restored.
    const BonePlace upperPlace(*upper), forePlace(*fore), handPlace(*h);

    goal->SetPosition(targetRelativeStartPosition + upper->Position());
    if (elbow) elbow->SetPosition(elbowTargetRelativeStartPosition + upper->Position());
    // Starting from the rest pose each time keeps the result independent of the last solve and of
    // what an animation did to the bones.
    upper->SetRotation(upperArmStartRotation);
    fore->SetRotation(forearmStartRotation);
    h->SetRotation(handStartRotation);

    axis->SetPosition(upper->Position());
    // Sets the plane of the bend: forward runs to the target and up leans towards the elbow
    // target, or to world up without one.
    axis->LookAt(goalAt, elbowAt - axis->Position());

    upperFrame->SetPosition(upper->Position());
    // Each frame is laid along its bone before the bone is attached with its world pose kept.
    // Turning the frame then turns the bone correctly whatever the bone's own axes are.
    upperFrame->LookAt(fore->Position(), kWorldUp);
    upper->SetParent(upperFrame, true);
    foreFrame->SetPosition(fore->Position());
    foreFrame->LookAt(h->Position(), kWorldUp);
    fore->SetParent(foreFrame, true);
    handFrame->SetPosition(h->Position());
    h->SetParent(handFrame, true);

    goal->SetPosition(goalAt);
    if (elbow) elbow->SetPosition(elbowAt);

    // The upper arm is aimed straight at the target and then tilted by the shoulder angle in the
    // axis frame. That carries the forearm's frame to the elbow's place, from where it is aimed at
    // the target.
    upperFrame->LookAt(goalAt, kWorldUp);
    glm::vec3 euler = upperFrame->LocalEulerAngles();
    euler.x -= glm::degrees(angle);
    upperFrame->SetLocalEulerAngles(euler);
    // The forearm's frame already lies straight ahead of this one, so only the roll about the bone
    // is settled here.
    upperFrame->LookAt(foreFrame->Position(), kWorldUp);
    foreFrame->LookAt(goalAt, kWorldUp);
    handFrame->SetRotation(goal->Rotation());
    upperFrame->LookAt(foreFrame->Position(), kWorldUp);

    Weight = std::clamp(Weight, 0.f, 1.f);

    // From the shoulder outwards: where the bones are nested, restoring a parent later would move
    // and turn a child already in place.
    upperPlace.Restore(*upper);
    forePlace.Restore(*fore);
    handPlace.Restore(*h);
    h->SetRotation(goal->Rotation());
    // Reached only by a completed solve. After an early return the targets still count as moved,
    // and the limb is tried again next frame.
    RememberTargets();
}

void MyCustomIK::OnStart() {
    for (Limb& limb : Limbs) limb.Initialialization(Owner());
}

// A limb whose targets stayed still isn't touched, so its bones keep the rotations they have at
// that time.
void MyCustomIK::AfterFrame() {
    for (Limb& limb : Limbs)
        if (limb.IsEnabled && limb.NeedToRecalculate()) limb.CalculateIK();
}

}  // namespace game
