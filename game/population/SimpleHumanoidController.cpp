/*
 * Turns the NPC towards MovePoint and walks it there frame by frame, until a hit hands it over to
 * the combat controller. OnFrame first settles isMoving, then turns the NPC, sets the walk
 * animation, supplies the speed where the clip gives none and last lifts the body over low steps.
 * The movement goes along the facing, not straight at the point, so the turn comes before it. Init
 * subscribes to the status's hits and DeInit takes that subscription back.
 */
#include "game/population/SimpleHumanoidController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Log.h"
#include "game/player/body/HitEntity.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(game::SimpleHumanoidController, "SimpleHumanoidController");

namespace game {

namespace {

const int32_t kWalk = engine::Animator::StringToHash("Walk");
// Where the step is looked for before the feet, and the least rise that is a step.
constexpr float kStepAhead = 0.45f;
constexpr float kLeastStep = 0.02f;

}  // namespace

void SimpleHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    if (!controlledNPC) return;
    // Starting at the NPC's own position makes it stand until a move point is set.
    MovePoint = controlledNPC->GetTransform().Position();
    if (BaseStatusNPC* status = controlledNPC->StatusNpc.Get()) {
        // Remembered so that DeInit unsubscribes from this very status, even if the NPC's
        // StatusNpc has changed by then.
        subscribedStatus.Reset(status);
        status->OnHitEvent.Add(this, &SimpleHumanoidController::BecomeSmartOnHit);
    }
}

void SimpleHumanoidController::DeInit() {
    if (BaseStatusNPC* status = subscribedStatus.Get())
        status->OnHitEvent.Remove(this, &SimpleHumanoidController::BecomeSmartOnHit);
    subscribedStatus.Reset();
    isMoving = false;
    BaseControllerNPC::DeInit();
}

void SimpleHumanoidController::OnFrame() {
    if (!isInited) return;
    const BaseNPC* npc = CurrentControlledNpc.Get();
    if (!npc) return;
    const DummyNPCSensor* sensor = ObstacleSensor.Get();
    // The distance counts height too: with StoppingDistance 1, a point 0.6 away and 0.9 above is
    // about 1.08 off and still walked to.
    isMoving = glm::distance(npc->GetTransform().Position(), MovePoint) > StoppingDistance && (!sensor || sensor->CanMove());
    LerpLookToPoint(MovePoint);
    if (isMoving) MoveToPoint(MovePoint);
    else StayOnPosition();
    // Runs while standing as well, so that a dynamic body loses its horizontal speed instead of
    // sliding on.
    MoveWithoutRootMotion();
    if (isMoving) StepUp();
}

void SimpleHumanoidController::StepUp() {
    BaseNPC* npc = CurrentControlledNpc.Get();
    engine::Body* body = npc ? npc->NPCRigidbody.Get() : nullptr;
    if (!body || !body->Enabled() || body->IsKinematic()) return;
    engine::Transform& t = npc->GetTransform();
    const glm::vec3 at = t.Position();
    const glm::vec3 ahead = glm::vec3(t.Forward().x, 0.f, t.Forward().z) * kStepAhead;
    engine::RaycastHit hit;
    // The ray starts 0.05 above the highest allowed step and ends 0.05 below the feet. With
    // StepHeight 0.35 it runs from 0.40 down to -0.05: a kerb of 0.15 is climbed, a rise of 0.01
    // or 0.38 is left alone.
    const glm::vec3 from = at + ahead + glm::vec3(0.f, StepHeight + 0.05f, 0.f);
    if (!engine::Physics::Raycast(from, glm::vec3(0.f, -1.f, 0.f), &hit, StepHeight + 0.1f, GroundLayerMask,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    const float rise = hit.point.y - at.y;
    if (rise <= kLeastStep || rise > StepHeight) return;
    // Only the height changes; the walking velocity then carries the body onto the step.
    t.SetPosition(glm::vec3(at.x, hit.point.y, at.z));
    const glm::vec3 v = body->Velocity();
    // A remaining fall speed would pull the body down again; an upward speed is kept.
    if (v.y < 0.f) body->SetVelocity({v.x, 0.f, v.z});
}

void SimpleHumanoidController::LerpLookToPoint(const glm::vec3& point) {
    BaseNPC* npc = CurrentControlledNpc.Get();
    if (!npc) return;
    engine::Transform& t = npc->GetTransform();
    const glm::vec3 position = t.Position();
    glm::vec3 d(point.x - position.x, 0.f, point.z - position.z);
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : glm::vec3(0.f);
    const glm::vec3 forward = t.Forward();
    // Runs from 0 when facing the point to 1 when facing straight away, and divides the turn rate
    // below. With RotateSpeed 1 and a 0.02 s frame, 90 degrees gives f 0.5 and k 0.04, 180 degrees
    // gives f 1 and k 0.02: 3.6 degrees either way. Close to the target k reaches 1 and the turn
    // is completed.
    const float f = 0.5f - 0.5f * glm::dot(forward, d);
    // Already facing the point, or standing right under or over it: there is nothing to turn, and
    // f could not be divided by.
    if (!(f > std::numeric_limits<float>::denorm_min()) || d == glm::vec3(0.f)) return;
    const float k = std::min(RotateSpeed * engine::Time::DeltaTime() / f, 1.f);
    // Turning about the vertical keeps the NPC upright, also when it faces straight away.
    const glm::vec3 flatForward = glm::length(glm::vec3(forward.x, 0.f, forward.z)) > 0.00001f
                                      ? glm::normalize(glm::vec3(forward.x, 0.f, forward.z))
                                      : d;
    const float from = std::atan2(flatForward.x, flatForward.z);
    // Brought into -180 to 180 degrees so the NPC turns the short way: from 170 to -170 gives
    // -340, which becomes 20.
    float delta = std::atan2(d.x, d.z) - from;
    constexpr float kPi = 3.14159265358979f;
    while (delta > kPi) delta -= 2.f * kPi;
    while (delta < -kPi) delta += 2.f * kPi;
    const float yaw = from + delta * k;
    t.SetRotation(glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)));
}

