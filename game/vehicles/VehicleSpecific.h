#pragma once
// The per-model data of a vehicle, pooled and hung under its driving controller while
// someone drives: the model's size (the exit rays start at half its height), the seat rigs of
// an NPC driver and of the hero, where their hit boxes sit, whether the radio plays, and the
// forces the traffic AI drives it with. Cars add their door animator; motorcycles add the
// rider's hand solver.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/player/animation/MyCustomIK.h"
#include "game/runtime/IInitable.h"
#include "game/vehicles/VehicleList.h"

namespace game {

class VehicleSpecific : public engine::Component {
public:
    VehicleList Name = VehicleList::None;
    // Seat rigs of an NPC driver, alive and dead.
    engine::Ref<engine::Transform> Skeleton;
    engine::Ref<engine::Transform> SkeletonDead;
    // Local pose of an NPC driver's hit box.
    glm::vec3 DriverStatusPosition{0.f};
    glm::vec3 DriverStatusRotation{0.f};
    // Seat rigs used for the hero when set.
    engine::Ref<engine::Transform> PlayerOnlySkeleton;
    engine::Ref<engine::Transform> PlayerOnlyDeadSkeleton;
    // Local pose (position, Euler angles) of the hero's hit box while he drives.
    glm::vec3 PlayerDriverStatusPosition{0.f};
    glm::vec3 PlayerDriverStatusRotation{0.f};
    bool ShowDriverStatusesPoint = false;  // an editor drawing aid
    engine::Ref<engine::Transform> playerSkeletonInHierarchy;
    engine::Ref<engine::Transform> skeletonInHierarchy;
    bool skeletonsFound = false;
    float MaxLength = 3.f;
    float MaxHeight = 2.f;
    float MaxWidth = 2.5f;
    // The radio starts when the hero gets in.
    bool HasRadio = true;
    float forceGetOutAnimationLength = 3.f;
    int32_t PullForce = 300000;
    int32_t EngineTorque = 10000;
    int32_t RotateForce = 10000;
    float BrakeTorque = 50.f;
    int32_t SteerMaxAngle = 60;
    glm::vec3 ArrowPosOffset{0.f};

    // The hero's seat rig: PlayerOnlySkeleton when set, else Skeleton.
    engine::Transform* PlayerSkeleton() const {
        engine::Transform* own = PlayerOnlySkeleton.Get();
        return own ? own : Skeleton.Get();
    }
    engine::Transform* PlayerDeadSkeleton() const {
        engine::Transform* own = PlayerOnlyDeadSkeleton.Get();
        return own ? own : SkeletonDead.Get();
    }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Name", &VehicleSpecific::Name);
        v.Field("Skeleton", &VehicleSpecific::Skeleton);
        v.Field("SkeletonDead", &VehicleSpecific::SkeletonDead);
        v.Field("DriverStatusPosition", &VehicleSpecific::DriverStatusPosition);
        v.Field("DriverStatusRotation", &VehicleSpecific::DriverStatusRotation);
        v.Field("PlayerOnlySkeleton", &VehicleSpecific::PlayerOnlySkeleton);
        v.Field("PlayerOnlyDeadSkeleton", &VehicleSpecific::PlayerOnlyDeadSkeleton);
        v.Field("PlayerDriverStatusPosition", &VehicleSpecific::PlayerDriverStatusPosition);
        v.Field("PlayerDriverStatusRotation", &VehicleSpecific::PlayerDriverStatusRotation);
        v.Field("ShowDriverStatusesPoint", &VehicleSpecific::ShowDriverStatusesPoint);
        v.Field("MaxLength", &VehicleSpecific::MaxLength);
        v.Field("MaxHeight", &VehicleSpecific::MaxHeight);
        v.Field("MaxWidth", &VehicleSpecific::MaxWidth);
        v.Field("HasRadio", &VehicleSpecific::HasRadio);
        v.Field("forceGetOutAnimationLength", &VehicleSpecific::forceGetOutAnimationLength);
        v.Field("PullForce", &VehicleSpecific::PullForce);
        v.Field("EngineTorque", &VehicleSpecific::EngineTorque);
        v.Field("RotateForce", &VehicleSpecific::RotateForce);
        v.Field("BrakeTorque", &VehicleSpecific::BrakeTorque);
        v.Field("SteerMaxAngle", &VehicleSpecific::SteerMaxAngle);
        v.Field("ArrowPosOffset", &VehicleSpecific::ArrowPosOffset);
    }
};

// A car's model data: the animator of its doors and interior, the engine pitch and clips, the
// taillights lit while braking, and the body parts painted in the colour of the car the hero
// last drove. Every copy goes back to the pool with its doors shut.
class CarSpecific : public VehicleSpecific, public IInitable {
public:
    engine::Ref<engine::Animator> CarAnimator;
    float GetOutAnimationTime = 3.f;
    // Added to every engine pitch.
    float PitchOffset = 0.f;
    std::vector<engine::Ref<engine::SceneObject>> Taillights;
    engine::AudioClipHandle GearShiftSound;
    // One clip per gear.
    std::vector<engine::AudioClipHandle> EngineSounds;
    engine::AudioClipHandle BrakeSound;
    std::vector<engine::Ref<engine::Renderer>> BodyRenderers;

    // The body parts take the colour of the hero's last driven vehicle.
    void Init() override;
    // The door model's pose back to the template's (doors shut).
    void DeInit() override;

    template <class V>
    static void DescribeFields(V& v) {
        VehicleSpecific::DescribeFields(v);
        v.Field("CarAnimator", &CarSpecific::CarAnimator);
        v.Field("GetOutAnimationTime", &CarSpecific::GetOutAnimationTime);
        v.Field("PitchOffset", &CarSpecific::PitchOffset);
        v.Field("Taillights", &CarSpecific::Taillights);
        v.Field("GearShiftSound", &CarSpecific::GearShiftSound);
        v.Field("EngineSounds", &CarSpecific::EngineSounds);
        v.Field("BrakeSound", &CarSpecific::BrakeSound);
        v.Field("BodyRenderers", &CarSpecific::BodyRenderers);
    }
};

// A motorcycle's model data: the rider model, the handlebar turned with the front wheel (up
// to `HelmAngle` at full steering), the front wheel's point the visible wheel keeps to, how
// far the bike leans into a turn, and the rider's hand solver, whose limbs "RightArm" and
// "LeftArm" take the hero's arms while he rides and which the seat switches on once he sits
// and off when he leaves.
class MotorcycleSpecific : public CarSpecific {
public:
    engine::Ref<engine::SceneObject> DriverModel;
    engine::Ref<engine::SceneObject> Helm;
    float HelmAngle = 40.f;
    engine::Ref<engine::SceneObject> FrontWheelPoint;
    float MaxLeanAngle = 35.f;
    engine::Ref<MyCustomIK> HandsIKController;

    template <class V>
    static void DescribeFields(V& v) {
        CarSpecific::DescribeFields(v);
        v.Field("DriverModel", &MotorcycleSpecific::DriverModel);
        v.Field("Helm", &MotorcycleSpecific::Helm);
        v.Field("HelmAngle", &MotorcycleSpecific::HelmAngle);
        v.Field("FrontWheelPoint", &MotorcycleSpecific::FrontWheelPoint);
        v.Field("MaxLeanAngle", &MotorcycleSpecific::MaxLeanAngle);
        v.Field("HandsIKController", &MotorcycleSpecific::HandsIKController);
    }
};

}  // namespace game
