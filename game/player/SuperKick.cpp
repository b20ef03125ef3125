/*
 * Lets the hero kick what stands in this component's trigger. The trigger calls choose the target,
 * the physics step checks ground, distance and cooldown, and the frame step turns a button press
 * into a delayed call of Kick. KickTarget then picks the reaction by the components it finds on
 * the target: a person, a body part, a ragdoll, a vehicle or a prop. Between press and hit the
 * state lives in isInKickState and lastTarget, and since a kick may destroy the hero or the
 * target, both are checked again after each larger call.
 */
#include "game/player/SuperKick.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/input/Controls.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/runtime/sectors/PseudoDynamicObject.h"
#include "game/runtime/sound/PointSoundManager.h"
#include "game/vehicles/rides/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/transformer/Transformer.h"

ENGINE_REGISTER_COMPONENT(game::SuperKick, "SuperKick");

namespace game {

namespace {

// The first body among the object and its parents that sits on an object named "hips".
engine::Body* HipsAbove(engine::SceneObject& object) {
    // The name has to match exactly, in lower case; null means that no such body lies above.
    for (engine::Body* body : object.GetComponentsInParent<engine::Body>())
        if (body->Owner().Name() == "hips") return body;
    return nullptr;
}

// The NPC's smart controller takes over with the hero as its target, on its way back to calm.
void TurnOnTheHero(HumanoidStatusNPC& npc, HitEntity* hero) {
    BaseNPC* host = npc.BaseNPC.Live();
    if (!host) return;
    BaseControllerNPC* controller = nullptr;
    // The new controller comes back through the reference argument. If it is not a smart one, the
    // NPC gets no target.
    host->ChangeController(BaseNPC::NPCControllerType::Smart, controller);
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller)) {
        const engine::Ref<SmartHumanoidController> smartRef(smart);
        smart->AddTarget(hero, false);
        if (SmartHumanoidController* still = smartRef.Live()) still->InitBackToDummyLogic();
    }
}

}  // namespace

// Joins flags written elsewhere: the trigger, the physics step and the end of OnFrame. It changes
// nothing, so OnFrame can ask it twice.
bool SuperKick::KickConditions() const {
    if (!(isAbleToKick && isGrounded && isEnoughStamina && isEnoughClose)) return false;
    const game::Player* hero = player.Live();
    if (!hero || hero->MoveToCar || !hero->Owner().ActiveInHierarchy() || !hero->Enabled()) return false;
    // A transformer hero in the middle of transforming cannot kick.
    if (hero->IsTransformer)
        if (const Transformer* shape = hero->GetComponent<Transformer>(); shape && shape->transformating) return false;
    // Strictly below zero: with a cooldown of 1 and steps of 0.25, the timer is 0 after four steps
    // and the kick opens on the fifth.
    return kickTimer < 0.f;
}

// Called after a change of model. The cooldown keeps running, and lastTarget stays until the
// distance check or a new trigger contact replaces it.
void SuperKick::Reset() {
    isAbleToKick = false;
    isInKickState = false;
    if (engine::SceneObject* button = SuperKickButton.Live()) button->SetActive(false);
}

void SuperKick::OnStart() {
    animationController.Reset(GetComponentInParent<game::AnimationController>());
    PlayerManager* players = PlayerManager::Instance();
    game::Player* hero = players ? players->Player() : nullptr;
    // The manager's hero is preferred; the one among the parents is the fallback.
    player.Reset(hero ? hero : GetComponentInParent<game::Player>());
}

void SuperKick::OnTriggerStay(engine::Collider& other) {
    // The first object in the trigger keeps its place. Others are ignored until it leaves or gets
    // too far away, so the target does not jump about in a crowd.
    if (isAbleToKick) return;
    isAbleToKick = true;
    lastTarget.Reset(&other.Owner());
    hitPosition = other.GetTransform().Position();
}

