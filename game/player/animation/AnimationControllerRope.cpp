// The locomotion controller's rope: the shot through the rope aim point, the flight to a wall
// it caught, the pull of an object it caught, and the rope buttons.

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/Human.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/player/targeting/TargetManager.h"
#include "game/player/rope/Rope.h"
#include "game/progress/stats/CharacterStat.h"
#include "game/runtime/sectors/PseudoDynamicObject.h"
#include "game/runtime/sound/PointSoundManager.h"

namespace game {

namespace {
// A flight ends when the hook is nearer than this many steps of travel.
constexpr float kFinishSteps = 10.f;
// A finished flight leaves the hero this far off the wall.
constexpr float kOffTheWall = 0.5f;
// Hits this near the hand are the hero's own surroundings.
constexpr float kNearestHook = 1.f;
// Multipliers of a pull: people and small bodies, other bodies.
constexpr float kLightPull = 6.f;
constexpr float kHeavyPullDirection = 1.5f;
constexpr float kHeavyPullUp = 1.f;
// Parents searched for the hips of a small body.
constexpr int kMaxHipsSearch = 20;
// Seconds a hidden rope button waits on the shared timer.
constexpr float kButtonDelay = 0.5f;
// The one clock of the rope: cooldownStartTime and startTime are both taken from it, so
// differences against it are game seconds.
float SwingNow() { return float(engine::Time::GameTime()); }

void PlayRopeSound(const glm::vec3& at) {
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint(at, TypeOfSound::RopeShoot);
}
}  // namespace

// --- read-outs ------------------------------------------------------------------------------

float AnimationController::ForceScale(float distance) { return distance - 0.01f * distance * distance - 1.f; }

// The range test has to come before the shift: shifting a 32-bit value by a negative count or by
// 32 and more is undefined in C++.
bool AnimationController::LayerInLayerMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && (mask & (1u << uint32_t(layer))) != 0;
}

// Unit vector from the body, or from the transform when there is no body, to target.point. Nearer
// than 1e-5 it is the zero vector instead of a division by almost nothing, so forces scaled by it
// vanish at the target.
glm::vec3 AnimationController::targetDirection() const {
    const engine::Body* body = rbody.Get();
    const glm::vec3 from = body ? body->Position() : GetTransform().Position();
    const glm::vec3 to = target.point - from;
    const float length = glm::length(to);
    return length < 1e-5f ? glm::vec3(0.f) : to / length;
}

// Measures from the same origin as targetDirection, so the two can be combined in one force.
float AnimationController::targetDistance() const {
    const engine::Body* body = rbody.Get();
    const glm::vec3 from = body ? body->Position() : GetTransform().Position();
    return glm::distance(from, target.point);
}

// Counts from the last shot that got past the cooldown check in ShootRope, whether that shot hit
// or missed.
bool AnimationController::RopeCooldownPassed() const { return SwingNow() - cooldownStartTime > cooldownTime; }

void AnimationController::HideRope() {
    RopeNamespace::Rope* drawing = rope.Get();
    if (drawing && drawing->RopeEnabled()) drawing->Disable();
}

// --- the stage of a step --------------------------------------------------------------------

void AnimationController::HandleRopeStage() {
    // Outside gliding the model is set straight under the hero on every step, which undoes any
    // tilt left on it.
    if (!_gliding)
        if (engine::SceneObject* model = CharacterModel.Get())
            model->GetTransform().SetLocalRotation(engine::Quaternion::Identity);
    // An inactive rope has to sit in Default: both Begin stages refuse to start from any other
    // state, so a stale one would block the next shot.
    if (!ropeIsActive) ropeState = RopeShootState::Default;
    // RopeTakeOff turns the fly camera on, and neither the finish nor the cancel of a flight turns
    // it off. That happens here, once the hero stands on the ground or climbs, and clearing the
    // flag makes it happen once per flight.
    if (flyCameraEnabled && (AnimOnGround || animState == AnimState::WallClimb)) {
        SwitchCameraMode(false, false);
        if (_hasWall) {
            CameraManager* cameras = CameraManager::Instance();
            if (CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr)
                mode->SetCameraConfigMode("WallClimb");
        }
        flyCameraEnabled = false;
    }
    UpdateRopeButtons();
    // The state is Default at this point, so the press accepted here reaches the Default case
    // below and is shot in the same step.
    if (input.shootRope && RopeCooldownPassed() && !ropeIsActive) {
        if (animState == AnimState::WallClimb) JumpOffTheWall();
        ropeIsActive = true;
    }
    if (!ropeIsActive) return;
    switch (ropeState) {
    case RopeShootState::FlyStarting:
        RopeTakeOff();
        break;
    case RopeShootState::DragStarting:
        RopePull();
        break;
    case RopeShootState::Flying:
        RopeFlight();
        break;
    case RopeShootState::Default:
        // Drops the rope and levels the hero first. ShootRope still follows in the same step if
        // the button is down.
        if (animState == AnimState::WallClimb) CancelRopeFlight();
        if (input.shootRope) ShootRope();
        break;
    }
}

