/*
 * Runs a ragdoll from the knock-down to its end, as a cycle of limp, blending and animated. Init
 * binds the bridge to the living object and lists the ragdoll's bones; SetRagdollWakeUpStatus
 * stores the lying pose and starts the blend, which AfterFrame carries out over the animated pose.
 * When the blend is done a routine waits for the get-up clip and calls DeInitRagdoll, which places
 * the living object, gives it the ragdoll's health and switches it on. Owners and components are
 * held through engine::Ref and looked up again after calls that may end them.
 */
#include "game/player/body/RagdollWakeUper.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Log.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/population/RagdollDrowning.h"
#include "game/population/RagdollMark.h"
#include "game/population/RagdollStatus.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::RagdollWakeUper, "RagdollWakeUper");

namespace game {

namespace {

// Game time narrowed to float, the type of the stored time stamps it is compared with.
float Now() { return float(engine::Time::GameTime()); }

// Direction on the ground plane with unit length: (3, 7, 4) gives (0.6, 0, 0.8). A vertical or
// zero vector gives zero instead of a division by zero, so callers test the length before building
// a rotation from it.
glm::vec3 Flat(const glm::vec3& v) {
    const glm::vec3 flat(v.x, 0.f, v.z);
    const float length = glm::length(flat);
    return length > 0.f ? flat / length : glm::vec3(0.f);
}

// A missing animator or bone yields the zero vector, which callers can't tell from a bone at the
// origin.
glm::vec3 BonePosition(const engine::Animator* animator, engine::HumanBone bone) {
    const engine::Transform* t = animator ? animator->GetBoneTransform(bone) : nullptr;
    return t ? t->Position() : glm::vec3(0.f);
}

glm::vec3 FeetMidpoint(const engine::Animator* animator, engine::HumanBone left, engine::HumanBone right) {
    return 0.5f * (BonePosition(animator, left) + BonePosition(animator, right));
}

}  // namespace

engine::Transform* RagdollWakeUper::HipsBone() const {
    const engine::Animator* animator = anim.Get();
    if (engine::Transform* bone = animator ? animator->GetBoneTransform(engine::HumanBone::Hips) : nullptr) return bone;
    // The bridge hangs under the ragdoll's hips.
    return GetTransform().Parent();
}

// The layer number is static, so once a bridge has found it, later ones skip the lookup.
void RagdollWakeUper::OnCreate() {
    if (BigDynamicLayerNumber == -1) BigDynamicLayerNumber = engine::Layers::NameToLayer("BigDynamic");
}

// For a human owner the sign is flipped, as Health.Change takes a signed amount, and the get-up
// goes on undisturbed. For other owners the call has an effect only while the get-up clip plays.
void RagdollWakeUper::OnHealthChange(float amount) {
    if (HitEntity* owner = mainHitEntity.Get(); owner && IsPlayer()) {
        owner->Health.Change(-amount);
        engine::Log::Info("Player is getting damage");
        return;
    }
    SetRagdollWakeUpStatus(false);
}

void RagdollWakeUper::TryWakeup() {
    // With a knock-down stamped at 100 s this passes only after 108 s. The stamp is renewed when
    // the body starts getting up, which restarts the wait.
    if (!IsPlayer() || !(Now() - knockdownTime > ForceWakeupTime)) return;
    const engine::Ref<RagdollWakeUper> self(this);
    const glm::vec3 here = GetTransform().Position();
    if (BigDynamicLayerNumber >= 0)
        for (engine::Collider* collider :
             engine::Physics::OverlapSphere(here, PushRigidbodiesRadius, 1u << uint32_t(BigDynamicLayerNumber))) {
            engine::Body* body = collider->AttachedBody();
            if (!body) body = collider->GetComponentInParent<engine::Body>();
            if (body) body->AddExplosionForce(PushForce, here, PushRigidbodiesRadius);
        }
    if (RagdollStatus* status = rdStatus.Get())
        status->OnHit(DamageType::Instant, nullptr, PeriodicDamage, here, glm::vec3(0.f), 0.f);
    // The hit above may end this bridge, so the reference is checked before any member is read
    // again. The 2.5 s limit covers just the limb relaxing below; the push and the damage come
    // with every call that gets this far.
    if (!self.Get() || !(Now() - resistTime > ResistTimeout)) return;
    for (const BodyPart& part : bodyParts) {
        engine::Transform* t = part.Transform.Get();
        if (!t || !t->Owner().GetComponent<engine::Body>()) continue;
        // Halfway to the identity rotation in the parent's space: a joint bent by 40 degrees goes
        // to 20, and to 10 the next time. Bones without a physics body are left as they are.
        t->SetLocalRotation(engine::Quaternion::Slerp(t->LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f), 0.5f));
    }
    resistTime = Now();
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    engine::Animator* animator = anim.Get();
    if (wakeUp) {
        if (CurrentState != RagdollState::Ragdolled) return;
        rdEndTime = Now();
        if (animator) animator->SetEnabled(true);
        CurrentState = RagdollState::BlendToAnim;
        // The lying pose is kept in world space, because the root is moved and turned under the
        // bones during the blend.
        for (BodyPart& part : bodyParts)
            if (engine::Transform* t = part.Transform.Get()) {
                part.StoredPosition = t->Position();
                part.StoredRotation = t->Rotation();
            }
        rdFeetPosition = FeetMidpoint(animator, engine::HumanBone::LeftToes, engine::HumanBone::RightToes);
        rdHeadPosition = BonePosition(animator, engine::HumanBone::Head);
        const engine::Transform* hips = HipsBone();
        rdHipPosition = hips ? hips->Position() : glm::vec3(0.f);
        // The hips' forward axis points out of the belly, so an upward y means the body lies on
        // its back. The choice sets both the clip's flag and the time to wait for that clip.
        const bool onBack = hips && hips->Forward().y > 0.f;
        currentReplaceTime = onBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
        if (animator) animator->SetBool(onBack ? "GetUpFromBack" : "GetUpFromChest", true);
        knockdownTime = Now();
        return;
    }
    if (CurrentState != RagdollState::Animated) return;
    // Cancels the pending HandBackAfterClip; otherwise it would end the ragdoll while the body
    // lies limp again. The flag is cleared with it so that OnDisable doesn't hand back either.
    StopAllRoutines();
    handBackDue = false;
    if (RagdollStatus* status = rdStatus.Get()) status->CheckWakeUpAbility();
    if (engine::Animator* still = anim.Get()) still->SetEnabled(false);
    CurrentState = RagdollState::Ragdolled;
}

