/*
 * Carries a vehicle from damage through smoke and fire to its explosion and back to a fresh state.
 * OnHit applies damage, refreshes the smoke and ignites the car at the critical state; the fire
 * then feeds damage back through OnHit. OnDie chooses between a heal offer, a revive popup and
 * OnDieAction, which spawns wreck and blast and clears the vehicle away. ResetForPool prepares the
 * next use. Many calls can remove the vehicle midway, so methods hold a reference to themselves
 * and check it before going on.
 */
#include "game/vehicles/damage/VehicleStatus.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/collision/CollisionMarkers.h"
#include "game/combat/EntityManager.h"
#include "game/combat/explosions/Explosion.h"
#include "game/combat/sfx/SparksHitEffect.h"
#include "engine/core/World.h"
#include "game/player/Player.h"
#include "game/population/DriverStatus.h"
#include "game/player/PlayerManager.h"
#include "game/player/body/SpecificDamage.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/runtime/PoolManager.h"
#include "game/services/HelpfullAdsManager.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/GameManager.h"
#include "game/vehicles/damage/DestroyedCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSpecific.h"

ENGINE_REGISTER_COMPONENT(game::VehicleStatus, "VehicleStatus");

namespace game {

namespace {

Player* Hero() {
    PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player() : nullptr;
}

bool HeroInTransformerForm() {
    const Player* hero = Hero();
    return hero && hero->IsTransformer;
}

// A component of the named type on the object or above it: the kinds of creature whose deaths
// the hub counts are found by name.
engine::Component* ComponentInParentNamed(const engine::SceneObject& o, std::string_view type) {
    // The search starts at the object itself and climbs, so the nearest match wins.
    for (const engine::Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (engine::Component* c = t->Owner().GetComponentByTypeName(type)) return c;
    return nullptr;
}

}  // namespace

// The first entry whose threshold lies strictly below the share wins, so the order of SmokeRates
// matters: higher thresholds have to come first. If none lies below, the current state stays.
VehicleStatus::SmokeState VehicleStatus::CalculateSmokeState(float share, SmokeState current) {
    for (const SmokeRate& rate : SmokeRates)
        if (rate.share < share) return rate.state;
    return current;
}

// Rounds to tenths: 0.27 becomes 0.3 and 0.04 becomes 0. Smoke therefore changes in steps of a
// tenth of the health.
float VehicleStatus::RoundShare(float share) { return std::nearbyint(share * 10.f) / 10.f; }

float VehicleStatus::HealthProcent() const {
    const CharacterStat& health = HealthStat();
    // A maximum of 0 yields NAN on purpose: it fails the range test below and ends as 0 with a
    // warning. That test is negated because every comparison with NaN is false.
    const float share = health.Max > 0.f ? health.Current / health.Max : NAN;
    if (!(share >= 0.f && share <= 1.f)) {
        engine::Log::Warning(Owner().Name() + " has a health share outside 0..1; read as 0");
        return 0.f;
    }
    return RoundShare(share);
}

DrivableVehicle* VehicleStatus::RootDrivableVehicle() {
    // The vehicle is looked up again whenever the cached reference is empty, which covers a status
    // that was attached to its vehicle later.
    if (!rootDrivableVehicle.Get()) rootDrivableVehicle.Reset(GetComponentInParent<DrivableVehicle>());
    return rootDrivableVehicle.Get();
}

HitEntity* VehicleStatus::GetVehicleDriver() {
    DrivableVehicle* vehicle = RootDrivableVehicle();
    return vehicle ? vehicle->CurrentDriver.Get() : nullptr;
}

// Each time it is enabled (a vehicle issued again from the pool among them) the status is a
// live entity of the registry again, and the pool's reset of the vehicle makes it whole.
void VehicleStatus::FindRootObject() {
    // Must run first, because the fallback below reads the reference it fills.
    RootDrivableVehicle();
    if (rootObject.Get()) return;
    // An object with SpecificDamage above this one takes precedence over the drivable vehicle as
    // the root.
    if (auto* specific = GetComponentInParent<SpecificDamage>()) rootObject.Reset(&specific->Owner());
    else if (DrivableVehicle* vehicle = rootDrivableVehicle.Get()) rootObject.Reset(&vehicle->Owner());
}

void VehicleStatus::OnEnable() {
    FindRootObject();
    EntityManager::Instance().Register(*this);
    // Going off stopped the fire's routine, not the fire: a car still burning burns on.
    if (burned && !Dead) StartRoutine(Burn());
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (pool && rootObject.Get()) {
        // The hook captures a reference, since the status may be destroyed before the vehicle goes
        // back to the pool.
        engine::Ref<VehicleStatus> self(this);
        pool->AddBeforeReturnEvent(rootObject.Get(), [self](engine::SceneObject&) {
            if (VehicleStatus* status = self.Get()) status->ResetForPool();
        });
    }
}

// The pool's reset also clears Immortal: an offer left unanswered never keeps the vehicle
// immortal for its next life.
void VehicleStatus::ResetForPool() {
    Dead = false;
    burned = false;
    diedWithPlayer = false;
    healOffered = false;
    Immortal = false;
    // The burned flag is cleared above, so no fire is started anew when the vehicle is enabled for
    // its next life.
    StopAllRoutines();
    // A car that stood in for a robot gives the robot's health back before it is mended.
    ShareHealthOf(nullptr);
    Health.Setup();
    EntityManager::Instance().Register(*this);
    // Has to follow the health setup, because the smoke is chosen from the current health share.
    UpdateSmokeState();
}

// The health is left as it stands; starting up does not refill it.
void VehicleStatus::OnStart() { Initialization(false); }

void VehicleStatus::Initialization(bool setUpHealth) {
    // The base gets false whatever was asked for. Refilling is decided below, where a shared
    // health can be spared.
    HitEntity::Initialization(false);
    FindRootObject();  // a vehicle put together after its health was switched on
    // A health shared with a robot is the robot's: a change of form never mends it.
    if (setUpHealth && !SharesHealth()) {
        Health.Current = Health.Max;
        UpdateSmokeState();
    }
    Dead = false;
    diedWithPlayer = false;
    healOffered = false;
    if (!MainCollider.Get()) MainCollider.Reset(GetComponent<engine::Collider>());
}

// Swaps the smoke effect when the state changes and returns early otherwise, so it can be called
// after every hit. The old smoke is stopped and handed back before the new one is fetched. The
// state is stored even if no effect belongs to it, in which case the car simply has no smoke.
void VehicleStatus::UpdateSmokeState() {
    if (!SmokePoint.Get()) return;
    const SmokeState next = CalculateSmokeState(HealthProcent(), currentSmokeState);
    if (next == currentSmokeState) return;
    currentSmokeState = next;
    PoolManager* pool = PoolManager::InstanceOrNull();
    for (auto& system : currentSmokeParticleSystems)
        if (engine::ParticleSystem* ps = system.Get()) ps->Stop();
    // The systems belong to the smoke object about to be returned; keeping them would let a later
    // change stop effects the pool has since issued elsewhere.
    currentSmokeParticleSystems.clear();
    if (engine::SceneObject* smoke = currentSmoke.Get(); smoke && pool) pool->ReturnToPool(smoke);
    currentSmoke.Reset();
    engine::SceneObject* smokeTemplate = nullptr;
    // The first entry for the state is used, and further ones with the same state are ignored.
    for (const Smoke& entry : CarSmokes)
        if (entry.SmokeState == next) {
            smokeTemplate = entry.SmokeParticle.Get();
            break;
        }
    if (!smokeTemplate || !pool) return;
    engine::SceneObject* smoke = pool->GetFromPool(smokeTemplate);
    engine::SceneObject* point = SmokePoint.Get();
    if (!smoke || !point) return;  // the pool's hooks may have taken the point away
    currentSmoke.Reset(smoke);
    engine::Transform& t = smoke->GetTransform();
    // Attached first and then given a zero position and no rotation, the smoke sits exactly on the
    // smoke point and moves with it.
    t.SetParent(&point->GetTransform(), false);
    t.SetLocalPosition(glm::vec3(0.f));
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    for (engine::ParticleSystem* ps : smoke->GetComponentsInChildren<engine::ParticleSystem>()) {
        currentSmokeParticleSystems.emplace_back(ps);
        ps->Play();
    }
}

// LastDrivableVehicle alone would not do, as it is compared here together with inVehicle: the hero
// must be inside at the moment, and in this very vehicle.
bool VehicleStatus::InPlayerVehicle() {
    PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = RootDrivableVehicle();
    return entry && vehicle && entry->inVehicle && entry->LastDrivableVehicle.Get() == vehicle;
}

// Takes two paths. In the player's vehicle a hit expected to reach the critical state first
// triggers a repair offer, then the damage is applied. Any other vehicle takes the damage directly
// and may then worsen relations with the driver's side. In both, smoke and fire follow after the
// damage and are skipped for a dead vehicle.
void VehicleStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const glm::vec3& hitPos,
                          const glm::vec3& hitVector, float defenceReduction) {
    // After dying with the player inside, the car ignores further hits until its flags are reset.
    if (diedWithPlayer) return;
    engine::Ref<VehicleStatus> self(this);
    const bool inPlayerVehicle = InPlayerVehicle();
    const CharacterStat& health = HealthStat();
    // Replaces a missing maximum by 1 so that the division below stays finite.
    const float max = health.Max > 0.f ? health.Max : 1.f;
    // Predicts the smoke state from the raw damage before it is applied. With 50 of 100 health,
    // damage 20 gives a share of 0.3; damage 60 gives -0.1, raised to 0.1, so even a deadly hit is
    // judged at that lowest step.
    const SmokeState next =
        CalculateSmokeState(std::max(RoundShare((health.Current - damage) / max), 0.1f), currentSmokeState);
    if (inPlayerVehicle) {
        // The robot form shares this health but neither smokes, burns nor is offered a repair.
        const bool transformer = HeroInTransformerForm();
        HelpfullAdsManager* offers = HelpfullAdsManager::Instance();
        if (!transformer && offers && next == SmokeState::Critical) {
            // Set before the offer is made, so that an answer arriving at once can clear it and is
            // not overwritten afterwards.
            Immortal = true;
            offers->OfferAssistance(HelpfullAdsType::VehicleRepair, [self](bool accepted) {
                VehicleStatus* status = self.Get();
                if (!status) return;
                status->Immortal = false;
                // Turning the repair down goes straight to OnDie, whatever health is left.
                if (!accepted) status->OnDie();
            });
            // An immediate refusal may already have destroyed the vehicle, so the damage below
            // must not touch it unchecked.
            if (!self.Get()) return;
        }
        HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        if (!self.Get() || Dead || transformer) return;
        UpdateSmokeState();
        if (currentSmokeState == SmokeState::Critical) IgniteCar();
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (!self.Get()) return;
    if (!Dead) {
        UpdateSmokeState();
        if (currentSmokeState == SmokeState::Critical) IgniteCar();
    }
    if (!self.Get()) return;
    // Reached for vehicles the player is not sitting in, including ones this hit destroyed. Hits
    // without an owner, such as those of the fire, fail the cast and change nothing.
    if (dynamic_cast<Player*>(owner) && !animal) WorsenRelations();
}

void VehicleStatus::WorsenRelations() {
    // Vehicles under a SpecificDamage are left out, and OnDieAction spares their driver by the
    // same test.
    if (GetComponentInParent<SpecificDamage>()) return;
    if (HitEntity* driver = GetVehicleDriver())
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->PlayerAttackHuman(driver);
}

void VehicleStatus::SpecifficEffect(const glm::vec3& hitPos) {
    if (SparksHitEffect* sparks = SparksHitEffect::Instance()) sparks->Emit(hitPos);
}

// Burn deals its damage through OnHit, which calls this again while the state is critical. The
// burned flag stops that from starting a second fire.
void VehicleStatus::IgniteCar() {
    if (!Owner().ActiveInHierarchy() || burned) return;
    // Set before the routine starts, because Burn loops for as long as this flag holds.
    burned = true;
    if (engine::SceneObject* root = rootObject.Get())
        if (auto* controller = root->GetComponentInChildren<VehicleController>()) controller->DisableEngine();
    StartRoutine(Burn());
}

engine::Routine VehicleStatus::Burn() {
    while (burned) {
        // The damage comes before the wait, so the first loss falls at the start of the fire and
        // the next after one FirePeriod.
        OnHit(DamageType::Instant, nullptr, FireDamage, GetTransform().Position(), GetTransform().Up(), 0.f);
        co_await engine::WaitSeconds{FirePeriod};
    }
}

// Any repair puts out a fire and restarts the engine, however small the amount. If the health is
// still critical, the next hit can ignite the car again.
void VehicleStatus::Repair(float amount) {
    HealthStat().Change(amount);
    UpdateSmokeState();
    // Without a fire the engine was not cut by IgniteCar, so it is left alone.
    if (!burned) return;
    if (engine::SceneObject* root = rootObject.Get())
        if (auto* controller = root->GetComponentInChildren<VehicleController>()) controller->EnableEngine();
    // Stops the fire's routine as well as clearing its flag; a routine left waiting could wake
    // after a new ignition and burn alongside the new one.
    StopAllRoutines();
    burned = false;
}

// Picks one of three endings: a heal offer for a hero in robot form, OnDieAction for a vehicle
// without the player, or a death in place with a revive popup. The last one bypasses OnDieAction,
// so it spawns neither wreck nor blast and leaves the vehicle out of the pool.
void VehicleStatus::OnDie() {
    if (diedWithPlayer || healOffered) return;
    const bool inPlayerVehicle = InPlayerVehicle();
    // In robot form the player is offered a heal instead; declining (or no offer ready)
    // destroys the car with him. Hits while the offer waits do not ask again.
    HelpfullAdsManager* offers = HelpfullAdsManager::Instance();
    if (offers && inPlayerVehicle && HeroInTransformerForm()) {
        engine::Ref<VehicleStatus> self(this);
        // Marked before the offer, since the callback clears it and may answer immediately.
        healOffered = true;
        offers->OfferAssistance(HelpfullAdsType::Heal, [self](bool accepted) {
            VehicleStatus* status = self.Get();
            if (!status) return;
            status->healOffered = false;
            // Accepting passes true, which makes OnDieAction return at once; declining runs the
            // full destruction.
            status->OnDieAction(accepted);
        });
        return;
    }
    if (!inPlayerVehicle) {
        OnDieAction(false);
        return;
    }
    // The player's own car, with him inside: it stays where it is and he is offered a revive.
    // This happens once; the fire and later hits find the car already dead.
    diedWithPlayer = true;
    Dead = true;
    burned = false;
    StopAllRoutines();
    engine::Log::Info("vehicle is exploded");
    // The hero is hit with the configured maximum player health as the amount.
    if (PlayerManager* players = PlayerManager::Instance())
        if (Player* hero = players->Player()) hero->OnHitCustom(float(KelmRemoteConfig::player_max_health));
    if (GameManager* game = GameManager::Instance()) {
        game->playerPos = GetTransform().Position();
        game->HandleUniversalPopup(true, nullptr, RewardType::Revive);
    }
}

// Destroys the vehicle in a fixed order: the driver dies, the hub counts the death, the base class
// handles it, then wreck and explosion are spawned and the vehicle is cleared away. Each stage can
// run outside code, hence the repeated checks. The Dead test keeps a second call from counting the
// death twice.
void VehicleStatus::OnDieAction(bool notDie) {
    if (notDie || Dead) return;
    engine::Ref<VehicleStatus> self(this);
    if (!GetComponentInParent<SpecificDamage>()) {
        if (HitEntity* driver = GetVehicleDriver()) {
            engine::Ref<HitEntity> driverRef(driver);
            HitEntity* killer = LastHitOwner.Get();
            // The driver gets the vehicle's last attacker before dying, so his death is put down
            // to whoever hit the car.
            driver->LastHitOwner.Reset(killer);
            if (dynamic_cast<Player*>(killer))
                if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->CommitedACrime();
            // Goes through the reference because reporting the crime may have removed the driver.
            if (HitEntity* d = driverRef.Get()) d->Die(killer);
            if (!self.Get()) return;
        }
    }
    // Every death is counted, whoever caused it.
    if (GameManager* hub = GameManager::Instance()) {
        if (DrivableVehicle* vehicle = RootDrivableVehicle()) hub->CarExplosedByPlayer(vehicle);
        if (engine::Component* animal = ComponentInParentNamed(Owner(), "AnimalController")) hub->DinoKilledByPlayer(animal);
        if (engine::Component* shark = ComponentInParentNamed(Owner(), "SharkAttackManager")) hub->SharkKilledByPlayer(shark);
    }
    if (!self.Get()) return;
    HitEntity::OnDie();
    if (!self.Get()) return;
    // Ends the fire's loop and keeps OnEnable from starting it again.
    burned = false;
    StopAllRoutines();
    engine::SceneObject* wreckTemplate = DestroyReplace.Get();
    engine::SceneObject* explosionTemplate = Explosion.Get();
    // A vehicle without a root object stands in for its own root.
    engine::SceneObject* root = rootObject.Get() ? rootObject.Get() : &Owner();
    PoolManager* pool = PoolManager::InstanceOrNull();
    // Without both templates and the pool nothing is spawned, and DeInitOnExplosion is not reached
    // either: the vehicle stays where it is, dead.
    if (!wreckTemplate || !explosionTemplate || !pool) return;
    // Copied before the pool is called, so wreck and blast share one pose even if the root is
    // moved or removed in between.
    const glm::vec3 rootPos = root->GetTransform().Position();
    const glm::quat rootRot = root->GetTransform().Rotation();
    engine::SceneObject* wreck = pool->GetFromPool(wreckTemplate, rootPos + DestroyOffset, rootRot);
    if (!self.Get()) return;
    destroyedObject.Reset(wreck);
    if (wreck) {
        if (auto* body = wreck->GetComponent<engine::Body>()) {
            body->AddForce(glm::vec3(0.f, WreckLift, 0.f));
            // Pushes the wreck along the last hit, scaled by its damage, on top of the upward
            // lift; the random torque makes each wreck tumble differently.
            body->AddForce(LastHitVector * LastDamage);
            body->AddTorque(glm::vec3(engine::Random::Range(-WreckLift, WreckLift),
                                      engine::Random::Range(-WreckLift, WreckLift),
                                      engine::Random::Range(-WreckLift, WreckLift)));
        }
        // A wreck with loose wheels has to put them back before it returns, so it runs its own
        // delay. Any other wreck is returned by the pool after the same time.
        if (auto* destroyed = wreck->GetComponent<DestroyedCar>()) {
            engine::Ref<DestroyedCar> wrecked(destroyed);
            destroyed->Init();
            if (DestroyedCar* still = wrecked.Get()) still->DeInitWithDelay(ReplacementDestroyTime);
        } else {
            pool->ReturnToPoolWithDelay(wreck, ReplacementDestroyTime);
        }
        if (!self.Get()) return;
    }
    if (auto* blast = pool->GetFromPool<game::Explosion>(explosionTemplate, rootPos, rootRot)) {
        // The new wreck stands where the car does, so both are handed to the blast as objects to
        // ignore.
        engine::SceneObject* ignored[] = {destroyedObject.Get(), &Owner()};
        blast->Init(LastHitOwner.Get(), ignored);
    }
    if (!self.Get()) return;
    DeInitOnExplosion();
}

// Clears away what hangs on the vehicle before the vehicle itself: the occupant gets out, the
// car-specific part and the smoke go back to the pool, the hero is thrown clear and the root goes
// last. Returning the root earlier would take those still attached along with it.
void VehicleStatus::DeInitOnExplosion() {
    engine::Ref<VehicleStatus> self(this);
    // Held as a reference, because each of the steps below may destroy the root.
    engine::Ref<engine::SceneObject> root = rootObject.Get() ? rootObject : engine::Ref<engine::SceneObject>(&Owner());
    if (engine::SceneObject* r = root.Get())
        if (auto* vehicle = r->GetComponent<DrivableVehicle>()) {
            engine::Ref<DrivableVehicle> v(vehicle);
            vehicle->GetOut();
            if (DrivableVehicle* still = v.Get()) still->DeInit();
        }
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!pool) return;
    if (engine::SceneObject* r = root.Get())
        if (auto* door = r->GetComponentInChildren<CarSpecific>()) pool->ReturnToPool(&door->Owner());
    if (!self.Get()) return;
    if (engine::SceneObject* smoke = currentSmoke.Get()) pool->ReturnToPool(smoke);
    if (!self.Get()) return;
    // Forgotten here so that the pool's reset of the vehicle does not return the same smoke a
    // second time.
    currentSmoke.Reset();
    currentSmokeParticleSystems.clear();
    if (engine::SceneObject* r = root.Get()) ThrowOutHero(*r);
    if (!self.Get()) return;
    // A vehicle placed in the scene rather than issued by the pool goes out of play all the same.
    if (engine::SceneObject* r = root.Get(); r && !pool->ReturnToPool(r)) r->SetActive(false);
}

// The hero still under the car when it blows up (getting in or out, or in robot form) is
// thrown out to its left, dead.
void VehicleStatus::ThrowOutHero(engine::SceneObject& root) {
    Player* hero = Hero();
    // Applies to a hero somewhere below the root; if his own object is the root, he is left alone.
    if (!hero || !hero->GetTransform().IsChildOf(root.GetTransform()) || &hero->Owner() == &root) return;
    const glm::vec3 left = -root.GetTransform().Right();
    engine::Ref<Player> heroRef(hero);
    engine::Transform& t = hero->GetTransform();
    // Detached before he is moved and killed, so that he does not go back to the pool with the
    // car.
    t.SetParent(nullptr, true);
    t.SetPosition(t.Position() + left);
    hero->Die();
    // Dying can remove the hero, so he is fetched again before his ragdoll is used.
    hero = heroRef.Get();
    if (!hero) return;
    // In robot form there is no push; otherwise every body of the ragdoll is thrown to the car's
    // left.
    if (!hero->IsTransformer)
        if (engine::SceneObject* ragdoll = hero->CurrentRagdoll())
            for (engine::Body* body : ragdoll->GetComponentsInChildren<engine::Body>()) body->AddForce(left * HeroThrowForce);
    if (PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance()) entry->ResetGetInOutButtons();
}

// Puts an IgnoreCollision marker on the vehicle and on the object of each additional collider. The
// markers are remembered so that exactly these are removed later, by the pool's return hook or a
// direct call.
void VehicleStatus::SetCameraIgnoreCollision() {
    auto mark = [this](engine::SceneObject& o) {
        if (auto* marker = o.AddComponent<IgnoreCollision>()) ignoreCollisionsInstance.emplace_back(marker);
    };
    mark(Owner());
    for (auto& collider : AdditionalColliders)
        if (engine::Collider* c = collider.Get()) mark(c->Owner());
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (pool && rootObject.Get()) {
        engine::Ref<VehicleStatus> self(this);
        pool->AddBeforeReturnEvent(rootObject.Get(), [self](engine::SceneObject&) {
            if (VehicleStatus* status = self.Get()) status->RemoveCameraIgnoreCollision();
        });
    }
}

void VehicleStatus::RemoveCameraIgnoreCollision() {
    for (auto& marker : ignoreCollisionsInstance)
        if (IgnoreCollision* m = marker.Get()) m->Owner().GetWorld().Destroy(m);
    // Emptying the list makes a second removal harmless, for instance when the hook follows a
    // direct call.
    ignoreCollisionsInstance.clear();
}

}  // namespace game
