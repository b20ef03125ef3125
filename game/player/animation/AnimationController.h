#pragma once
// The hero's locomotion controller: once per physics step its owner hands it one input record
// (`Move`), and it decides the animation state, turns the body, resizes the capsule, senses the
// ground, picks the friction, works out the velocity of jumps and falls, writes the animator's
// parameters and sets the body's velocity. Walking and running come from the clips: the
// root-motion hook turns the animation's displacement into the body's velocity, and the IK
// hook turns head and upper body towards the look point. Climbing, gliding, super-flight and
// the rope are further steps of the same component (their fields are declared here).

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "game/player/animation/AnimState.h"
#include "game/player/body/AttackState.h"
#include "game/player/sensors/Obstacle.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "game/player/rope/Rope.h"
#include "game/vehicles/VehicleType.h"

namespace engine {
struct Collision;
class Body;
class CapsuleCollider;
class Collider;
class Transform;
}  // namespace engine

namespace game {

class CharacterStat;
class DrivableVehicle;
class Human;
class Player;
class WeaponController;
class ClimbingSensors;

class AnimationController : public engine::Component {
public:
    // The intent of one step, copied into the controller by every Move.
    struct Input {
        // Wanted world-space move direction; its length (at most 1) is the move strength.
        glm::vec3 camMove{0.f};
        // The raw move stick: x sideways, y forwards, z 0.
        glm::vec3 inputMove{0.f};
        // The point the character looks and aims at.
        glm::vec3 lookPos{0.f};
        bool crouch = false;
        bool jump = false;
        bool die = false;
        // Leave the death state.
        bool reset = false;
        // Turn towards the look point gradually while aiming.
        bool smoothAimRotation = false;
        bool aimTurn = false;  // not read
        bool sprint = false;
        // The rope button is held.
        bool shootRope = false;
        bool fly = false;  // not read
        // Aim flag, can-attack flag, melee and ranged attack states and weapon kinds of this
        // step; none for a character that cannot attack.
        std::optional<game::AttackState> AttackState;
    };

    // Weights handed to the animator's look-at.
    struct LookAtWeights {
        float weight = 1.f;
        float bodyWeight = 0.2f;
        float headWeight = 2.5f;
        float eyesWeight = 0.f;
        float clampWeight = 0.5f;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("weight", &LookAtWeights::weight);
            v.Field("bodyWeight", &LookAtWeights::bodyWeight);
            v.Field("headWeight", &LookAtWeights::headWeight);
            v.Field("eyesWeight", &LookAtWeights::eyesWeight);
            v.Field("clampWeight", &LookAtWeights::clampWeight);
        }
    };

    struct AdvancedSettings {
        // Degrees per second per unit of turn amount, standing and at full forward speed.
        float stationaryTurnSpeed = 180.f;
        float movingTurnSpeed = 360.f;
        float headLookResponseSpeed = 2.f;  // not read
        // Capsule height factors crouching on the ground and in flight.
        float crouchHeightFactor = 0.6f;
        float FlyHeightFactor = 1.2f;
        float crouchChangeSpeed = 4.f;  // not read: the capsule changes at 4 units per second
        // Beyond this angle (degrees) to the look point a standing character turns by itself.
        float autoTurnThresholdAngle = 100.f;
        float autoTurnSpeed = 2.f;
        // While moving or airborne, and while standing still on the ground.
        engine::PhysicsMaterial zeroFrictionMaterial;
        engine::PhysicsMaterial highFrictionMaterial;
        // Seconds after the last airborne step before the next jump.
        float jumpRepeatDelayTime = 0.25f;
        // Phase offset for choosing the leading leg.
        float runCycleLegOffset = 0.2f;
        // Layers counted as ground and ceiling.
        uint32_t GroundLayerMask = 0;
        float groundStickyEffect = 1.f;
        float climbVelocityLow = 1.f;
        float climbVelocityMedium = 1.f;
        float climbVelocityHigh = 1.f;  // not read
        float wallClimbDistanceLow = 0.6f;     // not read
        float wallClimbDistanceMedium = 0.6f;  // not read
        float wallClimbDistanceHigh = 0.6f;    // not read
        LookAtWeights IdlelookAtWeights;
        LookAtWeights AimlookAtWeights;
        LookAtWeights FlyAimlookAtWeights;
        // Grounded speed multipliers of the robot form, and while it is under water.
        float DefaultSpeedMult = 1.f;
        float UnderWaterSpeedMult = 0.5f;