// Moves the ragdoll's root so that the animated pose lies where the limp body lay. The root shifts
// by the gap between the stored and the animated hips: root x 10, stored hips 12, animated hips
// 10.5 puts the root at 11.5. Height then comes from the ground, and heading from the feet-to-head
// line.
void RagdollWakeUper::AlignWithRagdoll() {
    engine::Animator* animator = anim.Get();
    engine::Transform* root = rootTransform.Get();
    if (!animator || !root) return;
    const engine::Transform* hips = HipsBone();
    glm::vec3 position = root->Position() + (rdHipPosition - (hips ? hips->Position() : rdHipPosition));
    // The ground below the moved root, the highest hit not of the ragdoll itself.
    const glm::vec3 from = position + glm::vec3(0.f, 0.2f, 0.f);
    bool found = false;
    float ground = position.y;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(engine::Ray(from, glm::vec3(0.f, -1.f, 0.f)), 10.f,
                                     RayLayerMask ? RayLayerMask : engine::Physics::kDefaultRaycastLayers)) {
        if (const engine::SceneObject* object = hit.Object(); object && object->GetTransform().IsChildOf(*root)) continue;
        if (!found || hit.point.y > ground) ground = hit.point.y;
        found = true;
    }
    if (found) position.y = ground;
    root->SetPosition(position);
    const glm::vec3 animated = Flat(BonePosition(animator, engine::HumanBone::Head) -
                                    FeetMidpoint(animator, engine::HumanBone::LeftFoot, engine::HumanBone::RightFoot));
    const glm::vec3 lying = Flat(rdHeadPosition - rdFeetPosition);
    // Both directions must exist, as an upright pose has no heading on the ground plane. The turn
    // is multiplied on the left, so it acts in world space on top of the root's rotation.
    if (glm::length(animated) > 0.f && glm::length(lying) > 0.f)
        root->SetRotation(engine::Quaternion::FromToRotation(animated, lying) * root->Rotation());
}

