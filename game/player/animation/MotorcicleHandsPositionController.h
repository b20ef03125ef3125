#pragma once
// Poses the motorcycle rider's arms, spine and chest from the handlebar's angle: each bone
// blends from its middle pose towards its left-turn or right-turn pose by how far the bar is
// turned (up to MaxSteeringAngle either side of ZeroSteeringAngle); the spine and chest lean
// the same way for both turns.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathFieldCodecs.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class MotorcicleHandsPositionController : public engine::Component {
public:
    // A pose of one bone: local Euler angles in degrees, turned into a rotation once.
    struct BoneState {
        glm::vec3 rotation{0.f};
        glm::quat _QRotation{1.f, 0.f, 0.f, 0.f};
        bool rotInit = false;

        const glm::quat& QRotation();

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("rotation", &BoneState::rotation);
        }
    };
    struct BoneHandler {
        // The turn pose in use: left for a left turn, else right.
        BoneState* curState = nullptr;
        engine::Ref<engine::Transform> bone;
        BoneState TurnLeftState;
        BoneState MiddleState;
        BoneState TurnRightState;

        // The bone's local rotation for the blend t in [-1, 1].
        void Apply(float t);

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("bone", &BoneHandler::bone);
            v.Field("TurnLeftState", &BoneHandler::TurnLeftState);
            v.Field("MiddleState", &BoneHandler::MiddleState);
            v.Field("TurnRightState", &BoneHandler::TurnRightState);
        }
    };
    struct Arm {
        BoneHandler Upperarm;
        BoneHandler Forearm;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("Upperarm", &Arm::Upperarm);
            v.Field("Forearm", &Arm::Forearm);
        }
    };
    // The "positions" are local Euler angles in degrees.
    struct Spine {
        engine::Ref<engine::Transform> spineTransform;
        glm::vec3 maxSpinePosition{0.f};
        glm::vec3 zeroSpinePosition{0.f};
        engine::Ref<engine::Transform> chestTransform;
        glm::vec3 maxChestPosition{0.f};
        glm::vec3 zeroChestPosition{0.f};

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("spineTransform", &Spine::spineTransform);
            v.Field("maxSpinePosition", &Spine::maxSpinePosition);
            v.Field("zeroSpinePosition", &Spine::zeroSpinePosition);
            v.Field("chestTransform", &Spine::chestTransform);
            v.Field("maxChestPosition", &Spine::maxChestPosition);
            v.Field("zeroChestPosition", &Spine::zeroChestPosition);
        }
    };

    Spine spine;
    Arm LeftArm;
    Arm RightArm;
    engine::Ref<engine::Transform> SteeringWheel;
    float MaxSteeringAngle = 30.f;
    float ZeroSteeringAngle = 0.f;

    // The blend of a handlebar whose local z angle is `degrees`: -1 full left .. 1 full right.
    // The angle is read in (-180, 180], so a bar turned a little left blends to the left.
    float SteeringBlend(float degrees) const;

    void OnFrame() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("spine", &MotorcicleHandsPositionController::spine);
        v.Field("LeftArm", &MotorcicleHandsPositionController::LeftArm);
        v.Field("RightArm", &MotorcicleHandsPositionController::RightArm);
        v.Field("SteeringWheel", &MotorcicleHandsPositionController::SteeringWheel);
        v.Field("MaxSteeringAngle", &MotorcicleHandsPositionController::MaxSteeringAngle);
        v.Field("ZeroSteeringAngle", &MotorcicleHandsPositionController::ZeroSteeringAngle);
    }
};

}  // namespace game
