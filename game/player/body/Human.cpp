/*
 * Runs a humanoid body from issue to death and trades it for a ragdoll when it falls. Excess
 * speed, a hard collision and death lead to ReplaceOnRagdoll, which obtains a ragdoll, copies pose
 * and velocity onto it, switches the body's object off, and then sets up the wake-up bridge or
 * schedules the clearing. currentRagdoll, ragdollPooled and DestroyRagdollTime carry that state
 * until ClearCurrentRagdoll ends it. Hits and switching off can end the body itself, so several
 * methods hold a Ref to it and test it before going on. Footsteps, swimming and the attack state
 * stand apart from this cycle.
 */
#include "game/player/body/Human.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/MeleeWeapon.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/population/RagdollDrowning.h"
#include "game/player/body/GameStat.h"
#include "game/player/PlayerDieManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/RagdollWakeUper.h"
#include "game/player/sensors/SurfaceSensor.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::Human, "Human");

namespace game {

namespace {
// Moves a nesting count one step and returns whether it is still raised.
bool MoveCount(int32_t& count, bool raise) {
    // Two raises and one release leave 1, so the flag stays on; the next release gives 0 and turns
    // it off. A further release stays at 0 and can't cancel a later raise.
    count = raise ? count + 1 : std::max(count - 1, 0);
    return count > 0;
}

// Whether the object or one above it is a boat.
bool IsBoat(const engine::SceneObject* object) {
    // The search climbs to the root because the object that was struck may be a part somewhere
    // below the boat. A null object gives false.
    for (const engine::Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
        if (t->Owner().GetComponentByTypeName("Boat")) return true;
    return false;
}
}  // namespace

float FootstepIntensity(float forwardAmount, float strafeAmount) {
    // An amount of 0.35 gives 0.7 and stays; 0.3 gives 0.6 and drops to 0.15; 0.2 gives 0.4, drops
    // to 0.1 and is silent.
    float a = 2.f * std::max(std::fabs(forwardAmount), std::fabs(strafeAmount));
    if (a <= 0.6f) a *= 0.25f;
    return a <= 0.1f ? 0.f : a;
}

// --- knock-down immunity -----------------------------------------------------------------

void Human::SetRDCollInvul(bool value) { rdCollInvul = MoveCount(rdCollInvulCount, value); }

void Human::SetRDExpInvul(bool value) { rdExpInvul = MoveCount(rdExpInvulCount, value); }

void Human::SetRDFullInvul(bool value) {
    SetRDCollInvul(value);
    SetRDExpInvul(value);
}

// --- life --------------------------------------------------------------------------------

void Human::OnCreate() {
    // Takes the place of the base creation hook: the defence list keeps its own capacity.
    slowUpdateProc.emplace([this] { VelocityCheck(); }, 1.f);
    // Gives the first VelocityCheck a real starting point, so it doesn't measure the distance from
    // the world origin.
    lastPosition = GetTransform().Position();
    // The numbers are static and shared by all bodies; the lookup is repeated only while a number
    // is still negative.
    if (chatacterLayerNumber < 0) chatacterLayerNumber = engine::Layers::NameToLayer("Character");
    if (bigDynamicLayerNumber < 0) bigDynamicLayerNumber = engine::Layers::NameToLayer("BigDynamic");
    if (engine::SceneObject* wakeUper = RagdollWakeUper.Get())
        if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->InitPoolingPrefab(wakeUper, 2);
}

void Human::Initialization(bool setUpHealth) {
    // The base part empties DiedEvent, so listeners have to be added after this call.
    HitEntity::Initialization(setUpHealth);
    // A model that is already set, by the field or by SetRootModel, is kept and no search is made.
    if (!rootModel) {
        engine::Animator* own = GetComponent<engine::Animator>();
        for (engine::Animator* animator : Owner().GetComponentsInChildren<engine::Animator>(true))
            if (animator != own) rootModel.Reset(&animator->Owner());
    }
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source) source = Owner().AddComponent<engine::AudioSource>();
    AudioSource.Reset(source);
}

void Human::Init() {
    // Fills the body's own Health directly, without the test for a shared one that the base
    // Initialization makes.
    Health.Setup();
    DiedEvent.Clear();
    Dead = false;
    EntityManager::Instance().Register(*this);
}

void Human::DeInit() { ClearCurrentRagdoll(); }

engine::Body* Human::MainRigidbody() {
    // Kept after the first lookup; an empty reference is looked up again on the next call.
    if (!mainRigidbody) mainRigidbody.Reset(GetComponent<engine::Body>());
    return mainRigidbody.Get();
}

void Human::OnEnable() {
    // A body may be switched on again far from where it was switched off. Restarting the position
    // and the grace time keeps that move from counting as speed.
    lastPosition = GetTransform().Position();
    checkSpeedTimer = CheckSpeedTime;
}

void Human::OnPhysicsStep() {
    // The slow update can run VelocityCheck, which may swap the body for a ragdoll, so the body is
    // tested before its fields are read again.
    const engine::Ref<Human> self(this);
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
    if (!self.Get()) return;
    // Clears the ragdoll while the body is active; ClearRagdollLater does it while the body is
    // switched off. Whichever comes first empties currentRagdoll, and the other then finds nothing
    // to do.
    if (DestroyRagdollTime != 0.f && engine::Time::GameTime() >= DestroyRagdollTime) {
        ClearCurrentRagdoll();
        DestroyRagdollTime = 0.f;
    }
}

void Human::VelocityCheck() {
    const float period = slowUpdateProc ? slowUpdateProc->UpdateTime() : 1.f;
    const glm::vec3 position = GetTransform().Position();
    // Height is left out, so a straight drop or a jump doesn't count as being carried along.
    const float distance = glm::length(glm::vec2(position.x - lastPosition.x, position.z - lastPosition.z));
    // Stored before the early return below, so the first check that counts covers one period and
    // not the whole grace time.
    lastPosition = position;
    // With CheckSpeedTime 2 and a period of 1, the first two checks after switching on only use up
    // the timer; the third is the first that can make the body fall.
    if (checkSpeedTimer > 0.f) {
        checkSpeedTimer -= period;
        return;
    }
    // Over a period of 1, a distance of 25 exceeds 22 and knocks the body down, while 20 does not.
    if (distance / period > MinVelocityToFall && !RDCollInvul()) {
        engine::Log::Info("replaing ragdoll");
        ReplaceOnRagdoll(true, false);
    }
}

// --- damage ------------------------------------------------------------------------------

void Human::OnHit(DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                  const glm::vec3& hitVector, float defenceReduction) {
    // The hit runs listeners and possibly a death, during which the attacker may go away, so it is
    // held by Ref and tested afterwards. Damage without an owner raises no alarm.
    const engine::Ref<HitEntity> attacker(owner);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (HitEntity* a = attacker.Get()) EntityManager::Instance().OverallAlarm(a, this, GetTransform().Position(), 0.f);
}

void Human::Drowning(float waterHeight, float drowningDamageMult) {
    (void)waterHeight;
    if (Dead) return;
    // With DamagePerDrow 10, a multiplier of 2 and a step of 0.02 s the hit is 0.4. Going through
    // OnHit applies the Water defence and sets LastDamageType, which later selects the ragdoll if
    // the body drowns.
    OnHit(DamageType::Water, nullptr, DamagePerDrow * drowningDamageMult * engine::Time::DeltaTime(), glm::vec3(0.f),
          glm::vec3(0.f), 0.f);
}

void Human::OnDie() {
    HitEntity::OnDie();
    // If the body reached the pool during the base death, dropping pick-ups and returning it a
    // second time are skipped.
    if (InPool()) return;
    DropPickup();
    OnDieSpecific();
}

void Human::OnDieSpecific() {
    const engine::Ref<Human> self(this);
    // A body that has already fallen keeps the ragdoll it has. The first argument rules out waking
    // up, so no bridge is attached.
    if (!currentRagdoll) ReplaceOnRagdoll(false, IsInWater);
    if (!self.Get()) return;
    if (PoolManager* pool = PoolManager::InstanceOrNull()) pool->ReturnToPool(&Owner());
}

void Human::DropPickup() {
    // The pick-ups (money, a health pack for a hurt hero, ammunition) come with the city's
    // pick-up manager.
}

bool Human::InPool() const {
    PoolManager* pool = PoolManager::InstanceOrNull();
    return pool && GetTransform().IsChildOf(pool->GetTransform());
}

bool Human::IsPlayer() const { return EntityManager::Instance().Player() == this; }

// --- attack state, footsteps, swimming ----------------------------------------------------

const AttackState& Human::UpdateAttackState(bool attack) {
    // The same object is returned by reference on each call, so everything is reset first;
    // otherwise values of the previous weapon or attack would remain.
    attackState.Aim = false;
    attackState.CanAttack = false;
    attackState.MeleeAttackState = MeleeAttackState::None;
    attackState.RangedAttackState = RangedAttackState::None;
    attackState.RangedWeaponType = RangedWeaponType::None;
    attackState.MeleeWeaponType = MeleeWeaponType::Hand;
    const WeaponController* controller = GetComponent<WeaponController>();
    Weapon* weapon = controller ? controller->CurrentWeapon() : nullptr;
    auto* gun = dynamic_cast<RangedWeapon*>(weapon);
    // Filled in before the attack test, so the type of a held gun is known even when the body
    // isn't attacking.
    if (gun) attackState.RangedWeaponType = gun->RangedWeaponType;
    if (!attack) return attackState;
    if (gun) {
        attackState.Aim = true;
        attackState.RangedAttackState = gun->GetRangedAttackState();
        // The gun is aimed for as long as the attack lasts, but only its Shoot state permits a
        // shot.
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        // During the cooldown the body keeps its aiming stance without being allowed to strike.
        // After it, a weapon that reports None or Idle leaves both Aim and CanAttack off.
        if (melee->IsOnCooldown()) {
            attackState.MeleeAttackState = MeleeAttackState::Idle;
            attackState.Aim = true;
        } else {
            attackState.MeleeAttackState = melee->GetMeleeAttackState();
            if (attackState.MeleeAttackState != MeleeAttackState::None &&
                attackState.MeleeAttackState != MeleeAttackState::Idle) {
                attackState.Aim = true;
                attackState.CanAttack = true;
            }
        }
    }
    return attackState;
}

void Human::Footsteps() {
    const AnimationController* locomotion = GetComponent<AnimationController>();
    const SurfaceSensor* sensor = locomotion ? locomotion->SurfaceSensor.Get() : nullptr;
    // A body in the air, neither above ground nor in water, makes no step sound.
    if (!sensor || !(sensor->AboveGround() || sensor->InWater())) return;
    StepFootsteps(FootstepIntensity(locomotion->GetForwardAmount(), locomotion->GetStrafeAmount()), sensor->InWater());
}

void Human::StepFootsteps(float a, bool inWater) {
    engine::AudioSource* source = AudioSource.Get();
    if (!(a > 0.f) || !source || footsteps.empty()) return;
    auto length = [](const engine::AudioClipHandle& clip) { return clip ? clip->length : 0.f; };
    // The list is a public field and may have become shorter since the last step, so an index
    // outside it starts again at 0.
    if (footstepIndex < 0 || size_t(footstepIndex) >= footsteps.size()) footstepIndex = 0;
    // A silent source is started with the current clip; the steps that follow are laid over it as
    // one-shots.
    if (!source->IsPlaying()) {
        source->SetClip(footsteps[size_t(footstepIndex)]);
        timeToClipEnd = length(footsteps[size_t(footstepIndex)]);
        source->Play();
        return;
    }
    // The intensity speeds up the countdown: a clip of 0.5 s is followed by the next step after
    // 0.5 s at intensity 1 and after 0.25 s at intensity 2.
    timeToClipEnd -= a * engine::Time::DeltaTime();
    if (timeToClipEnd > 0.f) return;
    footstepIndex = size_t(footstepIndex) + 1 < footsteps.size() ? footstepIndex + 1 : 0;
    // Moves on with every step, on land too. With no splashes it stays at 0, and the empty test
    // below keeps it from being used.
    SplashIndex = size_t(SplashIndex) + 1 < SwimSplashes.size() ? SplashIndex + 1 : 0;
    timeToClipEnd = length(footsteps[size_t(footstepIndex)]);
    if (inWater) {
        if (!SwimSplashes.empty()) source->PlayOneShot(SwimSplashes[size_t(SplashIndex)]);
    } else {
        source->PlayOneShot(footsteps[size_t(footstepIndex)]);
    }
}

void Human::Swim() {
    const AnimationController* locomotion = GetComponent<AnimationController>();
    // Without a sensor there is no known surface and the height is left alone, but the weapon is
    // still changed below.
    if (const SurfaceSensor* sensor = locomotion ? locomotion->SurfaceSensor.Get() : nullptr)
        SwimAt(sensor->CurrWaterSurfaceHeight());
    WeaponController* weapons = GetComponent<WeaponController>();
    const Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    // The name test limits the switch and its log line to the moment when something other than
    // fists is held.
    if (weapons && (!weapon || weapon->Name != "Fists")) {
        weapons->ActivateFists();
        weapons->ChangeMeleeSpriteForWater();
        engine::Log::Info("In the water");
    }
}

void Human::Aim(bool aim) {
    WeaponController* weapons = GetComponent<WeaponController>();
    if (!weapons) return;
    if (aim)
        weapons->Aim();
    else
        weapons->Hold();
}

void Human::SwimAt(float waterHeight) {
    engine::Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    // A step of 0.02 s with SwimLerpMult 5 covers a tenth of the remaining way. A step of 0.3 s
    // would give 1.5; the clamp to 1 lands on the target without overshooting.
    const float f = std::clamp(SwimLerpMult * engine::Time::DeltaTime(), 0.f, 1.f);
    // With the surface at 10 and SwimOffset -1.6 the target is 8.4; from 9.4 a factor of 0.1 moves
    // the body to 9.3.
    p.y += (waterHeight + SwimOffset - p.y) * f;
    t.SetPosition(p);
}

// --- ragdolls ----------------------------------------------------------------------------

void Human::ReplaceOnRagdoll(bool canWakeUp, bool isDrowning) {
    // A transformer swaps only to die, and only out of its car form (which arrives with it).
    if (IsTransformer && canWakeUp) return;
    engine::SceneObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, const glm::vec3& forceVector, bool isDrowning) {
    if (IsTransformer && canWakeUp) return;
    engine::SceneObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll, isDrowning);
    if (!ragdoll) return;
    // The push comes after the swap because copying the pose sets the velocity of the parts and
    // would overwrite an earlier one.
    if (engine::Transform* ragdollHips = GetHipsTransform(ragdoll))
        if (engine::Body* body = ragdollHips->Owner().GetComponent<engine::Body>())
            body->AddForce(forceVector, engine::ForceMode::Impulse);
}