        template <class V>
        static void DescribeFields(V& v) {
            v.Field("stationaryTurnSpeed", &AdvancedSettings::stationaryTurnSpeed);
            v.Field("movingTurnSpeed", &AdvancedSettings::movingTurnSpeed);
            v.Field("headLookResponseSpeed", &AdvancedSettings::headLookResponseSpeed);
            v.Field("crouchHeightFactor", &AdvancedSettings::crouchHeightFactor);
            v.Field("FlyHeightFactor", &AdvancedSettings::FlyHeightFactor);
            v.Field("crouchChangeSpeed", &AdvancedSettings::crouchChangeSpeed);
            v.Field("autoTurnThresholdAngle", &AdvancedSettings::autoTurnThresholdAngle);
            v.Field("autoTurnSpeed", &AdvancedSettings::autoTurnSpeed);
            v.Field("zeroFrictionMaterial", &AdvancedSettings::zeroFrictionMaterial);
            v.Field("highFrictionMaterial", &AdvancedSettings::highFrictionMaterial);
            v.Field("jumpRepeatDelayTime", &AdvancedSettings::jumpRepeatDelayTime);
            v.Field("runCycleLegOffset", &AdvancedSettings::runCycleLegOffset);
            v.Field("GroundLayerMask", &AdvancedSettings::GroundLayerMask);
            v.Field("groundStickyEffect", &AdvancedSettings::groundStickyEffect);
            v.Field("climbVelocityLow", &AdvancedSettings::climbVelocityLow);
            v.Field("climbVelocityMedium", &AdvancedSettings::climbVelocityMedium);
            v.Field("climbVelocityHigh", &AdvancedSettings::climbVelocityHigh);
            v.Field("wallClimbDistanceLow", &AdvancedSettings::wallClimbDistanceLow);
            v.Field("wallClimbDistanceMedium", &AdvancedSettings::wallClimbDistanceMedium);
            v.Field("wallClimbDistanceHigh", &AdvancedSettings::wallClimbDistanceHigh);
            v.Field("IdlelookAtWeights", &AdvancedSettings::IdlelookAtWeights);
            v.Field("AimlookAtWeights", &AdvancedSettings::AimlookAtWeights);
            v.Field("FlyAimlookAtWeights", &AdvancedSettings::FlyAimlookAtWeights);
            v.Field("DefaultSpeedMult", &AdvancedSettings::DefaultSpeedMult);
            v.Field("UnderWaterSpeedMult", &AdvancedSettings::UnderWaterSpeedMult);
        }
    };

    // Stages of a rope shot.
    enum class RopeShootState : int32_t { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

    using OnFallImpact = std::function<void(glm::vec3)>;
    using Jumping = engine::Event<>;
    using SuperFlyDelegate = engine::Event<>;

    // Text logged when the body's collider is not a capsule.
    static constexpr const char* kNotACapsuleText = " collider cannot be cast to CapsuleCollider";
    // Seconds of clip before a vehicle exit animation ends, as a fraction of its length.
    static constexpr float ExitTimeMultipler = 0.7f;