// Default has to be set before the shot, because BeginRopeFlyStage and BeginRopeDragStage return
// at once from any other state.
void AnimationController::RopeFlyReshoot() {
    ropeState = RopeShootState::Default;
    ShootRope();
}

// --- the shot -------------------------------------------------------------------------------

float AnimationController::RopeRayLength(const glm::vec3& direction, float farClip) const {
    // The horizontal reach is maxRopeXZDistance; a shot straight up or down has none, and
    // nothing beyond the far clip is seen anyway.
    const float cosine = std::cos(std::asin(std::clamp(glm::dot(direction, engine::Vector::Up), -1.f, 1.f)));
    // The cosine of the ray's elevation is its horizontal share. With maxRopeXZDistance 40 and a
    // direction whose y is 0.6, the cosine is 0.8 and the ray is 40 / 0.8 = 50 long, which covers
    // 40 horizontally.
    const float length = cosine > 0.f ? maxRopeXZDistance / cosine : farClip;
    // A nearly vertical ray gives a huge quotient, which the far clip caps. A quotient that is not
    // finite falls back to the far clip as well.
    return std::isfinite(length) ? std::min(length, farClip) : farClip;
}

void AnimationController::ShootRope() {
    engine::Animator* animator = MainAnimator.Get();
    if (animator) {
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // While the drag or fail animation still plays the shot is refused. This comes before the
        // cooldown is restarted, so a refused press doesn't delay the next one.
        if (state.IsName("RopeDrag") || state.IsName("Fail")) {
            ropeState = RopeShootState::Default;
            ropeIsActive = false;
            return;
        }
    }
    if (!RopeCooldownPassed()) return;
    // The cooldown starts before the outcome is known, so a miss costs the same wait as a hit.
    cooldownStartTime = SwingNow();

    engine::Transform* view = cameraTransform.Get();
    engine::Camera* camera = view ? view->Owner().GetComponent<engine::Camera>() : nullptr;
    if (!camera) camera = engine::Camera::Main();
    if (!camera) {
        ropeIsActive = false;
        return;
    }
    // The rope aim point of the scene's aiming service; the screen's centre without one.
    const TargetManager* aim = TargetManager::Instance();
    const glm::vec2 aimPoint = aim ? glm::vec2(aim->RopeAimPosition())
                                   : glm::vec2(camera->PixelWidth() * 0.5f, camera->PixelHeight() * 0.5f);
    const engine::Ray ray = camera->ScreenPointToRay(aimPoint);
    const float length = RopeRayLength(ray.direction, camera->FarClipPlane);
    // One cast covers walls, draggable things and blockers together, so that a blocker takes its
    // place by distance among the things it may hide.
    std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(ray, length, WallsLayerMask | DragLayerMask | DoNotShootThroughThisLayerMask);
    // The loop below takes the first hit it can use and stops at the first blocker, which is right
    // only with the nearest hit first.
    std::sort(hits.begin(), hits.end(),
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
    engine::Transform& t = GetTransform();
    glm::vec3 flat = ray.direction;
    flat.y = 0.f;
    // The hero turns to the shot before any hit is examined, so he faces it on a miss too. Only
    // the heading is used. A vertical ray has none, and normalizing a zero vector is avoided.
    if (glm::length(flat) > 0.f) t.SetRotation(engine::Quaternion::LookRotation(glm::normalize(flat)));

    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        const int layer = hit.collider->Layer();
        // A blocker ends the search, and the shot counts as a miss even if a wall or an object
        // lies behind it.
        if (LayerInLayerMask(layer, DoNotShootThroughThisLayerMask)) break;
        if (hit.collider->CompareTag("Player") || hit.distance <= kNearestHook) continue;
        // Stored before the hit is known to be usable, since the flight and the pull both read
        // target later. A hit that fits neither case is overwritten by the next one, so after a
        // miss target may still hold the last hit passed over.
        target = hit;
        // A wall catches the rope only if its slope can be climbed, climbing is enabled and the
        // hero isn't super flying. Otherwise the same hit may still qualify as something to drag.
        if (!IsSuperFlying && LayerInLayerMask(layer, WallsLayerMask) && IsClimbAngle(hit.normal) && EnableClimbWalls) {
            // The flight aims at the shifted point, while the rope is drawn to the real hit:
            // adding targetOffset back below undoes the shift for the drawing only.
            target.point -= targetOffset;
            if (RopeNamespace::Rope* drawing = rope.Get())
                drawing->ShootTarget(target.point + targetOffset, ropeExpandTime, ropeStraighteningTime, false);
            // The sound first: the take-off's jump event may end the hero.
            PlayRopeSound(t.Position());
            BeginRopeFlyStage();
            return;
        }
        // Nothing is dragged from a wall climb or a glide; the search then goes on to the hits
        // farther away.
        if (LayerInLayerMask(layer, DragLayerMask) && animState != AnimState::WallClimb && !_gliding) {
            PlayRopeSound(t.Position());
            engine::Transform& hooked = hit.collider->GetTransform();
            // Kept as a world-space offset from the object's position. The drawn rope uses it to
            // stay on the object, and RopePull uses it as the point where a heavy body is pulled.
            movingTargetOffset = hit.point - hooked.Position();
            if (RopeNamespace::Rope* drawing = rope.Get())
                drawing->ShootMovingTarget(hooked, movingTargetOffset, ropeExpandTime, ropeStraighteningTime, false);
            BeginRopeDragStage();
            return;
        }
    }
    // A miss.
    PlayRopeSound(t.Position());
    // The missed rope is drawn along the whole ray. No stamina is taken on this path, since only
    // the two Begin stages charge it.
    if (RopeNamespace::Rope* drawing = rope.Get())
        drawing->ShootFail(ray.direction, length, ropeExpandTime, ropeStraighteningTime, false);
    // The fail animation is for a hero standing or super flying; in other states only the rope
    // itself shows the miss.
    if ((AnimOnGround || IsSuperFlying) && animator) animator->SetTrigger(RopeFailHash);
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
}