void Human::ReplaceOnRagdoll(bool canWakeUp, engine::SceneObject*& initRagdoll, bool isDrowning) {
    // Emptied first, so a return without a ragdoll reports null to the caller.
    initRagdoll = nullptr;
    // Only a fall without waking up asks for a ragdoll that suits the last damage type; a
    // knock-down leaves specificRagdoll as it is.
    if (!canWakeUp && !IsTransformer)
        if (PlayerDieManager* dieManager = PlayerDieManager::Instance())
            specificRagdoll.Reset(dieManager->GetSpecificRagdoll(LastDamageType));

    engine::SceneObject* ragdoll = currentRagdoll.Get();
    if (!ragdoll) {
        PoolManager* pool = PoolManager::InstanceOrNull();
        // The order matters: a ragdoll chosen for the death comes first, then the hero's own, then
        // the body's template. ragdollPooled remembers the source, since ClearCurrentRagdoll
        // returns pooled ones and merely switches the hero's off.
        if (engine::SceneObject* special = specificRagdoll.Get()) {
            ragdoll = pool ? pool->GetFromPool(special) : nullptr;
            ragdollPooled = true;
        } else if (IsPlayer()) {
            PlayerManager* players = PlayerManager::Instance();
            ragdoll = players ? players->PlayerRagdoll() : nullptr;
            ragdollPooled = false;
        } else if (engine::SceneObject* own = Ragdoll.Get()) {
            ragdoll = pool ? pool->GetFromPool(own) : nullptr;
            ragdollPooled = true;
        }
        // The body hasn't been moved or switched off yet, so it can simply carry on animated.
        if (!ragdoll) {
            engine::Log::Warning("Human " + Owner().Name() + ": no ragdoll to fall into; the body stays animated");
            return;
        }
        currentRagdoll.Reset(ragdoll);
    }

    engine::Transform& body = GetTransform();
    ragdoll->GetTransform().SetPositionAndRotation(body.Position(), body.Rotation());
    // The cap bounds the starting speed. For a hit vector of length 1, damage 20 gives 20 / 5 = 4,
    // while damage 100 is cut to 35 and gives 7. The cut value stays in LastDamage.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    velocityDamage = LastHitVector * (LastDamage / VelocityReduction);

    // The parts are posed while the ragdoll is off, so it comes on with the finished pose and
    // velocities.
    ragdoll->SetActive(false);
    if (engine::SceneObject* model = rootModel.Get()) CopyTransformRecurse(model->GetTransform(), *ragdoll);
    ragdoll->SetActive(true);
    // Placed beside the body and not below it, otherwise switching the body off would take the
    // ragdoll with it.
    ragdoll->GetTransform().SetParent(body.Parent());
    initRagdoll = ragdoll;
    const engine::Ref<Human> self(this);
    const engine::Ref<engine::SceneObject> ragdollRef(ragdoll);
    // Switching off runs hooks that may end the body or the ragdoll, hence the test that follows.
    // initRagdoll is already set by then, so the caller has its result on the early returns too.
    Owner().SetActive(false);
    if (!self.Get() || !ragdollRef.Get()) return;
    if (engine::Body* main = mainRigidbody.Get()) main->SetVelocity(glm::vec3(0.f));
    if (isDrowning) StartDrowning(*ragdoll);
    if (!self.Get() || !ragdollRef.Get()) return;

    if (!canWakeUp) {
        // At game time 100 a DestroyTime of 10 clears the ragdoll at 110.
        if (DestroyTime > 0.f) ClearRagdollAt(float(engine::Time::GameTime()) + DestroyTime);
        return;
    }
    engine::SceneObject* wakeUpTemplate = RagdollWakeUper.Get();
    if (!wakeUpTemplate) return;
    // A ragdoll used before may still carry its bridge; that one is used again, so a second is not
    // attached.
    game::RagdollWakeUper* wakeUper = ragdoll->GetComponentInChildren<game::RagdollWakeUper>(true);
    if (!wakeUper) {
        PoolManager* pool = PoolManager::InstanceOrNull();
        wakeUper = pool ? pool->GetFromPool<game::RagdollWakeUper>(wakeUpTemplate) : nullptr;
        if (!wakeUper) {
            engine::Log::Warning("Human " + Owner().Name() + ": no wake-up bridge for the ragdoll");
            return;
        }
        engine::Transform* ragdollHips = GetHipsTransform(ragdoll);
        engine::Transform& bridge = wakeUper->GetTransform();
        // Hanging the bridge on the hips makes it follow the ragdoll as it tumbles; without hips
        // it goes on the root.
        bridge.SetParent(ragdollHips ? ragdollHips : &ragdoll->GetTransform(), false);
        bridge.SetLocalPosition(glm::vec3(0.f));
    }
    // The figures come from the body's own Health, not from HealthStat.
    wakeUper->Init(&Owner(), Health.Max, Health.Current, Defence, Faction);
}

