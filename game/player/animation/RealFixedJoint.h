#pragma once
// A second two-bone arm solver, on an upper-arm bone: after animation it turns the upper arm
// and forearm towards a target with a bend worked out from the bone lengths, turns the elbow by
// a fixed angle about the shoulder-to-target line, blends from the animated pose by Transition
// and adds fixed rotation offsets. The rig's root is held in a fixed rotation while it works
// and given its own back after. A target closer than the bones allow leaves the arm turned
// towards it unbent.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class RealFixedJoint : public engine::Component {
public:
    // How far short of full extension an unreachable target leaves the arm.
    static constexpr float ReachMargin = 0.1f;

    bool Debug = false;
    engine::Ref<engine::Transform> Forearm;
    engine::Ref<engine::Transform> Hand;
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> RooTransform;
    glm::vec3 OfsetRotation{90.f, 0.f, 0.f};
    glm::vec3 ForearmOfsetRotation{90.f, 0.f, 0.f};
    glm::vec3 HandOfsetRotation{90.f, 0.f, 0.f};
    float Transition = 0.1f;
    // Degrees the elbow turns about the shoulder-to-target line.
    float elbowAngle = 0.f;
    // --- state
    engine::Ref<engine::Transform> armIK;
    engine::Ref<engine::Transform> armRotation;
    float upperArmLength = 0.f;
    float forearmLength = 0.f;
    float armLength = 0.f;

    // The two helper objects "JointStart" and "JointEnd", and the bone lengths of the pose.
    void OnStart() override;
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Debug", &RealFixedJoint::Debug);
        v.Field("Forearm", &RealFixedJoint::Forearm);
        v.Field("Hand", &RealFixedJoint::Hand);
        v.Field("Target", &RealFixedJoint::Target);
        v.Field("RooTransform", &RealFixedJoint::RooTransform);
        v.Field("OfsetRotation", &RealFixedJoint::OfsetRotation);
        v.Field("ForearmOfsetRotation", &RealFixedJoint::ForearmOfsetRotation);
        v.Field("HandOfsetRotation", &RealFixedJoint::HandOfsetRotation);
        v.Field("Transition", &RealFixedJoint::Transition);
        v.Field("elbowAngle", &RealFixedJoint::elbowAngle);
    }

private:
    // `bone` takes the rotation that turns its direction towards `next` onto the direction
    // towards the target, through the two helpers.
    void TurnTowardsTarget(engine::Transform& bone, const engine::Transform& next, const glm::vec3& target);
};

}  // namespace game