void SuperKick::OnTriggerEnd(engine::Collider& other) {
    // Only the chosen target can end the chance to kick. lastTarget remains set, so a Kick already
    // planned can still find it.
    if (&other.Owner() != lastTarget.Get()) return;
    isAbleToKick = false;
    isInKickState = false;
}

void SuperKick::OnPhysicsStep() {
    const game::AnimationController* locomotion = animationController.Live();
    const game::Player* hero = player.Live();
    isGrounded = locomotion && locomotion->AnimOnGround && !(hero && hero->IsSwiming);
    if (const engine::SceneObject* target = lastTarget.Live()) {
        distance = glm::distance(target->GetTransform().Position(), Kicker().Position());
        isEnoughClose = distance <= MaxKickDistance;
        if (!isEnoughClose) {
            // Dropping a target that is too far away lets OnTriggerStay take another one.
            lastTarget.Reset();
            isAbleToKick = false;
        }
    }
    // The timer goes on falling below zero, which does no harm, as only its sign is tested.
    kickTimer -= float(engine::Time::FixedDeltaTime());
}

void SuperKick::OnFrame() {
    const engine::Ref<SuperKick> self(this);
    const bool able = KickConditions();
    // The button is touched only when its state has to change, not on every frame.
    if (engine::SceneObject* button = SuperKickButton.Live(); button && button->ActiveSelf() != able)
        button->SetActive(able);
    if (!self.Live()) return;
    if (Controls::GetButtonDown(SuperKickAxisName) && KickConditions()) {
        // Set at the press and not at the hit, so with a positive cooldown a second press cannot
        // plan another Kick during the animation.
        kickTimer = KickCooldown;
        isInKickState = true;
        if (game::AnimationController* locomotion = animationController.Live())
            if (engine::Animator* animator = locomotion->MainAnimator.Live()) animator->SetTrigger("DoAbility");
        if (!self.Live()) return;
        // The hit waits until the animation reaches it. Kick is named by a string here, so both
        // must be renamed together.
        Invoke("Kick", TimeOffsetForAnimation);
        // The stamina is paid at the press, even if Kick later finds no target.
        if (game::Player* hero = player.Live()) hero->stats.stamina.Change(-float(staminaForKick));
        if (!self.Live()) return;
    }
    const game::Player* hero = player.Live();
    // Measured after the payment, so the next frame already decides by what is left.
    isEnoughStamina = hero && hero->stats.stamina.Current >= float(staminaForKick);
}

// Without a hero the component's own transform is used, so callers always get a valid one.
const engine::Transform& SuperKick::Kicker() const {
    if (const game::Player* hero = player.Live()) return hero->GetTransform();
    return GetTransform();
}

void SuperKick::PlaySound(int32_t type) const {
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(Kicker().Position(), TypeOfSound(type));
}

void SuperKick::Push(engine::Body& body, float multiplier) {
    const engine::Transform& kicker = Kicker();
    const glm::vec3 push = kicker.Forward() * HorizontalPushForce + kicker.Up() * VerticalPushForce;
    // With IgnoreMass the force grows with the mass, so all bodies speed up alike: a push of 10 on
    // a mass of 50 becomes 500, which gives an acceleration of 10. Otherwise the force stays 10
    // and the acceleration is 0.2.
    const float mass = IgnoreMass ? body.Mass() : 1.f;
    // The force acts 1 above the kicker's origin and not at the centre of the body, so it can turn
    // the body as well as move it.
    body.AddForceAtPosition(push * mass * multiplier, kicker.Position() + glm::vec3(0.f, 1.f, 0.f));
    body.AddTorque(-kicker.Up());
    isInKickState = false;
}

void SuperKick::Kick() {
    engine::SceneObject* target = lastTarget.Live();
    // A target taken back by the pool since the press is no target.
    if (target && target->ActiveInHierarchy()) {
        // The target may have moved since the trigger stored its position, so the point of the hit
        // is taken anew.
        hitPosition = target->GetTransform().Position();
        KickTarget(*target);
    }
    // Whatever the hit found, the kick is over: vehicle entry is open again.
    isInKickState = false;
}