void Human::CopyTransformRecurse(const engine::Transform& source, engine::SceneObject& ragdoll) {
    engine::Transform& part = ragdoll.GetTransform();
    // A parent is placed before its children, because moving it afterwards would drag them out of
    // the pose already set.
    part.SetPositionAndRotation(source.Position(), source.Rotation());
    ragdoll.SetLayer(LayerNumber);
    if (engine::Body* body = ragdoll.GetComponent<engine::Body>()) body->SetVelocity(velocityDamage);
    // Parts are matched by name at each level. A child without a match keeps its own pose, and
    // nothing below it is visited, so that branch gets neither the layer nor the velocity.
    for (engine::Transform* child : part.Children())
        if (const engine::Transform* match = source.FindChild(child->Owner().Name()))
            CopyTransformRecurse(*match, child->Owner());
}

// The ragdoll floats at the surface the body's surface sensor last saw.
void Human::StartDrowning(engine::SceneObject& ragdoll) {
    const AnimationController* locomotion = GetComponent<AnimationController>();
    const SurfaceSensor* sensor = locomotion ? locomotion->SurfaceSensor.Get() : nullptr;
    engine::Transform* ragdollHips = GetHipsTransform(&ragdoll);
    engine::Body* body = ragdollHips ? ragdollHips->Owner().GetComponent<engine::Body>() : nullptr;
    // Without a sensor or a physics body on the hips, the ragdoll is left to fall without
    // floating.
    if (!sensor || !body) return;
    RagdollDrowning* drowning = ragdollHips->Owner().GetComponent<RagdollDrowning>();
    if (!drowning) drowning = ragdollHips->Owner().AddComponent<RagdollDrowning>();
    drowning->Init(body, sensor->CurrWaterSurfaceHeight());
}

