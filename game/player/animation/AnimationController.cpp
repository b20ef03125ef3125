/*
 * Turns one input record per step into an animation state, a body velocity and animator parameters
 * for a character, with super-flight, wall climbing and the rope run only when the owner is the
 * hero. Set-up must come first, since it finds the references, the original capsule height and the
 * parameter ids that the steps read. Move loads the body's velocity into a shared field, lets its
 * steps change that field one after the other, and writes it back at the end. The physics hook
 * handles the moment of landing, while the root-motion and IK hooks turn the character and aim its
 * gaze from the same state and look point. Because callbacks raised within a step may destroy the
 * controller, Move checks that it is still live after each step that can raise them.
 */
#include "game/player/animation/AnimationController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/sensors/ClimbingSensors.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "game/progress/stats/StatsManager.h"

ENGINE_REGISTER_COMPONENT(game::AnimationController, "AnimationController");

namespace game {

namespace {
// The hero: the Player component on the object or above it.
Player* FindPlayer(const engine::Component& c) { return c.GetComponentInParent<Player>(); }
}  // namespace

// --- set-up -------------------------------------------------------------------------------

void AnimationController::Initialization() {
    // Must run before SetUpAnimator, which ends in UpdatePlayerStats: that returns at once unless
    // isPlayer has been worked out here.
    ComponentInitialize();
    SetUpAnimator();
    // The camera the hero moves relative to: the camera manager's, else the main camera.
    CameraManager* cameras = CameraManager::Instance();
    engine::Camera* camera = cameras ? cameras->GetCamera() : nullptr;
    if (!camera) camera = engine::Camera::Main();
    cameraTransform.Reset(camera ? &camera->GetTransform() : nullptr);
    SimpleObjectsLH = engine::Layers::NameToLayer("SimpleStaticObject");
    ComplexObjectsLH = engine::Layers::NameToLayer("ComplexStaticObject");
    SmallDynamicLH = engine::Layers::NameToLayer("SmallDynamic");
}

void AnimationController::ComponentInitialize() {
    rbody.Reset(GetComponent<engine::Body>());
    coll.Reset(GetComponent<engine::Collider>());
    player.Reset(FindPlayer(*this));
    isPlayer = player.Get() != nullptr;
    weaponController.Reset(GetComponent<WeaponController>());
    // The sensor and the animator are serialized fields, so a reference that is already set wins
    // and the search only fills an empty one.
    if (!SurfaceSensor) SurfaceSensor.Reset(GetComponentInChildren<game::SurfaceSensor>());
    if (!MainAnimator) MainAnimator.Reset(GetComponent<engine::Animator>());
    // Whatever drag the body has at this moment becomes the value ResetDrag restores, so
    // initialise before anything changes the drag temporarily.
    if (engine::Body* body = rbody.Get()) defaultDrag = body->Drag();
    // The cast gives null for a collider of another shape. Initialisation still goes on after the
    // logged error, so users of `capsule` have to test it, as SetCapsuleToVertical does.
    capsule.Reset(dynamic_cast<engine::CapsuleCollider*>(coll.Get()));
    if (engine::CapsuleCollider* c = capsule.Get()) {
        originalHeight = c->Height();
        // Half the height puts the lower end of an upright capsule at the object's origin: a
        // height of 1.8 gets its centre at 0.9 and spans 0 to 1.8.
        c->SetCenter({0.f, originalHeight * 0.5f, 0.f});
    } else {
        engine::Log::Error(Owner().Name() + kNotACapsuleText);
    }

    using engine::Animator;
    // The names are hashed once here so that later code can address parameters by integer. Each
    // string has to match the parameter's name in the animator asset exactly, and ids left at 0
    // mean this block has not run.
    ForwardHash = Animator::StringToHash("Forward");
    TurnHash = Animator::StringToHash("Turn");
    CrouchHash = Animator::StringToHash("Crouch");
    OnGroundHash = Animator::StringToHash("OnGround");
    JumpHash = Animator::StringToHash("Jump");
    JumpLegHash = Animator::StringToHash("JumpLeg");
    StrafeHash = Animator::StringToHash("Strafe");
    StrafeDirHash = Animator::StringToHash("StrafeDir");
    SprintHash = Animator::StringToHash("Sprint");
    ResetHash = Animator::StringToHash("Reset");
    DieHash = Animator::StringToHash("Die");
    ClimbLowHash = Animator::StringToHash("ClimbLow");
    ClimbMediumHash = Animator::StringToHash("ClimbMedium");
    ClimbHighHash = Animator::StringToHash("ClimbHigh");
    DoMeleeHash = Animator::StringToHash("DoMelee");
    MeleeStartRandomIntHash = Animator::StringToHash("MeleeStartRandomInt");
    MeleeHash = Animator::StringToHash("Melee");
    RangedWeaponTypeHash = Animator::StringToHash("RangedWeaponType");
    RangedWeaponShootHash = Animator::StringToHash("RangedWeaponShoot");
    RangedWeaponRechargeHash = Animator::StringToHash("RangedWeaponRecharge");
    GetInVehicleHash = Animator::StringToHash("GetIn");
    GetInVehicleHash1 = Animator::StringToHash("GetIn1");
    GetOutHash = Animator::StringToHash("GetOut");
    GetOut1Hash = Animator::StringToHash("GetOut1");
    JumpOutHash = Animator::StringToHash("JumpOut");
    ForceGetHash = Animator::StringToHash("ForceGet");
    MeleeWeaponTypeHash = Animator::StringToHash("MeleeWeaponType");
    IsMovingHash = Animator::StringToHash("IsMoving");
    MeleeWeaponAttackSpeedHash = Animator::StringToHash("MeleeWeaponAttackSpeed");
    StartInCarHash = Animator::StringToHash("StartInCar");
    DeadInCarHash = Animator::StringToHash("DeadInCar");
    VehicleTypeHash = Animator::StringToHash("VehicleType");
    CharacterLeftFromVehicleHash = Animator::StringToHash("CharacterLeftFromVehicle");
    NearWallHash = Animator::StringToHash("NearWall");
    IsOnWaterHash = Animator::StringToHash("IsOnWater");
    ShootRopeFlyHash = Animator::StringToHash("ShootRopeFly");
    ShootRopeDragHash = Animator::StringToHash("ShootRopeDrag");
    UseSuperheroLandingsHash = Animator::StringToHash("UseSuperheroLandings");
    FlyingHash = Animator::StringToHash("Flying");
    RopeFailHash = Animator::StringToHash("RopeFail");
    GlidingHash = Animator::StringToHash("Gliding");
    IsFlyingHash = Animator::StringToHash("IsFlying");
    GroundedSpeedMultiplierHash = Animator::StringToHash("GroundedSpeedMultiplier");
    climbingSensors.Reset(GetComponentInChildren<ClimbingSensors>());
}

void AnimationController::SetUpAnimator() {
    engine::Animator* main = GetComponent<engine::Animator>();
    MainAnimator.Reset(main);
    for (engine::Animator* child : GetComponentsInChildren<engine::Animator>(true)) {
        // The object's own animator may be among the results and must not destroy itself; children
        // without an avatar have nothing to give and are left alone.
        if (child == main || child->AvatarName().empty()) continue;
        if (main) main->SetAvatar(child->AvatarName());
        Owner().GetWorld().Destroy(child);
        // Only the first child with an avatar is taken over; further ones keep their animators.
        break;
    }
    UpdatePlayerStats();
}

void AnimationController::SetAnimator(engine::Animator* animator) { MainAnimator.Reset(animator); }

// Derives the flight speeds from the unscaled defaults rather than from the current speeds, so
// repeated calls do not compound the multiplier. With a default of 10, a sprint default of 30 and
// a stat of 1.5, flight runs at 15, strafing and backward flight at 7.5 and sprinting at 45.
// Without a stats manager the present values stay.
void AnimationController::UpdatePlayerStats() {
    if (!isPlayer) return;
    StatsManager* stats = StatsManager::Instance();
    if (!stats) return;
    meleeWeaponAttackSpeedMultipler = stats->GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    const float s = stats->GetPlayerStat(StatsList::SuperFlySpeedMult);
    SuperFlySpeed = SuperFlyDefaultSpeed * s;
    SuperFlyStrafeSpeed = SuperFlyBackwardsSpeed = SuperFlyDefaultSpeed * s * 0.5f;
    SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * s;
}

// --- the step -----------------------------------------------------------------------------

void AnimationController::Move(const Input& record) {
    // Without an animator the whole step is skipped: the record is not even stored and the body
    // keeps its velocity.
    if (!MainAnimator) return;
    input = record;
    // Starting or stopping flight raises events that may end this controller.
    const engine::Ref<AnimationController> self(this);
    // Flight is settled before the state is chosen, because UpdateAnimState and the steps after it
    // branch on IsSuperFlying.
    if (isPlayer && UseSuperFly) {
        ManageSuperFlight();
        if (!self.Live()) return;
    }
    UpdateAnimState();
    if (!IsSuperFlying) ObstacleCheck();
    lookPos = input.lookPos;
    engine::Body* body = rbody.Get();
    // From here on `velocity` is the working copy. A step that changes only the body's own
    // velocity loses that change when the copy is written back at the end, which is why
    // AddStepImpulse updates both.
    velocity = body ? body->Velocity() : glm::vec3(0.f);
    ConvertMoveInput();
    TurnTowardsLookPos();
    ScaleCapsule();
    ApplyExtraTurnRotation();
    // The landing callback and the jump event may end this controller.
    AnimOnGroundCheck();
    if (!self.Live()) return;
    SetFriction();
    const bool swimming = PlayerIsSwimming();
    const bool playerFlies = isPlayer && IsSuperFlying;
    // Airborne and grounded handling exclude each other, and swimming counts as the grounded side
    // even without ground contact. In the hero's super-flight neither handler runs, as FlyMovement
    // drives him from the root-motion hook.
    if (!AnimOnGround && !swimming) {
        if (!playerFlies) HandleAirborneVelocities();
    } else if (ShouldStickToTheGround()) {
        if (!playerFlies) HandleGroundedVelocities();
        if (!self.Live()) return;
    }
    if (isPlayer && EnableClimbWalls && !IsSuperFlying) {
        WallClimbCheck();
        if (!self.Live()) return;
    }
    const bool ropeAvailable = useRope || (IsSuperFlying && UseRopeWhileFlying);
    // Sprinting in the Fly state blocks the rope stage, even when the rope is allowed in flight.
    if (isPlayer && ropeAvailable && !(animState == AnimState::Fly && input.sprint)) {
        HandleRopeStage();
        if (!self.Live()) return;
    }
    // Comes after the movement steps so that the animator sees the state and amounts they settled
    // on in this same step.
    UpdateAnimator();
    // Hooks raised above may have taken the body away.
    if (engine::Body* still = rbody.Get()) still->SetVelocity(velocity);
}

// Picks the next state from the input. The default state is first switched between Move and Fly to
// match IsSuperFlying, so a character that releases aim or crouch falls back to the right one.
void AnimationController::UpdateAnimState() {
    if (defAnimState == AnimState::Fly && !IsSuperFlying) defAnimState = AnimState::Move;
    else if (defAnimState == AnimState::Move && IsSuperFlying) defAnimState = AnimState::Fly;
    const bool aim = input.AttackState && input.AttackState->Aim;
    switch (animState) {
    case AnimState::Move:
    case AnimState::MoveAim:
    case AnimState::Crouch:
    case AnimState::Fly:
    case AnimState::FlyAim: {
        const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
        // The order is the priority: death, then crouch, then aim, then the default. Crouch is
        // ignored in flight, so holding crouch and aim together gives FlyAim there but Crouch on
        // the ground.
        if (input.die) animState = AnimState::Death;
        else if (input.crouch && !flying) animState = AnimState::Crouch;
        else if (aim) animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
        else animState = defAnimState;
        break;
    }
    case AnimState::Jump:
        // Take-off is the only way out of a jump in this method; landing has to be handled by
        // another step.
        if (IsSuperFlying) animState = AnimState::Fly;
        break;
    case AnimState::Death:
        // Death ignores all input but `reset`. If `die` is still set in the following step, the
        // character goes straight back to Death.
        if (input.reset) animState = defAnimState;
        break;
    // Input does not end these three states here, not even `die`; whoever started the vault, climb
    // or vehicle animation has to leave them.
    case AnimState::Obstacle:
    case AnimState::WallClimb:
    case AnimState::GetInOutVehicle:
        break;
    }
}

// Clears the one-off intents and the motion, then runs a full step to pass the clean state on. The
// last record's stick, sprint flag and look point are kept and used by that step.
void AnimationController::Reset() {
    if (engine::Animator* a = MainAnimator.Get()) a->StopPlayback();
    if (input.AttackState) input.AttackState->Aim = false;
    input.crouch = false;
    input.jump = false;
    input.die = false;
    input.shootRope = false;
    AnimOnGround = true;
    // The default may still be Fly at this point. Once IsSuperFlying is cleared below,
    // UpdateAnimState in the closing Move turns both the default and the current state back to
    // Move, unless flight starts again in that step.
    animState = defAnimState;
    SetHasWall(false);
    forwardAmount = turnAmount = strafeAmount = 0.f;
    velocity = glm::vec3(0.f);
    prevFallVelocity = glm::vec3(0.f);
    if (game::SurfaceSensor* sensor = SurfaceSensor.Get()) sensor->SetAboveGround(true);
    // Flight ends without its stop steps; the immunities it raised are released, so that
    // the next take-off does not raise them a second time.
    IsSuperFlying = false;
    ReleaseFlightImmunities();
    Move(input);
}

void AnimationController::AddStepImpulse(const glm::vec3& impulse) {
    engine::Body* body = rbody.Get();
    if (!body) return;
    // An impulse changes speed by itself divided by mass: 500 on a mass of 80 adds 6.25 to
    // `velocity`. The mass test below keeps a massless body from dividing by zero.
    body->AddForce(impulse, engine::ForceMode::Impulse);
    // The step hands `velocity` to the body last: the push goes with it.
    if (body->Mass() > 0.f) velocity += impulse / body->Mass();
}

void AnimationController::ResetDrag() {
    if (engine::Body* body = rbody.Get()) body->SetDrag(defaultDrag);
}

// Uses the present height, not originalHeight, so a capsule shortened by crouching stays short and
// still rests on the origin.
void AnimationController::SetCapsuleToVertical() {
    engine::CapsuleCollider* c = capsule.Get();
    if (!c) return;
    c->SetDirection(engine::CapsuleDirection::Y);
    c->SetCenter({0.f, c->Height() * 0.5f, 0.f});
}

// --- hooks --------------------------------------------------------------------------------

void AnimationController::OnPhysicsStep() {
    FUCounts += 1.f;
    if (UseSuperFly) RestoreFlyButtons();
    // True for a single physics step per landing, when the ground flag has just gone from false to
    // true. The hero loses pitch and roll picked up in the air and keeps his heading: angles of
    // (20, 135, 5) become (0, 135, 0).
    if (!previousIsAnimOnGround && AnimOnGround && isPlayer) {
        if (Human* owner = player.Live()) {
            engine::Transform& t = owner->GetTransform();
            t.SetRotation(engine::Quaternion::Euler(0.f, t.EulerAngles().y, 0.f));
        }
    }
    // Has to follow the landing test; stored any earlier, the two flags would be equal and no
    // landing would be noticed.
    previousIsAnimOnGround = AnimOnGround;
}

void AnimationController::OnRootMotion() {
    if (isGetinOutState) return;
    engine::Animator* animator = MainAnimator.Get();
    if (!animator) return;
    engine::Transform& t = GetTransform();
    // The look point in the character's own axes, x to the right and z ahead, taken before this
    // hook turns the transform.
    const glm::vec3 localLook = t.InverseTransformDirection(lookPos - t.Position());
    if (animState == AnimState::WallClimb || animState == AnimState::Obstacle) ClimbRootMotion();
    const float dt = engine::Time::DeltaTime();
    if (animState == AnimState::MoveAim) {
        // Signed yaw in degrees to the look point: a local look of (1, 0, 1) gives 45, and one
        // straight ahead gives 0.
        float angle = std::atan2(localLook.x, localLook.z) * (180.f / float(M_PI));
        // Smoothed turning covers only part of the remaining angle per call: at a time step of
        // 0.02 the factor is 0.2, so 45 degrees become 9.
        if (input.smoothAimRotation) angle *= dt * 10.f;
        t.Rotate({0.f, angle, 0.f});
    }
    if (IsSuperFlying) {
        FlyMovement(localLook);
    } else {
        t.SetRotation(animator->RootRotation());
        engine::Body* body = rbody.Get();
        // In the air the clip's displacement is ignored and the velocity from Move stands. The
        // time test guards the division below, since a paused frame can have a length of zero.
        if (body && (AnimOnGround || PlayerIsSwimming()) && dt > 0.f) {
            // Displacement over time is velocity: a clip that moves 0.06 in 0.02 seconds gives a
            // speed of 3 at a multiplier of 1. The vertical part is dropped, so the clip cannot
            // lift or sink the body.
            const glm::vec3 v = animator->DeltaPosition() * moveSpeedMultiplier / dt;
            body->SetVelocity({v.x, 0.f, v.z});
        }
    }
    const bool aimState = animState == AnimState::MoveAim || animState == AnimState::FlyAim;
    const bool recharging = input.AttackState && input.AttackState->RangedAttackState == RangedAttackState::Recharge;
    // Recharging suspends aiming although the state stays MoveAim or FlyAim, so
    // CanShootInCurrentState refuses a ranged weapon until the recharge ends.
    isAiming = aimState && !recharging;
}

void AnimationController::OnIKPass(int layer) {
    (void)layer;
    engine::Animator* animator = MainAnimator.Get();
    if (!animator || !useIKLook || !input.AttackState) return;
    const game::AttackState& attack = *input.AttackState;
    const bool aimOrAttack = attack.Aim || attack.CanAttack;
    // Idle weights apply whenever the character neither aims nor may attack, in flight too; only
    // the aiming set has a separate version for flight.
    const LookAtWeights& w = !aimOrAttack ? advancedSettings.IdlelookAtWeights
                             : IsSuperFlying ? advancedSettings.FlyAimlookAtWeights
                                             : advancedSettings.AimlookAtWeights;
    const glm::vec2 offset = aimOrAttack ? AimOffset() : glm::vec2(0.f);
    animator->SetLookAtWeight(w.weight, w.bodyWeight, w.headWeight, w.eyesWeight, w.clampWeight);
    // A look target overrides the point from the input. It is written to the shared field, so
    // OnRootMotion also turns towards it until the next Move stores a new point.
    if (engine::Transform* target = lookTarget.Get()) lookPos = target->Position();
    const engine::Transform& t = GetTransform();
    const float d = glm::distance(t.Position(), lookPos);
    // Scaling the offset by distance keeps the angle of the shift about the same near and far: an
    // offset of 0.1 moves the point by 1 at a distance of 10 and by 2 at 20. Sideways follows the
    // character's right, upwards is the world's up.
    animator->SetLookAtPosition(lookPos + t.Right() * offset.x * d + glm::vec3(0.f, 1.f, 0.f) * offset.y * d);
}

// Asks for the hero's weapon through WeaponController::OfHero, not through this object's own
// weaponController as CurrentWeaponIsMelee does. No controller or no weapon means no shift.
glm::vec2 AnimationController::AimOffset() const {
    const WeaponController* hero = WeaponController::OfHero();
    const Weapon* weapon = hero ? hero->CurrentWeapon() : nullptr;
    return weapon ? weapon->AimOffset : glm::vec2(0.f);
}

void AnimationController::SetLookTarget(engine::Transform* target) { lookTarget.Reset(target); }

// --- read-outs ----------------------------------------------------------------------------

bool AnimationController::PlayerIsSwimming() const {
    const Human* owner = player.Get();
    return owner && owner->IsSwiming;
}

bool AnimationController::CurrentWeaponIsMelee() const {
    const WeaponController* holder = weaponController.Get();
    return holder && dynamic_cast<const MeleeWeapon*>(holder->CurrentWeapon()) != nullptr;
}

bool AnimationController::CanShootInCurrentState() const {
    // A ranged weapon needs aiming, no active rope, no wall climb, and firm ground, water or
    // super-flight underneath. When any of these is missing, a melee weapon in hand still gets a
    // yes from the last line.
    if (!ropeIsActive && animState != AnimState::WallClimb && (IsSuperFlying || PlayerIsSwimming() || AnimOnGround) &&
        isAiming)
        return true;
    return CurrentWeaponIsMelee();
}

bool AnimationController::NeedSpeedCheckInCurrentState() const {
    return !IsSuperFlying && !useSuperheroLandings && !useRope && AnimOnGround && isGetinOutState;
}

bool AnimationController::NeedCollisionCheckInCurrentState() const {
    // Rope and glide are tested first and rule the check out whatever the flight settings say; in
    // super-flight it depends on whether flight grants collision immunity.
    if (ropeIsActive || _gliding) return false;
    if (IsSuperFlying) return !RDCollInvulOnFly;
    return true;
}

bool AnimationController::CanClimb() const {
    switch (animState) {
    case AnimState::Crouch:
    case AnimState::Death:
    case AnimState::Obstacle:
    case AnimState::Jump:
    case AnimState::WallClimb:
    case AnimState::Fly:
    case AnimState::FlyAim:
        return false;
    default:
        // Reached in Move, MoveAim and GetInOutVehicle; a climb then starts from a jump press on
        // the ground with no rope active.
        return input.jump && !ropeIsActive && AnimOnGround;
    }
}

bool AnimationController::CanRotate() const {
    return animState == AnimState::Move || animState == AnimState::Crouch || animState == AnimState::Fly;
}

// Forces a crouch when there is no room to stand. It has to run after UpdateAnimState, which would
// otherwise put a character without crouch input back into the default state.
void AnimationController::PreventStandingInLowHeadroom() {
    if (input.crouch) return;
    const engine::CapsuleCollider* c = capsule.Get();
    const engine::Body* body = rbody.Get();
    if (!c || !body) return;
    const float r = c->Radius() * 0.5f;
    const glm::vec3 origin = body->Position() + Up() * r;
    // Sweeps a sphere of half the capsule's radius up to standing height, using originalHeight
    // because the capsule may be shortened at the moment. With radius 0.4 and height 1.8 the
    // sphere has radius 0.2, starts 0.2 above the body's position and travels 1.6, so its centre
    // ends at 1.8.
    if (engine::Physics::SphereCast(engine::Ray(origin, Up()), r, nullptr, originalHeight - r,
                                    advancedSettings.GroundLayerMask))
        animState = AnimState::Crouch;
}

glm::vec3 AnimationController::Up() const { return GetTransform().Up(); }

}  // namespace game