// Starts the wait before a flight to a wall; RopeTakeOff does the launch once flyStartDelay has
// passed. Gravity goes off already here, so it doesn't act during the wait.
void AnimationController::BeginRopeFlyStage() {
    if (ropeState != RopeShootState::Default) return;
    SetGravity(false);
    ApplyGravity();
    if (CharacterStat* stamina = OwnerStamina()) stamina->Change(-StaminaCost);
    startTime = SwingNow();
    ropeState = RopeShootState::FlyStarting;
    if (engine::Animator* animator = MainAnimator.Get()) animator->SetTrigger(ShootRopeFlyHash);
    if (!AnimOnGround) return;
    // A shot from the ground lifts the hero off it first. AnimOnGround has to be cleared with it,
    // because RopeFlight cancels a flight that finds it set.
    velocity.y = 10.f;
    AnimOnGround = false;
    // The listeners are called through a local copy and as the last act, because one of them may
    // destroy this controller together with JumpEvent.
    Jumping listeners = JumpEvent;
    listeners();
}

// Starts the wait before a pull, which RopePull carries out after dragDelay. Unlike the flight it
// leaves gravity and the hero's velocity alone.
void AnimationController::BeginRopeDragStage() {
    if (ropeState != RopeShootState::Default) return;
    if (CharacterStat* stamina = OwnerStamina()) stamina->Change(-StaminaCost);
    startTime = SwingNow();
    ropeState = RopeShootState::DragStarting;
    if (engine::Animator* animator = MainAnimator.Get()) animator->SetTrigger(ShootRopeDragHash);
}

// --- the flight -----------------------------------------------------------------------------

void AnimationController::RopeTakeOff() {
    if (!(SwingNow() - startTime > flyStartDelay)) return;
    // A hero already touching a wall needs no flight and climbs at once. The fly trigger is
    // withdrawn so that it can't start the flight animation later, during the climb.
    if (_hasWall) {
        if (engine::Animator* animator = MainAnimator.Get()) animator->ResetTrigger(ShootRopeFlyHash);
        animState = AnimState::WallClimb;
        HideRope();
        ropeIsActive = false;
        return;
    }
    // Both the controller's velocity and the body's are cleared, so the launch comes from
    // ropeStartForce alone and not from earlier motion.
    velocity = glm::vec3(0.f);
    if (engine::Body* body = rbody.Get()) body->SetVelocity(glm::vec3(0.f));
    SwitchCameraMode(true, true);
    // Tells HandleRopeStage that there is a fly camera to switch back after the landing.
    flyCameraEnabled = true;
    AddStepImpulse(ropeStartForce * targetDirection());
    ropeState = RopeShootState::Flying;
}

