#pragma once
// Look-at and limb goals an animator collects for its inverse-kinematics pass. Scripts set
// them in their IK hook (Component::OnIKPass); the values are kept for the pose solver and
// can be read back until the next pass clears the weights.

#include <array>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Enum.h"

namespace engine {

enum class IKGoal : int32_t { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
inline constexpr EnumEntry<IKGoal> kIKGoalNames[] = {
    {IKGoal::LeftFoot, "LeftFoot"}, {IKGoal::RightFoot, "RightFoot"},
    {IKGoal::LeftHand, "LeftHand"}, {IKGoal::RightHand, "RightHand"}};
constexpr std::span<const EnumEntry<IKGoal>> EnumMembers(IKGoal) { return kIKGoalNames; }

enum class IKHint : int32_t { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };
inline constexpr EnumEntry<IKHint> kIKHintNames[] = {
    {IKHint::LeftKnee, "LeftKnee"}, {IKHint::RightKnee, "RightKnee"},
    {IKHint::LeftElbow, "LeftElbow"}, {IKHint::RightElbow, "RightElbow"}};
constexpr std::span<const EnumEntry<IKHint>> EnumMembers(IKHint) { return kIKHintNames; }

struct LookAtGoal {
    glm::vec3 position{0.f};
    float weight = 0.f;
    float bodyWeight = 0.f;
    float headWeight = 1.f;
    float eyesWeight = 0.f;
    float clampWeight = 0.5f;
};

struct LimbGoal {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float positionWeight = 0.f;
    float rotationWeight = 0.f;
};

struct LimbHint {
    glm::vec3 position{0.f};
    float positionWeight = 0.f;
};

struct IKTargets {
    LookAtGoal lookAt;
    std::array<LimbGoal, 4> goals{};
    std::array<LimbHint, 4> hints{};

    // Weights back to 0 before a new pass; positions and rotations stay.
    void ClearWeights() {
        lookAt.weight = 0.f;
        for (auto& g : goals) g.positionWeight = g.rotationWeight = 0.f;
        for (auto& h : hints) h.positionWeight = 0.f;
    }
};

}  // namespace engine
