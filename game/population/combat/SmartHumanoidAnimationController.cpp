/*
 * Turns one input record a frame into body motion and animator parameters for the NPC bound by
 * Init. Move is the spine: it reads the body's velocity, derives the forward, strafe and turn
 * amounts, rotates the root, probes the ground, picks the friction, corrects the velocity, feeds
 * the animator and writes the velocity back. The steps share the velocity, the amounts and
 * onGround, so their order matters. The smash, the look-at and the vehicle pose are separate entry
 * points that use the same bound references, and DeInit hands the body, animator and collider
 * back.
 */
#include "game/population/combat/SmartHumanoidAnimationController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/explosions/Explosion.h"
#include "game/player/targeting/TargetManager.h"
#include "game/population/BaseNPC.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::SmartHumanoidAnimationController, "SmartHumanoidAnimationController");

namespace game {
namespace {

constexpr float kRadToDeg = 57.29578f;
// No positive float is smaller, so "length < kSmallestFloat" holds only for a length of exactly
// zero.
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

const int32_t kForward = engine::Animator::StringToHash("Forward");
const int32_t kTurn = engine::Animator::StringToHash("Turn");
const int32_t kOnGround = engine::Animator::StringToHash("OnGround");
const int32_t kStrafe = engine::Animator::StringToHash("Strafe");
const int32_t kStrafeDir = engine::Animator::StringToHash("StrafeDir");
const int32_t kDoMelee = engine::Animator::StringToHash("DoMelee");
const int32_t kMelee = engine::Animator::StringToHash("Melee");
const int32_t kDoSmash = engine::Animator::StringToHash("DoSmash");
const int32_t kRangedWeaponType = engine::Animator::StringToHash("RangedWeaponType");
const int32_t kRangedWeaponShoot = engine::Animator::StringToHash("RangedWeaponShoot");
const int32_t kRangedWeaponRecharge = engine::Animator::StringToHash("RangedWeaponRecharge");
const int32_t kForceGet = engine::Animator::StringToHash("ForceGet");
const int32_t kMeleeWeaponType = engine::Animator::StringToHash("MeleeWeaponType");
const int32_t kIsMoving = engine::Animator::StringToHash("IsMoving");
const int32_t kStartInCar = engine::Animator::StringToHash("StartInCar");
const int32_t kDeadInCar = engine::Animator::StringToHash("DeadInCar");
const int32_t kVehicleType = engine::Animator::StringToHash("VehicleType");

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Falls back to standard gravity when the world has no physics.
glm::vec3 Gravity(const engine::Component& c) {
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(c.Owner().GetWorld());
    return physics ? physics->Gravity() : glm::vec3(0.f, -9.81f, 0.f);
}

}  // namespace

void SmartHumanoidAnimationController::OnCreate() {
    isRobot = Owner().CompareTag("Robot");
    // A probe yields at most GroundHitsBuffer hits, so copying them each frame needs no new
    // allocation.
    groundHits.reserve(GroundHitsBuffer);
}

// Binds to the NPC. The model's collider is preferred over the one on the NPC's own object, and a
// null NPC leaves the present binding as it is.
void SmartHumanoidAnimationController::Init(BaseNPC* controlledNPC) {
    if (!controlledNPC) return;
    controlledAnimator.Reset(controlledNPC->NPCAnimator.Get());
    rbody.Reset(controlledNPC->NPCRigidbody.Get());
    engine::Collider* collider = nullptr;
    if (engine::SceneObject* model = controlledNPC->RootModel.Get()) collider = model->GetComponent<engine::Collider>();
    if (!collider) collider = controlledNPC->GetComponent<engine::Collider>();
    mainCollider.Reset(collider);
    rootTransform.Reset(&controlledNPC->GetTransform());
    // Starting off the ground makes the first probe that finds ground count as a landing.
    onGround = false;
    velocity = glm::vec3(0.f);
    turnAmount = forwardAmount = strafeAmount = 0.f;
    hasLookPos = false;
}

// The changes made to the body, animator and collider are undone first, while the references still
// reach them; only then are they dropped.
void SmartHumanoidAnimationController::DeInit() {
    if (engine::Body* body = rbody.Get()) body->SetUseGravity(true);
    if (engine::Animator* animator = controlledAnimator.Get()) animator->SetApplyRootMotion(true);
    if (engine::Collider* collider = mainCollider.Get()) collider->SetMaterial(engine::PhysicsMaterial{});
    controlledAnimator.Reset();
    rbody.Reset();
    mainCollider.Reset();
    rootTransform.Reset();
    lookTarget.Reset();
    OnFallImpactCallback = nullptr;
}

// The flag is read only from an initialised animator that has the parameter; in all other cases
// the answer is false.
bool SmartHumanoidAnimationController::CantMove() const {
    const engine::Animator* animator = controlledAnimator.Get();
    return animator && animator->IsInitialized() && animator->HasParameter(kForceGet) && animator->GetBool(kForceGet);
}

void SmartHumanoidAnimationController::StartInCar(int32_t vehicleType, bool force, bool driverDead) {
    engine::Animator* animator = controlledAnimator.Get();
    if (!animator) return;
    animator->SetInteger(kVehicleType, vehicleType);
    animator->SetBool(kForceGet, force);
    animator->SetBool(kDeadInCar, driverDead);
    // The trigger is set last, so the parameters describing the seat are already in place when it
    // is raised.
    animator->SetTrigger(kStartInCar);
}

void SmartHumanoidAnimationController::Move(const Input& newInput) {
    engine::Animator* animator = controlledAnimator.Get();
    engine::Transform* root = rootTransform.Get();
    if (!animator || !root) return;
    const float dt = engine::Time::DeltaTime();
    input = newInput;
    lookPos = input.LookPos;
    hasLookPos = true;
    engine::Body* body = rbody.Get();
    // Works on a copy of the body's velocity: the ground probe reads it, HandleVelocity changes it
    // and the end of the step writes it back.
    velocity = body ? body->Velocity() : glm::vec3(0.f);
    ConvertMoveInput();
    TurnTowardsLookPos();
    ApplyExtraTurnRotation(dt);
    CheckGroundStatus(dt);
    if (!rootTransform) return;  // a landing callback may take the NPC away
    SetFriction();
    HandleVelocity(dt);
    UpdateAnimator(dt);
    if (engine::Body* b = rbody.Get()) b->SetVelocity(velocity);
}

void SmartHumanoidAnimationController::ConvertMoveInput() {
    const glm::vec3 local = rootTransform->InverseTransformDirection(input.CamMove);
    turnAmount = std::atan2(local.x, local.z);
    forwardAmount = local.z;
    strafeAmount = local.x;
    if (input.AttackState.Aim) {
        forwardAmount = input.InputMove.y;
        strafeAmount = input.InputMove.x;
    }
}

// Applies only while the forward amount is near zero. With the defaults, a look point 120 degrees
// aside is past the threshold of 100 and adds 120 * 2 * 0.001 = 0.24 to the turn, whereas one at
// 90 degrees adds nothing.
void SmartHumanoidAnimationController::TurnTowardsLookPos() {
    if (std::fabs(forwardAmount) >= 0.01f) return;
    const glm::vec3 local = rootTransform->InverseTransformDirection(lookPos - rootTransform->Position());
    const float angle = std::atan2(local.x, local.z) * kRadToDeg;
    if (std::fabs(angle) > AutoTurnThresholdAngle) turnAmount += angle * AutoTurnSpeed * 0.001f;
}

void SmartHumanoidAnimationController::ApplyExtraTurnRotation(float dt) {
    // Blends the two turn speeds by forward amount: with the defaults 0.5 gives 270 degrees a
    // second. Walking backwards clamps to 0 and turns at the standing speed.
    const float speed = StationaryTurnSpeed + (MovingTurnSpeed - StationaryTurnSpeed) * Clamp01(forwardAmount);
    const float degrees = turnAmount * speed * dt;
    if (degrees == 0.f) return;
    // Multiplying from the left turns the root about the world's vertical axis, even if it is
    // tilted.
    rootTransform->SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * rootTransform->Rotation());
}