    // --- fields of the walk, jump and fall, in declaration order
    float jumpPower = 12.f;
    float airSpeed = 6.f;
    float airControl = 2.f;
    float gravityMultiplier = 1.f;
    float moveToSprintMultiplier = 0.8f;
    float moveSpeedMultiplier = 1.f;
    float animSpeedMultiplier = 1.f;
    AdvancedSettings advancedSettings;
    bool isAiming = false;
    uint32_t ObstaclesLayerMask = 0;
    // Called on landing with the local velocity sampled up to five steps before it.
    OnFallImpact OnFallImpactCallback;
    engine::Ref<WeaponController> weaponController;
    bool tweakStart = false;
    bool AnimOnGround = false;
    engine::Ref<game::SurfaceSensor> SurfaceSensor;
    engine::Ref<engine::Animator> MainAnimator;
    bool useIKLook = true;
    bool DebugLog = false;
    engine::Ref<engine::SceneObject> SmashPrefab;
    glm::vec3 SmashOffset{0.f, 0.f, 1.f};
    SuperFlyDelegate StartSuperFlyEvent;
    SuperFlyDelegate StopSuperFlyEvent;
    float originalHeight = 0.f;
    float lastAirTime = 0.f;
    engine::Ref<engine::CapsuleCollider> capsule;
    Input input;
    float forwardAmount = 0.f;
    float turnAmount = 0.f;
    float strafeAmount = 0.f;
    int32_t turnAnimMult = 1;
    glm::vec3 lookPos{0.f};
    AnimState animState = AnimState::Move;
    // --- obstacle climbing
    game::Obstacle obstacle;
    glm::vec3 obstacleVelocity{0.f};
    bool climbTrigger = false;
    int32_t climbTriggerHash = 0;
    float climbVelocity = 0.f;
    bool startClimbEvent = false;
    // ---
    glm::vec3 velocity{0.f};
    bool isGetinOutState = false;
    // A step-out's end is scheduled and not yet run: true only during a real exit.
    bool exitEndDue = false;
    engine::Ref<engine::Body> rbody;
    engine::Ref<engine::Collider> coll;
    bool meleePerformed = false;
    bool IsSuperFlying = false;
    bool ropeIsActive = false;
    bool isPlayer = false;
    // The hero that owns this controller (the object's Player or a parent's).
    engine::Ref<Player> player;
    float meleeWeaponAttackSpeedMultipler = 1.f;
    float defaultDrag = 1.f;
    glm::vec3 prevFallVelocity{0.f};
    float FUCounts = 0.f;
    bool resetNearWalls = false;
    glm::vec3 collisionNormal{0.f};
    bool flyNearWalls = false;
    float nearWallsLastChangeTime = 0.f;  // not read
    bool previousIsAnimOnGround = false;
    int32_t SimpleObjectsLH = -1;
    int32_t ComplexObjectsLH = -1;
    int32_t SmallDynamicLH = -1;
    AnimState defAnimState = AnimState::Move;
    engine::Ref<engine::SceneObject> CharacterModel;
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.f;
    float fallGravityMultiplier = 1.f;
    float MaxFallSpeed = 110.f;
    float jumpToFallSpeed = 3.f;
    engine::Ref<engine::Transform> cameraTransform;
    float activateTimer = 0.f;
    Jumping JumpEvent;
    // The superhero-landing ability is on.
    bool useSuperheroLandings = false;

    // --- wall climbing
    bool EnableClimbWalls = false;
    bool _hasWall = false;
    engine::Ref<ClimbingSensors> climbingSensors;
    glm::vec3 WallNormal{0.f};
    bool tweening = false;
    bool reverseTurn = false;
    float ClimbingSpeed = 2.f;
    float ClimbingForwardSpeed = 3.f;
    float JumpOffTheWallForce = 500.f;
    float climbDotParameter = 0.5f;

    // --- gliding and super-flight
    float superheroAirSpeed = 5.f;
    float superheroFastAirSpeed = 10.f;
    float fallToGlideSpeed = 10.f;
    float MinHeightForGlide = 5.f;
    bool _gliding = false;
    bool flyCameraEnabled = false;
    bool UseSuperFly = false;
    std::vector<engine::Ref<engine::SceneObject>> FlyInputs = std::vector<engine::Ref<engine::SceneObject>>(2);
    float FlyInputsCD = 1.f;
    float FlyInputsCDstart = 0.f;
    float MaxAngleNearTheGround = 5.f;
    float SuperFlyDefaultSpeed = 10.f;
    float SuperFlySpeed = 10.f;
    float SuperFlyBackwardsSpeed = 5.f;
    float SuperFlyStrafeSpeed = 5.f;
    float SuperFlyDefaultSprintSpeed = 30.f;
    float SuperFlySprintSpeed = 30.f;
    bool KeepFlyingAfterRagdoll = true;
    bool RDExpInvulOnFly = false;
    bool RDCollInvulOnFly = false;
    bool UseRopeWhileFlying = false;
    float FlyRotationLerpMult = 10.f;
    float MaxHigh = 100.f;
    float OverHighDamagePerTic = 25.f;