// Only starts the walk animation. The point is not used, as the direction comes from the facing
// set by LerpLookToPoint.
void SimpleHumanoidController::MoveToPoint(const glm::vec3& point) {
    (void)point;
    const BaseNPC* npc = CurrentControlledNpc.Get();
    if (engine::Animator* animator = npc ? npc->NPCAnimator.Get() : nullptr) animator->SetBool(kWalk, true);
}

void SimpleHumanoidController::StayOnPosition() {
    const BaseNPC* npc = CurrentControlledNpc.Get();
    if (engine::Animator* animator = npc ? npc->NPCAnimator.Get() : nullptr) animator->SetBool(kWalk, false);
}

// Expects a controlled NPC, which OnFrame has checked. When the playing clip has root motion and
// the animator applies it, nothing is touched here, or the NPC would be moved twice.
void SimpleHumanoidController::MoveWithoutRootMotion() {
    BaseNPC* npc = CurrentControlledNpc.Get();
    const engine::Animator* animator = npc->NPCAnimator.Get();
    if (animator && animator->IsInitialized() && animator->ApplyRootMotion()) {
        const engine::AnimationClip* clip = animator->GetCurrentClip(0);
        if (clip && clip->HasRootMotion()) return;
    }
    engine::Transform& t = npc->GetTransform();
    const glm::vec3 velocity = isMoving ? t.Forward() * WalkSpeed : glm::vec3(0.f);
    engine::Body* body = npc->NPCRigidbody.Get();
    if (body && body->Enabled() && !body->IsKinematic()) {
        // The vertical speed is kept so that falling goes on undisturbed.
        body->SetVelocity({velocity.x, body->Velocity().y, velocity.z});
    } else if (isMoving) {
        // Without a dynamic body the step is placed directly: 1.4 metres a second over 0.02 s is
        // 0.028 m.
        const glm::vec3 step = velocity * engine::Time::DeltaTime();
        if (body && body->Enabled()) body->MovePosition(body->Position() + step);
        else t.SetPosition(t.Position() + step);
    }
}

void SimpleHumanoidController::BecomeSmartOnHit(HitEntity* disturber) {
    BaseNPC* npc = CurrentControlledNpc.Get();
    if (!npc) return;
    // Read before the switch, like the hitter below; after it only locals are used, as this
    // controller is no longer installed.
    const bool debug = DebugLog_SimpleHumanoidController && GameManager::ShowDebugs;
    const engine::Ref<HitEntity> hitter(disturber);
    // The switch de-initialises this controller, and its subscription with it.
    BaseControllerNPC* controller = nullptr;
    npc->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
    auto* smart = dynamic_cast<SmartHumanoidController*>(controller);
    if (!smart) return;
    const engine::Ref<SmartHumanoidController> alive(smart);
    // Armed before the target is added, so the NPC can return to this quiet controller once the
    // fight is over.
    smart->InitBackToDummyLogic();
    if (debug) engine::Log::Info("Disturber: " + (hitter ? hitter.Get()->Owner().Name() : std::string("none")));
    // The hit was reported to this controller, so the hitter is passed on by hand. A null hitter
    // is ignored, and one already listed is not added twice.
    if (alive) smart->AddPersonalTarget(hitter.Get());
}

}  // namespace game