void SmartHumanoidAnimationController::CheckGroundStatus(float dt) {
    const bool wasOnGround = onGround;
    const glm::vec3 position = rootTransform->Position();
    // Starts 0.1 above the feet and is 0.5 long, so it reaches 0.4 below them.
    const engine::Ray ray(position + glm::vec3(0.f, 0.1f, 0.f), glm::vec3(0.f, -1.f, 0.f));
    const int count = engine::Physics::RaycastNonAlloc(ray, currentHits, 0.5f, GroundLayerMask);
    groundHits.assign(currentHits.begin(), currentHits.begin() + count);
    // The loop below takes the first solid hit as the ground, so the nearest has to come first.
    std::sort(groundHits.begin(), groundHits.end(),
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
    engine::Body* body = rbody.Get();
    if (velocity.y < MaxCheckGroundVerticalVelocity) {
        onGround = false;
        if (body) body->SetUseGravity(true);
        for (const engine::RaycastHit& hit : groundHits) {
            if (!hit.collider || hit.collider->IsTrigger()) continue;
            onGround = true;
            // The snap is skipped while the NPC rises or when something stands within 0.4 ahead of
            // it; it still counts as grounded then.
            if (velocity.y <= 0.f &&
                !engine::Physics::Raycast(position, rootTransform->Forward(), nullptr, 0.4f, GroundLayerMask)) {
                const glm::vec3 toGround = hit.point - position;
                const float length = glm::length(toGround);
                const float step = dt * GroundStickyEffect;
                // Moves at most one step towards the hit. With dt 0.02 and an effect of 1 the step
                // is 0.02: a gap of 0.3 closes by 0.02, a gap of 0.01 closes at once. The length
                // test also avoids dividing by zero.
                const glm::vec3 snapped = length > step && length > 0.f ? position + toGround / length * step : hit.point;
                glm::vec3 forward = rootTransform->Forward();
                forward.y = 0.f;
                // Keeps the heading and drops pitch and roll; facing straight up or down there is
                // no heading, so the rotation stays.
                const glm::quat level = glm::length(forward) > 0.f
                                            ? glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0))
                                            : rootTransform->Rotation();
                rootTransform->SetPositionAndRotation(snapped, level);
            }
            if (body) body->SetUseGravity(false);
            break;
        }
    }
    if (!wasOnGround && onGround && OnFallImpactCallback) {
        // The callback may lead to DeInit, which clears the member; the local copy keeps the
        // running function alive. The speed passed is the falling speed, as HandleVelocity has not
        // zeroed it yet.
        const OnFallImpact call = OnFallImpactCallback;
        call(std::fabs(velocity.y));
    }
}

