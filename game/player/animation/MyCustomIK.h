#pragma once
// A two-bone limb solver with elbow targets: the motorcycle rider's hands reach for the
// handlebar through it. After animation, each enabled limb whose targets moved bends its upper
// arm and forearm so that the hand reaches the target (or points at it, stretched to just short
// of full length, when it is out of reach) with the elbow towards the elbow target, and the hand
// takes the target's rotation. The seat switches the rider's two limbs on once he sits and off
// when he leaves.

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class SceneObject;
}

namespace game {

class MyCustomIK : public engine::Component {
public:
    // How far short of full extension an unreachable target leaves the limb.
    static constexpr float ReachMargin = 0.0001f;
    // Target movements below this (squared distance) and rotation changes with a larger dot
    // product count as standing still.
    static constexpr float MinSquaredMove = 1e-10f;
    static constexpr float SameRotationDot = 0.999999f;

    struct Limb {
        std::string LimbName;
        engine::Ref<engine::Transform> upperArm;
        engine::Ref<engine::Transform> forearm;
        engine::Ref<engine::Transform> hand;
        // Where the hand goes (its rotation becomes the hand's), and the side toward which the
        // elbow bends.
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Transform> elbowTarget;
        glm::vec3 LastFrameTargetPosition{0.f};
        glm::vec3 LastFrameElbowTargetPosition{0.f};
        glm::quat LastFrameTargetRotation{1.f, 0.f, 0.f, 0.f};
        glm::quat LastFrameElbowTargetRotation{1.f, 0.f, 0.f, 0.f};
        bool IsEnabled = true;
        // Kept within 0..1; the solution is always applied in full.
        float Weight = 1.f;
        // The rest pose (world rotations) and the targets relative to the shoulder in it.
        glm::quat upperArmStartRotation{1.f, 0.f, 0.f, 0.f};
        glm::quat forearmStartRotation{1.f, 0.f, 0.f, 0.f};
        glm::quat handStartRotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 targetRelativeStartPosition{0.f};
        glm::vec3 elbowTargetRelativeStartPosition{0.f};
        // The auxiliary frames made at start: owner -> parentForAxis -> upper arm -> forearm ->
        // hand.
        engine::Ref<engine::SceneObject> upperArmAxisCorrection;
        engine::Ref<engine::SceneObject> forearmAxisCorrection;
        engine::Ref<engine::SceneObject> handAxisCorrection;
        engine::Ref<engine::SceneObject> parentForAxis;

        // The rest pose and the auxiliary frames, under `owner`.
        void Initialialization(engine::SceneObject& owner);
        // Whether a target moved or turned since the last solve.
        bool NeedToRecalculate() const;
        // Bends the limb towards its target. A target at the shoulder or a triangle that has
        // no solution (a non-finite angle) leaves the pose as it is.
        void CalculateIK();

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("LimbName", &Limb::LimbName);
            v.Field("upperArm", &Limb::upperArm);
            v.Field("forearm", &Limb::forearm);
            v.Field("hand", &Limb::hand);
            v.Field("target", &Limb::target);
            v.Field("elbowTarget", &Limb::elbowTarget);
            v.Field("IsEnabled", &Limb::IsEnabled);
            v.Field("Weight", &Limb::Weight);
        }

    private:
        // Records the targets as solved.
        void RememberTargets();
    };

    std::vector<Limb> Limbs;

    // Each limb's rest pose and frames.
    void OnStart() override;
    // Each enabled limb whose targets moved is solved, after animation.
    void AfterFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Limbs", &MyCustomIK::Limbs);
    }
};

}  // namespace game