void AnimationController::RopeFlight() {
    engine::Transform& t = GetTransform();
    engine::Body* body = rbody.Get();
    // Looking at one's own position gives no direction, hence the distance test.
    if (glm::distance(t.Position(), target.point) > 0.f) t.LookAt(target.point);
    // The pull is renewed on every step of the flight, so the hero keeps gaining speed towards the
    // target.
    if (body) body->AddForce(ropeForce * targetDirection());
    // Taking out the fists runs hooks that may destroy anything: what is used after is read again.
    const engine::Ref<AnimationController> self(this);
    if (WeaponController* weapons = weaponController.Get()) weapons->ActivateFists();
    if (!self) return;
    body = rbody.Get();
    velocity = body ? body->Velocity() : glm::vec3(0.f);
    // Ground, a wall met on the way or a jump press ends the flight where the hero is, without the
    // snap to the target that FinishRopeFlight makes.
    if (AnimOnGround || _hasWall || input.jump) {
        CancelRopeFlight();
        return;
    }
    const float speed = body ? glm::length(body->Velocity()) : 0.f;
    // The finishing distance grows with speed so that a fast hero doesn't overshoot the wall
    // between two steps. At speed 30 and a step of 0.02 it is 30 * 0.02 * 10 = 6. A hero at rest
    // has a distance of 0 and doesn't finish here.
    if (targetDistance() < speed * engine::Time::DeltaTime() * kFinishSteps) {
        FinishRopeFlight();
        return;
    }
    // A new shot in mid-flight replaces the old target, and a miss ends the flight. The cooldown
    // is tested first because ShootRope would return on it with the state already set back to
    // Default.
    if (input.shootRope && RopeCooldownPassed()) {
        ropeState = RopeShootState::Default;
        ShootRope();
    }
}

// Ends a flight at its target: the hero stops dead, is placed on the wall and goes over to
// climbing.
void AnimationController::FinishRopeFlight() {
    velocity = glm::vec3(0.f);
    if (engine::Body* body = rbody.Get()) body->SetVelocity(glm::vec3(0.f));
    ropeState = RopeShootState::Default;
    animState = AnimState::WallClimb;
    ropeIsActive = false;
    engine::Transform& t = GetTransform();
    const glm::vec3 normal = target.normal;
    // With the target at (10, 5, 0) and a normal of (-1, 0, 0) the hero ends at (9.5, 5, 0). He is
    // then turned against the normal, to face the wall.
    t.SetPosition(target.point + normal * kOffTheWall);
    if (glm::length(normal) > 0.f) t.SetRotation(engine::Quaternion::LookRotation(-normal, engine::Vector::Up));
    HideRope();
}

// Ends a flight short of its target. LookAt pitched the hero towards the hook, so only the heading
// is kept and he is upright again. Velocity and animState stay as they are for the caller.
void AnimationController::CancelRopeFlight() {
    engine::Transform& t = GetTransform();
    const engine::Body* body = rbody.Get();
    glm::vec3 flat = body ? body->Rotation() * glm::vec3(0.f, 0.f, 1.f) : t.Forward();
    flat.y = 0.f;
    if (glm::length(flat) > 0.f) t.SetRotation(engine::Quaternion::LookRotation(glm::normalize(flat)));
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
    HideRope();
}

// --- the pull -------------------------------------------------------------------------------

void AnimationController::RopePush(engine::Body& body, float directionMultiplier, float upMultiplier,
                                   const glm::vec3& offset) {
    // Old motion is removed first, so the speed after the pull depends on the distance and the
    // multipliers alone.
    body.SetVelocity(glm::vec3(0.f));
    // targetDirection points from the hero to the object, so subtracting it pulls the object
    // towards him. At distance 20 ForceScale gives 20 - 4 - 1 = 15, which a multiplier of 6 makes
    // 90. The scale peaks at distance 50 with 24.
    const glm::vec3 change = engine::Vector::Up * dragVerticalSpeedComponent * upMultiplier -
                             targetDirection() * ForceScale(targetDistance()) * directionMultiplier;
    body.AddForceAtPosition(change, body.Position() + offset, engine::ForceMode::VelocityChange);
}