void SmartHumanoidAnimationController::SetMaterial(const engine::PhysicsMaterial& material) {
    engine::Collider* collider = mainCollider.Get();
    if (collider && !(collider->Material() == material)) collider->SetMaterial(material);
}

void SmartHumanoidAnimationController::SetFriction() {
    const bool still = glm::length(input.CamMove) < kSmallestFloat;
    // Grip needs both ground and no wished move, so a standing NPC holds its place and a falling
    // one does not catch on walls.
    SetMaterial(onGround && still ? HighFrictionMaterial : ZeroFrictionMaterial);
}

// On the ground the vertical speed is dropped, and the horizontal one too when no move is wished.
// In the air, x and z approach the wished move times AirSpeed: at dt 0.02 the blend is 2 * 0.02 =
// 0.04, so from rest towards 6 the first step adds 0.24.
void SmartHumanoidAnimationController::HandleVelocity(float dt) {
    if (onGround) {
        velocity.y = 0.f;
        if (glm::length(input.CamMove) < kSmallestFloat) velocity.x = velocity.z = 0.f;
        return;
    }
    const glm::vec3 airMove = input.CamMove * AirSpeed;
    const float t = Clamp01(AirControl * dt);
    velocity.x += (airMove.x - velocity.x) * t;
    velocity.z += (airMove.z - velocity.z) * t;
    if (engine::Body* body = rbody.Get()) {
        body->SetUseGravity(true);
        // The body's own gravity already pulls once, so only the part above 1 is added: nothing at
        // a multiplier of 1, one more gravity at the default 2.
        body->AddForce(Gravity(*this) * (GravityMultiplier - 1.f));
    }
}