void Human::ClearCurrentRagdoll() {
    engine::SceneObject* ragdoll = currentRagdoll.Get();
    // Forgotten before the ragdoll is switched off or returned, so a call that comes back here
    // finds nothing left to clear.
    currentRagdoll.Reset();
    if (!ragdoll) return;
    // The floating is removed before the ragdoll is put away, or its next use would begin with the
    // old water height.
    if (engine::Transform* ragdollHips = GetHipsTransform(ragdoll))
        if (RagdollDrowning* drowning = ragdollHips->Owner().GetComponent<RagdollDrowning>())
            ragdoll->GetWorld().Destroy(drowning);
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (ragdollPooled && pool) {
        pool->ReturnToPool(ragdoll);
        // The choice belonged to this fall; emptying it lets the next one choose again.
        specificRagdoll.Reset();
    } else {
        ragdoll->SetActive(false);
    }
    ragdollPooled = false;
}

void Human::ClearRagdollAt(float gameTime) {
    // The stored time also identifies the request: a later call overwrites it, and the wait
    // started for the earlier time then does nothing.
    DestroyRagdollTime = gameTime;
    // The body's own step hook stops while it lies switched off; the wait lives on the
    // ragdoll and ends with it.
    if (engine::SceneObject* ragdoll = currentRagdoll.Get())
        ragdoll->GetTransform().StartRoutine(ClearRagdollLater(engine::Ref<engine::SceneObject>(ragdoll), gameTime));
}