void RagdollWakeUper::AfterFrame() {
    if (CurrentState != RagdollState::BlendToAnim) return;
    const float now = Now();
    if (now - rdEndTime <= getUpTransTime) AlignWithRagdoll();
    // Weight of the stored pose. It stays 1 for the first 0.05 s while the root is being aligned,
    // then falls linearly: with BlendTime 0.5 it is 0.5 at 0.3 s and 0 at 0.55 s. A BlendTime of
    // zero switches straight from 1 to 0 without dividing.
    const float t = BlendTime > 0.f ? std::clamp(1.f - (now - rdEndTime - getUpTransTime) / BlendTime, 0.f, 1.f)
                                    : (now - rdEndTime > getUpTransTime ? 0.f : 1.f);
    engine::Animator* animator = anim.Get();
    const engine::Transform* root = rootTransform.Get();
    const engine::Transform* hips = HipsBone();
    // Bones must come parents first, as Init lists them: turning a parent carries its children
    // along, and each child's world rotation is set afterwards. The root is skipped, or its stored
    // pose would undo the alignment.
    for (const BodyPart& part : bodyParts) {
        engine::Transform* bone = part.Transform.Get();
        if (!bone || bone == root) continue;
        // Only the hips blend their position; the other bones follow by rotation, which keeps the
        // limbs at their length.
        if (bone == hips) bone->SetPosition(bone->Position() + t * (part.StoredPosition - bone->Position()));
        bone->SetRotation(engine::Quaternion::Slerp(bone->Rotation(), part.StoredRotation, t));
    }
    blendWeight = t;
    if (t > 0.f) return;
    // Drops any tilt left in the root, keeping just its heading.
    if (engine::Transform* r = rootTransform.Get()) {
        const glm::vec3 forward = Flat(r->Forward());
        if (glm::length(forward) > 0.f) r->SetRotation(engine::Quaternion::LookRotation(forward));
    }
    if (animator) {
        animator->SetBool("GetUpFromBack", false);
        animator->SetBool("GetUpFromChest", false);
    }
    CurrentState = RagdollState::Animated;
    handBackDue = true;
    // The wait starts at the end of the blend, not at the start of the get-up.
    StartRoutine(HandBackAfterClip(currentReplaceTime));
}

engine::Routine RagdollWakeUper::HandBackAfterClip(float seconds) {
    co_await engine::WaitSeconds{seconds};
    handBackDue = false;
    DeInitRagdoll(false, true, false, 0);
}

void RagdollWakeUper::OnDisable() {
    // Switched off alone the routine still runs; only the object's going off stops it.
    if (!handBackDue || Owner().ActiveInHierarchy()) return;
    handBackDue = false;
    DeInitRagdoll(false, true, false, 0);
}

// The state call matters when the body is in its get-up clip: it makes it limp again and stops the
// hand-back. The floating component is reused if present, and removed before the bridge's object
// returns to the pool so that it doesn't linger on the hips.
void RagdollWakeUper::Drowning(float waterDepth) {
    if (IsPlayer()) return;
    SetRagdollWakeUpStatus(false);
    engine::Transform* hips = HipsBone();
    if (!hips) return;
    RagdollDrowning* drowning = hips->Owner().GetComponent<RagdollDrowning>();
    if (!drowning) drowning = hips->Owner().AddComponent<RagdollDrowning>();
    if (PoolManager* pool = PoolManager::InstanceOrNull())
        pool->AddBeforeReturnEvent(&Owner(), [ref = engine::Ref<RagdollDrowning>(drowning)](engine::SceneObject& o) {
            if (RagdollDrowning* d = ref.Get()) o.GetWorld().Destroy(d);
        });
    drowning->Init(hips->Owner().GetComponent<engine::Body>(), waterDepth);
}