    // --- the rope
    std::vector<engine::Ref<engine::SceneObject>> ShootRopeButtons;
    engine::Ref<engine::SceneObject> SprintButton;
    bool useRope = false;
    uint32_t WallsLayerMask = 0;
    uint32_t DoNotShootThroughThisLayerMask = 0;
    uint32_t DragLayerMask = 0;
    float maxRopeXZDistance = 100.f;
    float ropeStartForce = 1000.f;
    float ropeForce = 800.f;
    float startTime = 0.f;
    float flyStartDelay = 0.4f;
    // Where the last shot caught: the point, the surface's normal, and what was hit, held by
    // reference, since the pull comes a while after the shot.
    struct RopeTarget {
        glm::vec3 point{0.f};
        glm::vec3 normal{0.f};
        engine::Ref<engine::Collider> collider;

        RopeTarget& operator=(const engine::RaycastHit& hit) {
            point = hit.point;
            normal = hit.normal;
            collider.Reset(hit.collider);
            return *this;
        }
    };
    RopeTarget target;
    float dragDelay = 0.5f;
    engine::Ref<RopeNamespace::Rope> rope;
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    float dragVerticalSpeedComponent = 5.f;
    glm::vec3 targetOffset{0.f, 1.f, 0.f};
    float cooldownTime = 1.f;
    float cooldownStartTime = 0.f;
    float StaminaCost = 0.f;
    RopeShootState ropeState = RopeShootState::Default;
    glm::vec3 movingTargetOffset{0.f};

    // --- animator parameter ids, computed at initialisation
    int32_t ForwardHash = 0, TurnHash = 0, CrouchHash = 0, OnGroundHash = 0, JumpHash = 0, JumpLegHash = 0;
    int32_t StrafeHash = 0, StrafeDirHash = 0, SprintHash = 0, ResetHash = 0, DieHash = 0;
    int32_t ClimbLowHash = 0, ClimbMediumHash = 0, ClimbHighHash = 0;
    int32_t DoMeleeHash = 0, MeleeStartRandomIntHash = 0, MeleeHash = 0;
    int32_t RangedWeaponTypeHash = 0, RangedWeaponShootHash = 0, RangedWeaponRechargeHash = 0;
    int32_t GetInVehicleHash = 0, GetInVehicleHash1 = 0, GetOutHash = 0, GetOut1Hash = 0, JumpOutHash = 0, ForceGetHash = 0;
    int32_t MeleeWeaponTypeHash = 0, IsMovingHash = 0, MeleeWeaponAttackSpeedHash = 0;
    int32_t StartInCarHash = 0, DeadInCarHash = 0, VehicleTypeHash = 0, CharacterLeftFromVehicleHash = 0;
    int32_t NearWallHash = 0, IsOnWaterHash = 0, ShootRopeFlyHash = 0, ShootRopeDragHash = 0;
    int32_t UseSuperheroLandingsHash = 0, FlyingHash = 0, RopeFailHash = 0, GlidingHash = 0, IsFlyingHash = 0;
    int32_t GroundedSpeedMultiplierHash = 0;
    // Declared, never assigned.
    int32_t ReShootRopeHash = 0, CloakForwardHash = 0, CloakStrafeHash = 0;