// The arguments are taken by value because the routine goes on after its caller has returned.
engine::Routine Human::ClearRagdollLater(engine::Ref<engine::SceneObject> ragdoll, float gameTime) {
    const engine::Ref<Human> self(this);
    co_await engine::WaitUntil{[gameTime] { return engine::Time::GameTime() >= gameTime; }};
    // Clearing switches the ragdoll off, which ends this very routine: it is left to the end
    // of the frame.
    if (!ragdoll.Get()) co_return;
    ragdoll->GetWorld().AddEndOfFrameTask([self, ragdoll, gameTime] {
        Human* body = self.Get();
        // The task acts only for the same ragdoll and the same time. If the clearing was moved
        // from 110 to 120, the task of the first wait finds 120 instead of 110 and leaves the
        // ragdoll lying.
        if (!body || !ragdoll.Get() || body->currentRagdoll.Get() != ragdoll.Get() ||
            body->DestroyRagdollTime != gameTime)
            return;
        body->ClearCurrentRagdoll();
        body->DestroyRagdollTime = 0.f;
    });
}

engine::Transform* Human::GetHipsTransform(const engine::SceneObject* object) {
    if (!object) return nullptr;
    const GameStat::RagdollName& names = GameStat::Names();
    if (engine::Transform* t = object->GetTransform().FindChild(names.hipsTransform)) return t;
    return object->GetTransform().FindChild(names.getHipsTransform);
}