// The bridge must already hang under the ragdoll, since the animator is searched for among its
// parents and the hierarchy's root is the fallback. The animator gets its new controller and is
// rebound, then switched off so that it doesn't drive the limp body.
void RagdollWakeUper::Init(engine::SceneObject* rootObject, float maxHp, float currentHp, const Defence& newDefence,
                           Faction newFaction) {
    engine::Animator* animator = GetComponentInParent<engine::Animator>();
    anim.Reset(animator);
    rootTransform.Reset(animator ? &animator->GetTransform() : GetTransform().Root());
    if (animator) {
        if (engine::Animator* source = WakeUpAnimController.Get()) animator->SetController(source->Controller());
        animator->Rebind();
        animator->SetEnabled(false);
    }

    mainObject.Reset(rootObject);
    HitEntity* owner = rootObject ? rootObject->GetComponent<HitEntity>() : nullptr;
    mainHitEntity.Reset(owner);
    // Null for an owner that isn't a Human; this cast decides what IsPlayer answers for the whole
    // life of the ragdoll.
    Human* human = dynamic_cast<Human*>(owner);
    mainHuman.Reset(human);
    ragDollDestroyTime = human ? human->DestroyTime : 0.f;
    CurrentState = RagdollState::Ragdolled;

    RagdollStatus* status = GetComponent<RagdollStatus>();
    rdStatus.Reset(status);
    if (status) status->Init(maxHp, currentHp, newDefence, &rootTransform->Owner(), newFaction);
    if (status) status->CheckWakeUpAbility();
    knockdownTime = float(engine::Time::GameTime());

    // Depth-first walk with an explicit stack. Children are pushed in reverse so that they pop in
    // their own order, and parents are listed before their children, which AfterFrame relies on.
    // An "Untweakable" object is left out, but its children are still visited.
    bodyParts.clear();
    std::vector<engine::Transform*> stack{rootTransform.Get()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (!t->Owner().CompareTag("Untweakable")) bodyParts.push_back({engine::Ref<engine::Transform>(t)});
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
    }
}