void SmartHumanoidAnimationController::UpdateAnimator(float dt) {
    engine::Animator* animator = controlledAnimator.Get();
    if (!animator) return;
    isRobot = Owner().CompareTag("Robot");
    const AttackState& state = input.AttackState;
    animator->SetApplyRootMotion(onGround);
    animator->SetBool(kStrafe, state.Aim);
    animator->SetFloat(kStrafeDir, strafeAmount);
    animator->SetFloat(kForward, forwardAmount, 0.1f, dt);
    animator->SetBool(kIsMoving, std::fabs(strafeAmount) >= 0.1f || forwardAmount > 0.1f || forwardAmount < -0.1f);
    if (!state.Aim) animator->SetFloat(kTurn, turnAmount, 0.1f, dt);
    animator->SetBool(kOnGround, onGround);
    animator->SetSpeed(AnimSpeedMultiplier);
    // The melee and smash flags are lowered on every step and raised again below only if this
    // step's input asks for it.
    animator->SetBool(kDoMelee, false);
    if (isRobot) animator->SetBool(kDoSmash, false);
    // Without melee only the ranged parameters are written; during melee they keep their last
    // values.
    if (state.MeleeAttackState == MeleeAttackState::None) {
        animator->SetInteger(kRangedWeaponType, int32_t(state.RangedWeaponType));
        animator->SetBool(kRangedWeaponShoot, state.RangedAttackState == RangedAttackState::Shoot);
        animator->SetBool(kRangedWeaponRecharge, state.RangedAttackState == RangedAttackState::Recharge);
        return;
    }
    // A robot with a smash template smashes in place of the ordinary melee, unless a player or
    // another robot is close ahead. The return leaves DoMelee lowered.
    if (isRobot && SmashPrefab && !HasRobotInFront()) {
        animator->SetBool(kDoSmash, true);
        return;
    }
    animator->SetBool(kDoMelee, true);
    animator->SetInteger(kMelee, int32_t(state.MeleeAttackState));
    animator->SetInteger(kMeleeWeaponType, int32_t(state.MeleeWeaponType));
}

bool SmartHumanoidAnimationController::HasRobotInFront() const {
    const engine::Transform* root = rootTransform.Get();
    if (!root) return false;
    const TargetManager* aim = TargetManager::Instance();
    // Without a target manager the default raycast layers are used.
    const uint32_t mask = aim ? aim->ShootingLayerMask : engine::Physics::kDefaultRaycastLayers;
    glm::vec3 forward = root->Forward();
    if (glm::length(forward) > 0.f) forward = glm::normalize(forward);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(root->Position() + glm::vec3(0.f, 3.f, 0.f), forward, &hit, 5.f, mask)) return false;
    const engine::SceneObject* object = hit.collider ? &hit.collider->Owner() : nullptr;
    return object && (object->CompareTag("Player") || object->CompareTag("Robot"));
}

void SmartHumanoidAnimationController::Smash(HitEntity* owner, std::span<engine::SceneObject* const> ignored) {
    engine::SceneObject* prefab = SmashPrefab.Get();
    const engine::Transform* root = rootTransform.Get();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!prefab || !pool) return;
    // Unbound, the smash is dealt from this component's own transform.
    const engine::Transform& from = root ? *root : GetTransform();
    engine::SceneObject* copy = pool->GetFromPool(prefab, from.Position() + from.Forward(), from.Rotation());
    if (!copy) return;
    if (auto* explosion = copy->GetComponent<Explosion>()) explosion->Init(owner, ignored);
}

void SmartHumanoidAnimationController::OnNpcIKPass(int) {
    engine::Animator* animator = controlledAnimator.Get();
    // Until the first Move after Init there is no look point, and the head is left to the
    // animation.
    if (!animator || !hasLookPos) return;
    const auto& w = LookAtWeights;
    animator->SetLookAtWeight(w.weight, w.bodyWeight, w.headWeight, w.eyesWeight, w.clampWeight);
    // A look target overrides the point from the input and overwrites it, until the next Move
    // stores a new one.
    if (const engine::SceneObject* target = lookTarget.Get()) lookPos = target->GetTransform().Position();
    animator->SetLookAtPosition(lookPos);
}

}  // namespace game