engine::Transform* Human::GetRagdollHips() const { return GetHipsTransform(currentRagdoll.Get()); }

engine::Transform* Human::GetHips() {
    // Kept after the first search, whereas GetHipsTransform searches on each call.
    if (!hips) hips.Reset(GetTransform().FindChild(GameStat::Names().getHipsTransform));
    return hips.Get();
}

engine::Transform* Human::GetMetarig() {
    if (!metarig) metarig.Reset(GetTransform().FindChild(GameStat::Names().metaRig));
    return metarig.Get();
}

// --- collisions --------------------------------------------------------------------------

void Human::OnCollisionBegin(const engine::Collision& collision) {
    // A body without a wake-up template takes no collision damage at all, and neither does one in
    // the water.
    if (!RagdollWakeUper || IsInWater || collision.contacts.empty()) return;
    // A train's push arrives with the train.
    const engine::ContactPoint& contact = collision.GetContact(0);
    // Only the speed along the contact normal counts: 20 straight on gives 20, while 20 at 60
    // degrees to the normal gives 10.
    float d = glm::dot(collision.relativeVelocity, contact.normal);
    const engine::Collider* other = collision.collider;
    if (other && bigDynamicLayerNumber >= 0 && other->Owner().Layer() == bigDynamicLayerNumber && !IsPlayer())
        d *= OnBigDynamicCollisionForceCounter;
    const float speed = glm::length(collision.relativeVelocity);
    // The speed test avoids dividing by zero. A relative velocity that points towards the body's
    // front, with a cosine above 0.2, doubles the knock; together with the factor for big objects
    // that makes 6.
    if (speed > 0.f && glm::dot(GetTransform().Forward(), collision.relativeVelocity / speed) > 0.2f)
        d *= OnBackCollisionRelativeForceCouter;
    // The damage is the strength of the knock, whichever way the normal points.
    d = std::fabs(d);
    // With the default threshold the limit is 18: a plain knock needs 18, a doubled one 9, and a
    // big object striking a body other than the hero's 6.
    if (d < OnCollisionKnockingTreshold + 8.f || IsBoat(collision.object)) return;
    const float normalLength = glm::length(contact.normal);
    // A normal of zero length stays zero, since dividing by its length would give invalid numbers.
    const glm::vec3 normal = normalLength > 0.f ? contact.normal / normalLength : glm::vec3(0.f);
    const engine::Ref<Human> self(this);
    OnHit(DamageType::Collision, FindCollisionDriver(collision), d, contact.point, normal, 0.f);
    // The hit may have killed the body and ended it, so the knock-down follows only if it still
    // exists.
    if (self.Get()) OnCollisionSpecific(collision);
}

HitEntity* Human::FindCollisionDriver(const engine::Collision& collision) const {
    (void)collision;  // a vehicle's driver arrives with the vehicles
    return nullptr;
}

void Human::OnCollisionSpecific(const engine::Collision& collision) {
    (void)collision;
    // A death has already been through its own ragdoll swap. The immunity prevents only the fall;
    // the damage has been dealt by now.
    if (Dead || RDCollInvul()) return;
    engine::Log::Info("Replcccing ragdoll");
    ReplaceOnRagdoll(true, false);
}

}  // namespace game