// The hero is looked up again after the ragdoll and camera calls, since those may destroy him. The
// camera mode is reset first and then fetched anew, so "Default" is applied to the mode now in
// force.
void RagdollWakeUper::HandBackToHero(Human& human) {
    const engine::Ref<Human> hero(&human);
    human.ClearCurrentRagdoll();
    if (CameraManager* cameras = CameraManager::Instance()) {
        if (cameras->GetCurrentCameraMode() != cameras->ActivateModeOnStart.Live()) cameras->ResetCameraMode();
        if (hero.Get()) cameras->SetCameraTarget(&hero->GetTransform());
        if (CameraMode* mode = cameras->GetCurrentCameraMode()) mode->SetCameraConfigMode("Default");
    }
    Human* body = hero.Get();
    if (!body) return;
    engine::Transform& t = body->GetTransform();
    const glm::vec3 forward = Flat(t.Forward());
    if (glm::length(forward) > 0.f) t.SetRotation(engine::Quaternion::LookRotation(forward));
    body->SetEnabled(true);
    if (AnimationController* locomotion = body->GetComponent<AnimationController>())
        locomotion->collisionNormal = glm::vec3(0.f);
    if (WeaponController* weapons = body->GetComponent<WeaponController>()) weapons->CheckReloadOnWakeUp();
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly, int isBug) {
    // Cleared before anything is switched off: returning objects to the pool can trigger
    // OnDisable, which would otherwise ask for a second hand-back.
    handBackDue = false;
    engine::SceneObject* main = mainObject.Get();
    // Once per ragdoll: the owner's death and the ragdoll's own may both end it, one from
    // inside the other.
    if (!main || deInitializing) return;
    deInitializing = true;
    const engine::Ref<RagdollWakeUper> guard(this);
    // Lowers the flag on every return path, and goes through the reference because the bridge may
    // be gone by then.
    struct Done {
        const engine::Ref<RagdollWakeUper>& bridge;
        ~Done() {
            if (RagdollWakeUper* b = bridge.Get()) b->deInitializing = false;
        }
    } done{guard};
    engine::Transform* root = rootTransform.Get();
    engine::Transform* hips = GetTransform().Parent();
    if (!hips) hips = &GetTransform();
    if (!root) root = hips;
    // A dead or instantly ended body is placed at the hips, where it really lies. One that got up
    // takes the root, which AlignWithRagdoll put on the ground.
    engine::Transform* place = (mainObjectDead || instantly) ? hips : root;
    main->GetTransform().SetPositionAndRotation(place->Position(), root->Rotation());

    PoolManager* pool = PoolManager::InstanceOrNull();
    if (engine::Animator* animator = anim.Get()) {
        animator->SetEnabled(false);
        // The controller is emptied when the ragdoll goes back to the pool, not now, so a body
        // left lying keeps it until then.
        if (pool)
            pool->AddBeforeReturnEvent(&root->Owner(), [ref = engine::Ref<engine::Animator>(animator)](engine::SceneObject&) {
                if (engine::Animator* a = ref.Get()) a->SetController(engine::AnimatorControllerHandle{});
            });
    }
    // The status's health is still read further down for the hand-back, so DeInit must leave
    // Health.Current intact.
    if (RagdollStatus* status = rdStatus.Get()) status->DeInit();

    if (isBug >= 1)
        engine::Log::Info("DeInitRagdoll " + std::to_string(isBug) + " = " + std::to_string(main->InstanceId()));

    const engine::Ref<RagdollWakeUper> self(this);
    const engine::Ref<engine::SceneObject> rootObject(&root->Owner());
    if (mainObjectDead) {
        if (callOnDieEvent)
            if (HitEntity* owner = mainHitEntity.Get()) owner->OnDieEventCaller();
        if (!self.Get()) return;
        // A destroy time of 0 schedules no removal. Otherwise the human clears the ragdoll at a
        // set time, such as 115 for a death at 100 with 15 s; if he is gone, the pool takes it
        // back after the same delay.
        if (ragDollDestroyTime > 0.f) {
            if (Human* human = mainHuman.Get())
                human->ClearRagdollAt(float(engine::Time::GameTime()) + ragDollDestroyTime);
            else if (pool && rootObject.Get())
                pool->ReturnToPoolWithDelay(rootObject.Get(), ragDollDestroyTime);
        }
    } else {
        HitEntity* owner = mainHitEntity.Get();
        RagdollStatus* status = rdStatus.Get();
        // Current health comes from the ragdoll, the maximum stays the owner's own.
        if (owner && status) owner->Health.Setup(status->Health.Current, owner->Health.Max);
        if (Human* human = mainHuman.Get())
            HandBackToHero(*human);
        else if (pool && rootObject.Get())
            pool->ReturnToPool(rootObject.Get());
        if (!self.Get()) return;
        // Switched on last, when place and health are already set.
        if (engine::SceneObject* living = mainObject.Get()) living->SetActive(true);
        if (!self.Get()) return;
    }

    // From here on a further DeInitRagdoll finds no owner and returns at once, until Init sets a
    // new one.
    mainObject.Reset();
    // The parent is read before the bridge goes back to the pool, while it still hangs under the
    // hips.
    if (engine::Transform* parent = GetTransform().Parent()) SetupRagdollMark(&parent->Owner());
    if (pool) pool->ReturnToPool(&Owner());
    if (self.Get()) OnDeInit();
}

void RagdollWakeUper::SetupRagdollMark(engine::SceneObject* hipsObject) {
    if (hipsObject && !hipsObject->GetComponent<RagdollMark>()) hipsObject->AddComponent<RagdollMark>();
}

}  // namespace game