// The cases run from the most specific to the most general, and the first that fits ends the
// search. Moving the body case to the front, for example, would take persons who carry a body for
// plain objects.
void SuperKick::KickTarget(engine::SceneObject& targetObject) {
    const engine::Ref<SuperKick> self(this);
    const engine::Ref<engine::SceneObject> target(&targetObject);
    game::Player* hero = player.Live();
    const engine::Ref<game::Player> heroRef(hero);
    const glm::vec3 forward = Kicker().Forward();

    // Asked before any damage is dealt, so the cause of death is already noted when OnHit runs.
    if (HitEntity* entity = targetObject.GetComponent<HitEntity>(); entity && entity->DeadByDamage(kickDamage))
        entity->KilledByAbillity = WeaponNameList::SuperKick;

    if (Human* human = targetObject.GetComponent<Human>()) {
        const engine::Ref<Human> humanRef(human);
        currentMultipler = multipliers.human;
        // Has to be known before the hit, because the ragdoll is made first and is told whether
        // its owner survives.
        const bool killed = human->DeadByDamage(kickDamage);
        engine::SceneObject* ragdoll = nullptr;
        human->ReplaceOnRagdoll(!killed, ragdoll, false);
        const engine::Ref<engine::SceneObject> ragdollRef(ragdoll);
        if (!self.Live()) return;
        if (Human* still = humanRef.Live()) still->OnHit(DamageType::MeleeHit, heroRef.Live(), kickDamage, hitPosition, forward, 0.f);
        if (!self.Live()) return;
        // The push comes after the hit, which may already have removed the ragdoll, hence the
        // reference.
        if (engine::SceneObject* made = ragdollRef.Live())
            if (engine::Body* body = made->GetComponentInChildren<engine::Body>()) Push(*body, multipliers.human);
        PlaySound(int32_t(TypeOfSound::KickHumen));
        return;
    }

    // A body part passes the kick on to the NPC it belongs to. If it leads to something else, the
    // cases below are tried.
    if (const auto* part = targetObject.GetComponent<BodyPartDamageReciever>())
        if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(part->RerouteEntity.Live())) {
            const engine::Ref<HumanoidStatusNPC> npcRef(npc);
            // The controller is changed before the damage, so a survivor already has the hero as
            // his target. The change may remove the NPC, which is why both references are checked
            // next.
            TurnOnTheHero(*npc, heroRef.Live());
            if (!self.Live() || !npcRef.Live()) return;
            const bool killed = npc->DeadByDamage(kickDamage);
            if (killed) npc->KilledByAbillity = WeaponNameList::Ability;
            // An NPC that cannot become a ragdoll still takes the damage and makes the sound, but
            // is not pushed.
            if (npc->Ragdollable) {
                engine::SceneObject* ragdoll = nullptr;
                npc->ReplaceOnRagdoll(!killed, ragdoll);
                if (!self.Live()) return;
                if (HumanoidStatusNPC* still = npcRef.Live())
                    if (engine::Transform* hips = still->GetRagdollHips())
                        if (engine::Body* body = hips->Owner().GetComponent<engine::Body>()) Push(*body, multipliers.human);
            }
            if (HumanoidStatusNPC* still = npcRef.Live())
                still->OnHit(DamageType::MeleeHit, heroRef.Live(), kickDamage, hitPosition, forward, 0.f);
            if (!self.Live()) return;
            PlaySound(int32_t(TypeOfSound::KickHumen));
            return;
        }

    if (engine::Body* own = targetObject.GetComponent<engine::Body>()) {
        if (RagdollDamageReciever* reciever = targetObject.GetComponent<RagdollDamageReciever>()) {
            engine::Transform* root = reciever->rootParent.Live();
            // A ragdoll that has left the Ragdolled state gets its wake-up status set to false
            // before it is hit.
            if (RagdollWakeUper* wakeUper = root ? root->Owner().GetComponentInChildren<RagdollWakeUper>(true) : nullptr;
                wakeUper && wakeUper->CurrentState != RagdollState::Ragdolled)
                wakeUper->SetRagdollWakeUpStatus(false);
            if (!self.Live()) return;
            // The receiver is looked up again, since the call above may have destroyed the target.
            // The damage is a fixed 1000 and does not depend on kickDamage.
            if (RagdollDamageReciever* still = target.Live() ? targetObject.GetComponent<RagdollDamageReciever>() : nullptr)
                still->OnHit(DamageType::MeleeHit, heroRef.Live(), 1000.f, hitPosition, forward, 0.f);
            if (!self.Live()) return;
            PlaySound(int32_t(TypeOfSound::KickHumen));
            return;
        }
        // The target's own body is pushed unless a hips body is found above it, which then takes
        // the push for the whole ragdoll.
        engine::Ref<engine::Body> pushed(own);
        if (engine::Body* hips = HipsAbove(targetObject)) {
            pushed.Reset(hips);
            if (RagdollWakeUper* wakeUper = hips->Owner().GetComponentInChildren<RagdollWakeUper>(true)) {
                // Ends the ragdoll as dead and raises the death event. As this clears its owner, a
                // second kick on the same body only pushes it.
                wakeUper->DeInitRagdoll(true, true, false, 0);
                if (!self.Live()) return;
                PlaySound(int32_t(TypeOfSound::KickHumen));
            }
        }
        if (engine::Body* body = pushed.Live()) Push(*body, multipliers.ragdoll);
        return;
    }

    // The target has no body of its own but is part of something that has one, such as a collider
    // below a vehicle.
    if (engine::Body* carried = targetObject.GetComponentInParent<engine::Body>()) {
        const engine::Ref<engine::Body> bodyRef(carried);
        // A body that is no vehicle gets the plain push, whatever the last kick chose.
        float multiplier = 1.f;
        auto* vehicle = carried->Owner().GetComponent<DrivableVehicle>();
        if (vehicle) {
            // A car's wheels lose their brakes once cars carry wheel colliders.
            PlaySound(int32_t(TypeOfSound::KickCar));
            currentMultipler = multipliers.car;
            multiplier = currentMultipler;
        }
        // A motorcycle is a vehicle too, so the car multiplier chosen above is replaced here. The
        // cast of a null vehicle is null, so other bodies pass by.
        if (auto* motorcycle = dynamic_cast<DrivableMotorcycle*>(vehicle)) {
            DummyDriver* rider = motorcycle->DummyDriver.Live();
            if (!rider) rider = motorcycle->Owner().GetComponentInChildren<DummyDriver>();
            if (rider) {
                // Only a motorcycle with a rider is freed from its constraints, just before he is
                // thrown off, so that it can tip over.
                carried->SetConstraints(engine::BodyConstraints::None);
                rider->DropRagdoll(heroRef.Live(), motorcycle->GetTransform().Up(), false, false, 0.f);
                if (!self.Live()) return;
            }
            currentMultipler = multipliers.motorcycle;
            multiplier = currentMultipler;
        }
        PlaySound(int32_t(TypeOfSound::KickCar));
        if (engine::Body* body = bodyRef.Live()) Push(*body, multiplier);
        return;
    }

    if (PseudoDynamicObject* prop = targetObject.GetComponent<PseudoDynamicObject>()) {
        const engine::Ref<PseudoDynamicObject> propRef(prop);
        // The prop is made dynamic without any speed of its own, so its movement comes from the
        // push below. Its body is asked for only afterwards.
        prop->ReplaceOnDynamic(glm::vec3(0.f), glm::vec3(0.f));
        if (!self.Live()) return;
        PlaySound(int32_t(TypeOfSound::KickObj));
        if (PseudoDynamicObject* still = propRef.Live())
            if (engine::Body* body = still->OwnRigidbody()) Push(*body, multipliers.PDO);
    }
}

}  // namespace game
