/*
 * Ties a ragdoll to the living object it stands for and later dissolves that tie. Init stores the
 * object and its health owner, passes the health on to the RagdollStatus and lists the body parts.
 * DeInitRagdoll moves the object to where the ragdoll lies, then either reports the death and
 * plans the removal, or gives back the health that is left and switches the living object on. Init
 * has to come first: without mainObject DeInitRagdoll returns at once, and a completed run clears
 * it.
 */
#include "game/player/RagdollWakeUper.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "game/player/HitEntity.h"
#include "game/player/Human.h"
#include "game/population/RagdollMark.h"
#include "game/population/RagdollStatus.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::RagdollWakeUper, "RagdollWakeUper");

namespace game {

void RagdollWakeUper::Init(engine::SceneObject* rootObject, float maxHp, float currentHp, const Defence& newDefence,
                           Faction newFaction) {
    engine::Animator* animator = GetComponentInParent<engine::Animator>();
    anim.Reset(animator);
    // Without an animator above, the topmost parent serves as the root.
    rootTransform.Reset(animator ? &animator->GetTransform() : GetTransform().Root());
    if (animator) {
        if (engine::Animator* source = WakeUpAnimController.Get()) animator->SetController(source->Controller());
        animator->Rebind();
        // Switched off so that it does not pose the bones while the body lies as a ragdoll.
        animator->SetEnabled(false);
    }

    mainObject.Reset(rootObject);
    HitEntity* owner = rootObject ? rootObject->GetComponent<HitEntity>() : nullptr;
    mainHitEntity.Reset(owner);
    Human* human = dynamic_cast<Human*>(owner);
    mainHuman.Reset(human);
    // An owner that is no Human gets 0, for which DeInitRagdoll plans no removal.
    ragDollDestroyTime = human ? human->DestroyTime : 0.f;
    CurrentState = RagdollState::Ragdolled;

    RagdollStatus* status = GetComponent<RagdollStatus>();
    rdStatus.Reset(status);
    if (status) status->Init(maxHp, currentHp, newDefence, &rootTransform->Owner(), newFaction);
    knockdownTime = float(engine::Time::GameTime());

    bodyParts.clear();
    // Walks the tree depth first, parents before children. Children are pushed in reverse, so of A
    // and B, A is taken first. An "Untweakable" part is left out of the list, but its children are
    // still visited.
    std::vector<engine::Transform*> stack{rootTransform.Get()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (!t->Owner().CompareTag("Untweakable")) bodyParts.push_back({engine::Ref<engine::Transform>(t)});
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it) stack.push_back(*it);
    }
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly, int isBug) {
    engine::SceneObject* main = mainObject.Get();
    if (!main) return;
    engine::Transform* root = rootTransform.Get();
    engine::Transform* hips = GetTransform().Parent();
    if (!hips) hips = &GetTransform();
    if (!root) root = hips;
    // A dead or instant end uses the position of the hips, a normal one that of the root. The
    // rotation is the root's in both cases.
    engine::Transform* place = (mainObjectDead || instantly) ? hips : root;
    main->GetTransform().SetPositionAndRotation(place->Position(), root->Rotation());

    PoolManager* pool = PoolManager::InstanceOrNull();
    if (engine::Animator* animator = anim.Get()) {
        animator->SetEnabled(false);
        // The controller is taken off only when the body goes back to the pool. The captured
        // reference covers an animator destroyed before then.
        if (pool)
            pool->AddBeforeReturnEvent(&root->Owner(), [ref = engine::Ref<engine::Animator>(animator)](engine::SceneObject&) {
                if (engine::Animator* a = ref.Get()) a->SetController(engine::AnimatorControllerHandle{});
            });
    }
    if (RagdollStatus* status = rdStatus.Get()) status->DeInit();

    if (isBug >= 1)
        engine::Log::Info("DeInitRagdoll " + std::to_string(isBug) + " = " + std::to_string(main->InstanceId()));

    // The death event and switching on the living object can run code that destroys this
    // component.
    const engine::Ref<RagdollWakeUper> self(this);
    const engine::Ref<engine::SceneObject> rootObject(&root->Owner());
    if (mainObjectDead) {
        if (callOnDieEvent)
            if (HitEntity* owner = mainHitEntity.Get()) owner->OnDieEventCaller();
        if (!self.Get()) return;
        // Human wants a point in time, the pool a delay: at time 12 with a destroy time of 5, the
        // first gets 17 and the second 5.
        if (ragDollDestroyTime > 0.f) {
            if (Human* human = mainHuman.Get())
                human->ClearRagdollAt(float(engine::Time::GameTime()) + ragDollDestroyTime);
            else if (pool && rootObject.Get())
                pool->ReturnToPoolWithDelay(rootObject.Get(), ragDollDestroyTime);
        }
    } else {
        HitEntity* owner = mainHitEntity.Get();
        RagdollStatus* status = rdStatus.Get();
        // Hits taken as a ragdoll count: with 50 left in the status, the owner goes on with 50 and
        // his old maximum.
        if (owner && status) owner->Health.Setup(status->Health.Current, owner->Health.Max);
        if (Human* human = mainHuman.Get())
            human->ClearCurrentRagdoll();
        else if (pool && rootObject.Get())
            pool->ReturnToPool(rootObject.Get());
        if (engine::SceneObject* living = mainObject.Get()) living->SetActive(true);
        if (!self.Get()) return;
    }

    // Cleared before the return to the pool, so a reused body does not point at its former owner.
    mainObject.Reset();
    if (engine::Transform* parent = GetTransform().Parent())
        if (!parent->Owner().GetComponent<RagdollMark>()) parent->Owner().AddComponent<RagdollMark>();
    if (pool) pool->ReturnToPool(&Owner());
    if (self.Get()) OnDeInit();
}

}  // namespace game
