#pragma once
// How a combat NPC's wishes become motion: the combat AI hands it one input record a frame (the
// wished move in the world, the strafe and forward amounts while aiming, where to look, the
// attack state). It turns the move into forward, strafe and turn amounts, turns the body, keeps
// it on the ground (snapping it down a little) or lets it fall with extra gravity and some air
// control, gives the collider grip while the NPC stands and none while it moves, and feeds the
// animator, whose root motion then carries the body. It also deals a robot's smash, points the
// head at its look target and poses an NPC for a vehicle seat. It rides on the combat controller
// and is bound to one NPC between Init and DeInit.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/AttackState.h"

namespace game {

class BaseNPC;
class HitEntity;

class SmartHumanoidAnimationController : public engine::Component {
public:
    using OnFallImpact = std::function<void(float landingSpeed)>;

    // One frame's wishes of the combat AI.
    struct Input {
        // The wished move in world space: direction times speed.
        glm::vec3 CamMove{0.f};
        // x the strafe amount, y the forward amount; used while the attack state aims.
        glm::vec3 InputMove{0.f};
        // The world point to face.
        glm::vec3 LookPos{0.f};
        bool SmoothAimRotation = false;
        bool AimTurn = false;
        game::AttackState AttackState;
    };

    static constexpr float AirSpeed = 6.f;
    static constexpr float AirControl = 2.f;
    static constexpr float AnimSpeedMultiplier = 1.f;
    static constexpr int GroundHitsBuffer = 5;

    // --- editor-set
    bool DebugLog = false;
    // Degrees beyond which a standing NPC turns towards where it looks.
    float AutoTurnThresholdAngle = 100.f;
    float AutoTurnSpeed = 2.f;
    // Degrees a second of turn, standing and at full forward amount.
    float StationaryTurnSpeed = 180.f;
    float MovingTurnSpeed = 360.f;
    float MoveSpeedMultiplier = 1.f;
    uint32_t GroundLayerMask = 0;
    // Ground snapping speed.
    float GroundStickyEffect = 1.f;
    engine::PhysicsMaterial ZeroFrictionMaterial{0.f, 0.f, 0.f, engine::MaterialCombine::Minimum,
                                                 engine::MaterialCombine::Average};
    engine::PhysicsMaterial HighFrictionMaterial{1.f, 1.f, 0.f, engine::MaterialCombine::Maximum,
                                                 engine::MaterialCombine::Average};
    // Gravity factor in the air.
    float GravityMultiplier = 2.f;
    AnimationController::LookAtWeights LookAtWeights;
    // Rising faster than this (m/s), the NPC does not look for the ground.
    float MaxCheckGroundVerticalVelocity = 2.5f;
    OnFallImpact OnFallImpactCallback;
    // A template carrying an Explosion: a robot's smash.
    engine::TemplateRef SmashPrefab;

    // --- run-time state
    engine::Ref<engine::Animator> controlledAnimator;
    engine::Ref<engine::Body> rbody;
    engine::Ref<engine::Collider> mainCollider;
    engine::Ref<engine::Transform> rootTransform;
    Input input;
    glm::vec3 velocity{0.f};
    glm::vec3 lookPos{0.f};
    float turnAmount = 0.f;
    float forwardAmount = 0.f;
    float strafeAmount = 0.f;
    bool onGround = false;
    std::vector<engine::RaycastHit> groundHits;
    std::array<engine::RaycastHit, GroundHitsBuffer> currentHits{};

    engine::SceneObject* LookTarget() const { return lookTarget.Get(); }
    void SetLookTarget(engine::SceneObject* target) { lookTarget.Reset(target); }
    bool IsRobot() const { return isRobot; }

    void Init(BaseNPC* controlledNPC);
    // Gravity and root motion back on, the collider's material cleared, the NPC forgotten.
    void DeInit();
    // One motion step (nothing without an animator).
    void Move(const Input& newInput);
    // The NPC is being forced out of a vehicle.
    bool CantMove() const;
    void StartInCar(int32_t vehicleType, bool force, bool driverDead);
    // A pooled smash one unit ahead, crediting `owner` and sparing `ignored`.
    void Smash(HitEntity* owner, std::span<engine::SceneObject* const> ignored);
    // A collider tagged "Player" or "Robot" is the first thing 5 ahead, from 3 above the feet.
    bool HasRobotInFront() const;
    // The animator's look-at, from the NPC host's IK hook.
    void OnNpcIKPass(int layer);

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("DebugLog", &SmartHumanoidAnimationController::DebugLog);
        v.Field("AutoTurnThresholdAngle", &SmartHumanoidAnimationController::AutoTurnThresholdAngle);
        v.Field("AutoTurnSpeed", &SmartHumanoidAnimationController::AutoTurnSpeed);
        v.Field("StationaryTurnSpeed", &SmartHumanoidAnimationController::StationaryTurnSpeed);
        v.Field("MovingTurnSpeed", &SmartHumanoidAnimationController::MovingTurnSpeed);
        v.Field("MoveSpeedMultiplier", &SmartHumanoidAnimationController::MoveSpeedMultiplier);
        v.Field("GroundLayerMask", &SmartHumanoidAnimationController::GroundLayerMask);
        v.Field("GroundStickyEffect", &SmartHumanoidAnimationController::GroundStickyEffect);
        v.Field("ZeroFrictionMaterial", &SmartHumanoidAnimationController::ZeroFrictionMaterial);
        v.Field("HighFrictionMaterial", &SmartHumanoidAnimationController::HighFrictionMaterial);
        v.Field("GravityMultiplier", &SmartHumanoidAnimationController::GravityMultiplier);
        v.Field("LookAtWeights", &SmartHumanoidAnimationController::LookAtWeights);
        v.Field("MaxCheckGroundVerticalVelocity", &SmartHumanoidAnimationController::MaxCheckGroundVerticalVelocity);
        v.Field("SmashPrefab", &SmartHumanoidAnimationController::SmashPrefab);
    }

private:
    void ConvertMoveInput();
    void TurnTowardsLookPos();
    void ApplyExtraTurnRotation(float dt);
    void CheckGroundStatus(float dt);
    void SetFriction();
    void HandleVelocity(float dt);
    void UpdateAnimator(float dt);
    void SetMaterial(const engine::PhysicsMaterial& material);

    engine::Ref<engine::SceneObject> lookTarget;
    bool isRobot = false;
    bool hasLookPos = false;
};

}  // namespace game