    // --- set-up
    // ComponentInitialize, then SetUpAnimator; the camera's transform and the layer numbers.
    void Initialization();
    // Finds body, collider, owner, surface sensor and animator; remembers drag and capsule
    // height; computes the parameter ids.
    void ComponentInitialize();
    void InicializeWithoutDestroyChildAnimator() { ComponentInitialize(); }
    // The object's animator becomes the main one; a child animator with an avatar gives it
    // its avatar and is destroyed.
    void SetUpAnimator();
    void SetAnimator(engine::Animator* animator);
    void UpdatePlayerStats();

    // --- the step
    void Move(const Input& record);
    void Reset();
    // Body drag back to what it was at initialisation.
    void ResetDrag();
    // Capsule along Y with its centre half its height up.
    void SetCapsuleToVertical();

    // --- read-outs
    std::pair<float, float> SpeedMults() const { return {moveSpeedMultiplier, animSpeedMultiplier}; }
    void SetSpeedMults(std::pair<float, float> mults) {
        moveSpeedMultiplier = mults.first;
        animSpeedMultiplier = mults.second;
    }
    float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float value) { airSpeed = value; }
    AnimState CurAnimState() const { return animState; }
    bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
    bool IsRopeFlying() const { return ropeIsActive; }
    bool CanStartSuperFly() const { return animState != AnimState::WallClimb && !ropeIsActive; }
    bool IsGettingInOrOut() const { return isGetinOutState; }
    bool IsGliding() const { return _gliding; }
    void SetIsGliding(bool value) { _gliding = value; }
    bool FlyNearWalls() const { return flyNearWalls; }
    bool hasWall() const { return _hasWall; }
    engine::Transform* LookTarget() const { return lookTarget.Get(); }
    void SetLookTarget(engine::Transform* target);
    bool IsAming() const { return isAiming; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    bool CanShootInCurrentState() const;
    bool NeedSpeedCheckInCurrentState() const;
    bool NeedCollisionCheckInCurrentState() const;
    bool CanClimb() const;
    // Gliding on or off; on only when falling fast with enough free height below.
    void SetGliding(bool on);
    bool EnoughHeightForGlide() const;
    bool CanRotate() const;
    void PreventStandingInLowHeadroom();
    void StartTweak() { tweakStart = true; }
    // The smash attack's blow (an animation event): a pooled SmashPrefab at SmashOffset in the
    // body's axes explodes with the hero as initiator, sparing the hero's own object.
    void Smash();
    // The owner swims (never without an owner).
    bool PlayerIsSwimming() const;

    // --- getting into and out of vehicles
    // Plays the get-in or get-out animation of the vehicle kind on the side; getting out
    // enters the get-in-out state, which ends (ExitAnimEnd) 0.7 of the playing clip later.
    void GetInOutVehicle(VehicleType vehicleType, bool isGettingIn, bool force, bool isLeft, bool jump,
                         bool jumpInAir);
    // The get-in triggers and the vehicle's kind (an instant entry that still animates).
    void SetGetInTrigger(const DrivableVehicle& vehicle);
    void SetGetInTrigger(VehicleType vehicleType);
    void ResetTriggersForAnimal();
    // The character starts the scene seated; the get-in-out state ends after the clip.
    void StartInCar(VehicleType vehicleType, bool force, bool driverDead);
    // Once: the owner's step stops and the get-in-out state begins.
    void ExitAnimStart();
    // Only in the get-in-out state with an owner: the owner steps again, his collider and
    // weapon come back, he leaves any parent (not in robot form) upright, and the state ends.
    void ExitAnimEnd();
    void ExitAnimEndDelay(float delay);
    // A seat taken before a step-out ended: the end no longer comes and the state is left.
    void DropPendingExit();
    // Hides `hidedObject` when on, shows it when off.
    void NotAnimatedGetInOutVehicle(bool on, engine::SceneObject* hidedObject);
    // 0.7 of the clip playing on the base layer; the step's duration when none plays.
    float ExitAnimDelay() const;

    // --- steps of Move, public for the abilities and tests
    void UpdateAnimState();
    void ConvertMoveInput();
    void TurnTowardsLookPos();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void AnimOnGroundCheck();
    void SetFriction();
    void HandleGroundedVelocities();
    void HandleAirborneVelocities();
    bool CanJump();
    bool ShouldStickToTheGround() const;
    void UpdateAnimator();

    // --- climbing
    // The tallest obstacle the jump searches for.
    static constexpr float MaxmaxHeightObstacle = 3.f;
    // A jump on the ground in front of a low or medium obstacle becomes a vault onto it.
    void ObstacleCheck();
    // Animation events of the climbing clips: the pull onto the top begins and ends.
    void ClimbStart();
    void ClimbEnd();
    // Whether a surface with this normal can be climbed (steep enough).
    bool IsClimbAngle(const glm::vec3& normal) const;
    // A wall in front turned up or was lost; the camera configuration follows.
    void SetHasWall(bool value);
    void JumpOffTheWall();
    // The sticking to walls of an airborne hero, and leaving them.
    void WallClimbCheck();
    void CheckClimbSensors();

    // --- gliding and super-flight
    // Follows the owner's flight state: gliding ends, flight starts or stops.
    void ManageSuperFlight();
    void StartSuperFly();
    void StopSuperFly();
    // Whether flight grants immunity to collision and to explosion knock-downs; switching one
    // off in flight releases the immunity flight raised.
    void SetCollisionInvulStatus(bool status);
    void SetExplosionInvulStatus(bool status);
    // Every button's active state inverted once `cooldown` has passed since `start`; the
    // answer is the new toggle time (now), or `start` when nothing changed.
    static float SwitchButtonsState(std::span<const engine::Ref<engine::SceneObject>> buttons, float start,
                                    float cooldown);
    // All fly buttons back once their cooldown ran out.
    void RestoreFlyButtons();
    // The flight movement of the root-motion hook; `d` is the look point in local axes.
    void FlyMovement(const glm::vec3& d);

    // --- the rope
    // The rope stage of a step: the buttons, a shot, the take-off, flight or pull under way.
    void HandleRopeStage();
    void ShootRope();
    // Stage Default, then a shot.
    void RopeFlyReshoot();
    // Unit vector from the body to the hook point (zero when nearer than 1e-5), and distance.
    glm::vec3 targetDirection() const;
    float targetDistance() const;
    // How hard a pull is at a distance: 0 at about 1 and 99, 24 at 50.
    static float ForceScale(float distance);
    static bool LayerInLayerMask(int layer, uint32_t mask);
    // Length of the shot's ray along `direction`: its horizontal reach is maxRopeXZDistance,
    // held to the camera's far clip.
    float RopeRayLength(const glm::vec3& direction, float farClip) const;
    void BeginRopeFlyStage();
    void BeginRopeDragStage();
    void RopeTakeOff();
    void RopeFlight();
    void FinishRopeFlight();
    void CancelRopeFlight();
    void RopePull();
    void RopePush(engine::Body& body, float directionMultiplier, float upMultiplier, const glm::vec3& offset);
    void UpdateRopeButtons();

    // --- hooks
    // The object going off cancels a scheduled step-out's end: it ends now instead.
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnRootMotion() override;
    void OnIKPass(int layer) override;
    // Facing the wall while clinging to it.
    void OnCollisionStay(const engine::Collision& collision) override;
    // Wall contacts in flight.
    void OnCollisionBegin(const engine::Collision& collision) override;
    void OnCollisionEnd(const engine::Collision& collision) override;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("jumpPower", &AnimationController::jumpPower);
        v.Field("airSpeed", &AnimationController::airSpeed);
        v.Field("airControl", &AnimationController::airControl);
        v.Field("gravityMultiplier", &AnimationController::gravityMultiplier);
        v.Field("moveToSprintMultiplier", &AnimationController::moveToSprintMultiplier);
        v.Field("moveSpeedMultiplier", &AnimationController::moveSpeedMultiplier);
        v.Field("animSpeedMultiplier", &AnimationController::animSpeedMultiplier);
        v.Field("advancedSettings", &AnimationController::advancedSettings);
        v.Field("ObstaclesLayerMask", &AnimationController::ObstaclesLayerMask);
        v.Field("SurfaceSensor", &AnimationController::SurfaceSensor);
        v.Field("MainAnimator", &AnimationController::MainAnimator);
        v.Field("useIKLook", &AnimationController::useIKLook);
        v.Field("DebugLog", &AnimationController::DebugLog);
        v.Field("SmashPrefab", &AnimationController::SmashPrefab);
        v.Field("SmashOffset", &AnimationController::SmashOffset);
        v.Field("turnAnimMult", &AnimationController::turnAnimMult);
        v.Field("meleeWeaponAttackSpeedMultipler", &AnimationController::meleeWeaponAttackSpeedMultipler);
        v.Field("CharacterModel", &AnimationController::CharacterModel);
        v.Field("useGravityMults", &AnimationController::useGravityMults);
        v.Field("jumpGravityMultiplier", &AnimationController::jumpGravityMultiplier);
        v.Field("fallGravityMultiplier", &AnimationController::fallGravityMultiplier);
        v.Field("MaxFallSpeed", &AnimationController::MaxFallSpeed);
        v.Field("jumpToFallSpeed", &AnimationController::jumpToFallSpeed);
        v.Field("useSuperheroLandings", &AnimationController::useSuperheroLandings);
        v.Field("EnableClimbWalls", &AnimationController::EnableClimbWalls);
        v.Field("ClimbingSpeed", &AnimationController::ClimbingSpeed);
        v.Field("ClimbingForwardSpeed", &AnimationController::ClimbingForwardSpeed);
        v.Field("JumpOffTheWallForce", &AnimationController::JumpOffTheWallForce);
        v.Field("climbDotParameter", &AnimationController::climbDotParameter);
        v.Field("superheroAirSpeed", &AnimationController::superheroAirSpeed);
        v.Field("superheroFastAirSpeed", &AnimationController::superheroFastAirSpeed);
        v.Field("fallToGlideSpeed", &AnimationController::fallToGlideSpeed);
        v.Field("MinHeightForGlide", &AnimationController::MinHeightForGlide);
        v.Field("UseSuperFly", &AnimationController::UseSuperFly);
        v.Field("FlyInputs", &AnimationController::FlyInputs);
        v.Field("FlyInputsCD", &AnimationController::FlyInputsCD);
        v.Field("MaxAngleNearTheGround", &AnimationController::MaxAngleNearTheGround);
        v.Field("SuperFlyDefaultSpeed", &AnimationController::SuperFlyDefaultSpeed);
        v.Field("SuperFlySpeed", &AnimationController::SuperFlySpeed);
        v.Field("SuperFlyBackwardsSpeed", &AnimationController::SuperFlyBackwardsSpeed);
        v.Field("SuperFlyStrafeSpeed", &AnimationController::SuperFlyStrafeSpeed);
        v.Field("SuperFlyDefaultSprintSpeed", &AnimationController::SuperFlyDefaultSprintSpeed);
        v.Field("SuperFlySprintSpeed", &AnimationController::SuperFlySprintSpeed);
        v.Field("KeepFlyingAfterRagdoll", &AnimationController::KeepFlyingAfterRagdoll);
        v.Field("RDExpInvulOnFly", &AnimationController::RDExpInvulOnFly);
        v.Field("RDCollInvulOnFly", &AnimationController::RDCollInvulOnFly);
        v.Field("UseRopeWhileFlying", &AnimationController::UseRopeWhileFlying);
        v.Field("FlyRotationLerpMult", &AnimationController::FlyRotationLerpMult);
        v.Field("MaxHigh", &AnimationController::MaxHigh);
        v.Field("OverHighDamagePerTic", &AnimationController::OverHighDamagePerTic);
        v.Field("ShootRopeButtons", &AnimationController::ShootRopeButtons);
        v.Field("SprintButton", &AnimationController::SprintButton);
        v.Field("useRope", &AnimationController::useRope);
        v.Field("WallsLayerMask", &AnimationController::WallsLayerMask);
        v.Field("DoNotShootThroughThisLayerMask", &AnimationController::DoNotShootThroughThisLayerMask);
        v.Field("DragLayerMask", &AnimationController::DragLayerMask);
        v.Field("maxRopeXZDistance", &AnimationController::maxRopeXZDistance);
        v.Field("ropeStartForce", &AnimationController::ropeStartForce);
        v.Field("ropeForce", &AnimationController::ropeForce);
        v.Field("flyStartDelay", &AnimationController::flyStartDelay);
        v.Field("dragDelay", &AnimationController::dragDelay);
        v.Field("rope", &AnimationController::rope);
        v.Field("ropeExpandTime", &AnimationController::ropeExpandTime);
        v.Field("ropeStraighteningTime", &AnimationController::ropeStraighteningTime);
        v.Field("dragVerticalSpeedComponent", &AnimationController::dragVerticalSpeedComponent);
        v.Field("targetOffset", &AnimationController::targetOffset);
        v.Field("cooldownTime", &AnimationController::cooldownTime);
        v.Field("StaminaCost", &AnimationController::StaminaCost);
        v.Method("ClimbStart", &AnimationController::ClimbStart);
        v.Method("ClimbEnd", &AnimationController::ClimbEnd);
        v.Method("Smash", &AnimationController::Smash);
        v.Method("StartTweak", &AnimationController::StartTweak);
    }

private:
    // The climbing parts of the root-motion hook: the pull onto an obstacle, the push along
    // and into a wall.
    void ClimbRootMotion();
    // A visible rope is hidden.
    void HideRope();
    // An impulse on the body that survives the velocity the step sets at its end.
    void AddStepImpulse(const glm::vec3& impulse);
    // The owner as the hero's Player; none for other bodies.
    Player* OwnerPlayer() const;
    // The hero's stamina: his own stats', else the scene's.
    CharacterStat* OwnerStamina() const;
    // The owner's default move state is flight.
    bool OwnerWantsFlight() const;
    // The owner's walk to a vehicle ends.
    void AbortOwnerMoveToCar();
    // The camera manager's fly mode, or its start mode.
    void SwitchCameraMode(bool toFly, bool fastTranslation);
    // The immunities flight raised, released once each.
    void ReleaseFlightImmunities();
    bool IsStaticCityLayer(int layer) const;
    bool RopeCooldownPassed() const;
    // The body's up direction and position.
    glm::vec3 Up() const;
    // A ray against the ground layers; the headroom check of a jump.
    bool HeadroomIsClear() const;
    // Gravity as the step wants it, handed to the body by ApplyGravity.
    void SetGravity(bool on);
    void ApplyGravity();
    // The ground check after its Obstacle test.
    void GroundCheckSteps();
    // The default state, `Fly` while super-flying.
    AnimState DefaultState() const { return defAnimState; }
    // Mass of the human's main body (the controller's own body without one).
    float MainBodyMass() const;
    // The local velocity is sampled every fifth physics step.
    void SampleFallVelocity();
    void UpdateAttackParameters();
    // A "Robot" or "Player" collider within 4 ahead.
    bool RobotInFront() const;
    // The aim offset of the weapon in hand (right and up, per unit of look distance).
    glm::vec2 AimOffset() const;
    bool CurrentWeaponIsMelee() const;

    engine::Ref<engine::Transform> lookTarget;
    // The sensor found ground in this step (the ground check's answer before sticking).
    bool gravityOn = true;
    // The knock-down immunities this flight raised on the owner.
    bool flightRaisedCollInvul = false;
    bool flightRaisedExpInvul = false;
};

inline constexpr engine::EnumEntry<AnimationController::RopeShootState> kRopeShootStateNames[] = {
    {AnimationController::RopeShootState::FlyStarting, "FlyStarting"},
    {AnimationController::RopeShootState::DragStarting, "DragStarting"},
    {AnimationController::RopeShootState::Flying, "Flying"},
    {AnimationController::RopeShootState::Default, "Default"},
};
constexpr std::span<const engine::EnumEntry<AnimationController::RopeShootState>> EnumMembers(
    AnimationController::RopeShootState) {
    return kRopeShootStateNames;
}

}  // namespace game