// Carries out the pull once dragDelay is over. What was caught decides how: a prop, a person, a
// small body and then any other body are tried in that order, and the first match ends the method.
void AnimationController::RopePull() {
    if (!(SwingNow() - startTime > dragDelay)) return;
    if (RopeNamespace::Rope* drawing = rope.Get()) drawing->Decrease();
    // The rope is released before the object is examined, so each early return below leaves it
    // idle and ready for another shot.
    ropeIsActive = false;
    ropeState = RopeShootState::Default;
    // The object may have gone during the delay; the pull is then dropped.
    engine::Collider* caught = target.collider.Get();
    engine::SceneObject* hooked = caught ? &caught->Owner() : nullptr;
    if (!hooked) return;

    if (PseudoDynamicObject* found = hooked->GetComponent<PseudoDynamicObject>()) {
        // Turning physical runs hooks: the prop, and this controller, are looked up again after.
        const engine::Ref<AnimationController> self(this);
        const engine::Ref<PseudoDynamicObject> prop(found);
        found->ReplaceOnDynamic(glm::vec3(0.f), glm::vec3(0.f));
        if (!self || !prop.Live()) return;
        // A prop gets the plain pull without a multiplier, applied at the point that was hit.
        if (engine::Body* body = prop->OwnRigidbody()) {
            const glm::vec3 change =
                engine::Vector::Up * dragVerticalSpeedComponent - targetDirection() * ForceScale(targetDistance());
            body->AddForceAtPosition(change, target.point, engine::ForceMode::VelocityChange);
        }
        return;
    }
    if (Human* human = hooked->GetComponent<Human>()) {
        engine::SceneObject* ragdoll = nullptr;
        // The person is exchanged for a ragdoll, handed back through the second argument. The pull
        // goes to the first body found in it, and without a ragdoll there is none.
        human->ReplaceOnRagdoll(true, ragdoll, false);
        if (engine::Body* body = ragdoll ? ragdoll->GetComponentInChildren<engine::Body>() : nullptr)
            RopePush(*body, kLightPull, kLightPull, glm::vec3(0.f));
        return;
    }
    if (engine::Body* small = hooked->GetComponent<engine::Body>(); small && hooked->Layer() == SmallDynamicLH) {
        // A limb of a ragdoll: its hips are pulled, and a ragdoll getting up falls limp again.
        engine::Body* pulled = small;
        glm::vec3 offset(0.f);
        engine::Transform* hips = &hooked->GetTransform();
        // Climbs from the limb until a parent is named "hips", the root is passed or the search
        // limit is reached. Without hips, or if they have no body, the limb itself is pulled.
        for (int i = 0; i < kMaxHipsSearch && hips && hips->Owner().Name() != "hips"; ++i) hips = hips->Parent();
        if (hips && hips->Owner().Name() == "hips") {
            if (engine::Body* hipsBody = hips->Owner().GetComponent<engine::Body>()) {
                if (RagdollWakeUper* wakeUper = hips->Owner().GetComponentInChildren<RagdollWakeUper>();
                    wakeUper && wakeUper->CurrentState != RagdollState::Ragdolled)
                    wakeUper->SetRagdollWakeUpStatus(false);
                offset = hips->Position() - small->Position();
                pulled = hipsBody;
            }
        }
        RopePush(*pulled, kLightPull, kLightPull, offset);
        return;
    }
    // Other bodies may sit on a parent of the collider that was hit. At distance 20 such a body is
    // drawn with 15 * 1.5 = 22.5, against 90 for a light one.
    if (engine::Body* body = hooked->GetComponentInParent<engine::Body>())
        RopePush(*body, kHeavyPullDirection, kHeavyPullUp, movingTargetOffset);
}

// --- the buttons ----------------------------------------------------------------------------

void AnimationController::UpdateRopeButtons() {
    if (engine::SceneObject* sprint = SprintButton.Get())
        sprint->SetActive(!(ropeIsActive || animState == AnimState::WallClimb));
    const CharacterStat* stamina = OwnerStamina();
    // Without a stamina stat nothing limits the rope, so the buttons are shown.
    const bool affordable = !stamina || stamina->Current >= StaminaCost;
    if (affordable && animState != AnimState::MoveAim) {
        // One timer shared by the hidden buttons: each shows after its turn of 0.5 s.
        for (const engine::Ref<engine::SceneObject>& button : ShootRopeButtons) {
            engine::SceneObject* b = button.Get();
            if (!b || b->ActiveSelf()) continue;
            // Each hidden button adds a step, so several fill the timer faster. With two hidden
            // and steps of 0.02, the first shows after about 13 steps and the second, then alone,
            // about 25 steps later.
            activateTimer += engine::Time::FixedDeltaTime();
            if (activateTimer >= kButtonDelay) {
                b->SetActive(true);
                activateTimer = 0.f;
            }
        }
        return;
    }
    for (const engine::Ref<engine::SceneObject>& button : ShootRopeButtons)
        if (engine::SceneObject* b = button.Get()) b->SetActive(false);
    // The next wait starts from zero, so a button hidden again can't reappear early on time
    // already counted.
    activateTimer = 0.f;
}

}  // namespace game
