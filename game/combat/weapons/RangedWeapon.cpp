/*
 * Runs a gun that hits by ray casts, from the question whether it may fire to the damage of each
 * bullet. GetRangedAttackState decides, PrepareAttack stamps the cooldown and spends a round, and
 * FireBullets casts, raises the damage event and sounds the alarm. Rounds move between the
 * magazine and a reserve, which is the gun's own count or a shared container; for a hero's gun
 * with an energy cost, stamina stands in for the magazine. Event handlers may destroy the gun, so
 * code that goes on after them tests a Ref first.
 */
#include "game/combat/weapons/RangedWeapon.h"

#include <cmath>
#include <exception>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/sfx/WeaponManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/targeting/TargetManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/progress/stats/StatsManager.h"
#include "game/services/HelpfullAdsManager.h"

ENGINE_REGISTER_COMPONENT(game::RangedWeapon, "RangedWeapon");

namespace game {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Hits one ray of the friend check looks through.
constexpr int kFriendCheckHits = 16;

}  // namespace

void RangedWeapon::OnCreate() { actualAmmoCount = AmmoCartridgeCapacity; }

void RangedWeapon::OnStart() {
    Weapon::OnStart();
    // The tangent gives the sideways offset at one unit of distance, which is what
    // GetScatterVector needs to add to a unit direction: 5 degrees gives about 0.087.
    maxScatterRadius = std::tan(ScatterAngle * kDegreesToRadians);
    if (DebugLog) engine::Log::Info("maxScatterRadius = " + std::to_string(maxScatterRadius));
    // A muzzle set beforehand wins over the search by name. If neither exists the gun still works,
    // because the users of Muzzle fall back to the owner's or the gun's transform.
    if (!Muzzle) {
        if (engine::Transform* child = GetTransform().FindChild(MuzzleName)) Muzzle.Reset(child);
        else engine::Log::Error("Can't find Muzzle");
    }
    Archetype = WeaponArchetype::Ranged;
    // Gives SetBigGunVisible at least the gun's own object to switch.
    if (WeaponObjects.empty()) WeaponObjects.emplace_back(&Owner());
}

void RangedWeapon::Init() {
    Weapon::Init();
    // The layer is looked up once; a negative number means not found, which leaves the mask at 0
    // and tries again at the next Init.
    if (charactetLayerNumber < 0) {
        charactetLayerNumber = engine::Layers::NameToLayer("Character");
        characterLayerMask = charactetLayerNumber >= 0 ? 1u << uint32_t(charactetLayerNumber) : 0u;
    }
    HitEntity* owner = WeaponOwner();
    player.Reset(owner && owner == EntityManager::Instance().Player() ? owner : nullptr);
    AmmoManager* store = HeroOwned() ? AmmoManager::Instance() : nullptr;
    AmmoContainer.Reset(store ? store->GetContainer(AmmoType) : nullptr);
    // An empty magazine is filled at once, with no reload delay. The container has to be set
    // before this, since RechargeFinish draws on Reserve.
    if (AmmoInCartridgeCount() <= 0) RechargeFinish();
}

void RangedWeapon::DeInit() {
    AmmoChangedEvent = nullptr;
    RechargeStartedEvent = nullptr;
    // With finite ammunition the loaded rounds return to the reserve: 10 loaded and 20 in reserve
    // become 0 and 30, and the next Init loads from those 30.
    Discharge();
}

// Without this, a reload cut off by disabling could leave the flag set, and the gun would report
// Recharge while CheckRecharge refused to start a new one.
void RangedWeapon::OnDisable() { IsRecharging = false; }

// The hero's own record comes first, then the one in StatsManager; null when there is neither,
// which AmmoInCartridgeCount counts as no rounds.
CharacterStat* RangedWeapon::HeroStamina() const {
    if (auto* hero = dynamic_cast<Player*>(player.Get())) return &hero->stats.stamina;
    StatsManager* stats = StatsManager::Instance();
    return stats ? &stats->stamina : nullptr;
}

// --- ammunition --------------------------------------------------------------------------

int32_t RangedWeapon::AmmoInCartridgeCount() const {
    // Rounds are the shots the stamina still pays for: 30 stamina at a cost of 10 gives 3. The
    // test for a cost above 0 also guards the division.
    if (HeroOwned() && EnergyCost > 0.f) {
        const CharacterStat* stamina = HeroStamina();
        return stamina ? engine::Scalar::ToIntSaturated(stamina->Current / EnergyCost) : 0;
    }
    return ammoInCartridgeCount;
}

int32_t RangedWeapon::Reserve() const {
    if (const JointAmmoContainer* container = AmmoContainer.Get()) return container->AmmoCount();
    return AmmoOutOfCartridgeCount;
}

// Also takes rounds out: RechargeFinish passes a negative amount for what it loaded. The sum
// saturates instead of overflowing.
void RangedWeapon::AddToReserve(int32_t amount) {
    if (JointAmmoContainer* container = AmmoContainer.Get())
        container->SetAmmoCount(PlayerInfoManager::AddSaturated(container->AmmoCount(), amount));
    else AmmoOutOfCartridgeCount = PlayerInfoManager::AddSaturated(AmmoOutOfCartridgeCount, amount);
}

void RangedWeapon::SaveHeroReserve() {
    if (!HeroOwned() || EnergyCost > 0.f) return;
    // Only the scene's own hero keeps his reserve (not a model he changed into).
    const PlayerManager* players = PlayerManager::Instance();
    const HitEntity* placed = players ? players->DefaulPlayer() : nullptr;
    if (placed && placed != player.Get()) return;
    if (JointAmmoContainer* container = AmmoContainer.Get()) container->SaveAmmo();
}

int32_t RangedWeapon::AmmoCount() const { return PlayerInfoManager::AddSaturated(Reserve(), AmmoInCartridgeCount()); }

std::string RangedWeapon::AmmoCountText() const {
    std::string text = std::to_string(AmmoInCartridgeCount());
    if (IsFiniteAmmo) text += " / " + std::to_string(Reserve());
    return text;
}

// The sign picks the store: zero or less is taken from the magazine, more than zero goes to the
// reserve and reaches the magazine only through a reload. The stamina branch charges one
// EnergyCost whatever the amount, which fits the -1 that PrepareAttack passes.
void RangedWeapon::ChangeAmmo(int32_t amount) {
    if (amount <= 0) {
        if (HeroOwned() && EnergyCost != 0.f) {
            if (CharacterStat* stamina = HeroStamina()) stamina->Change(-EnergyCost);
        } else {
            ammoInCartridgeCount += amount;
        }
    } else {
        AddToReserve(amount);
    }
    Raise(AmmoChangedEvent);
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    if (IsFiniteAmmo) {
        const int32_t reserve = Reserve();
        // With a capacity of 30, 12 loaded and 10 in reserve, the room is 18 but only 10 move,
        // leaving 22 and 0. A magazine above its capacity gives a negative room, which sends the
        // excess back to the reserve.
        const int32_t room = AmmoCartridgeCapacity - ammoInCartridgeCount;
        const int32_t moved = reserve < 0 ? 0 : std::min(room, reserve);
        ammoInCartridgeCount += moved;
        AddToReserve(-moved);
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    const engine::Ref<RangedWeapon> self(this);
    Raise(AmmoChangedEvent);
    if (!self) return;
    Raise(RechargeSuccessfullEvent);
    // Saved last, once the loaded rounds have left the reserve, and only if neither event's
    // handlers destroyed the gun.
    if (self) SaveHeroReserve();
}

void RangedWeapon::Discharge() {
    if (IsFiniteAmmo) {
        AddToReserve(ammoInCartridgeCount);
        SaveHeroReserve();
    }
    // Unlimited guns drop their rounds without crediting a reserve; RechargeFinish fills them to
    // capacity again.
    ammoInCartridgeCount = 0;
}

// The share of the reload that has passed: 1.5 seconds into a delay of 3 gives 0.5. It is not
// clamped, so it passes 1 once the delay is over.
float RangedWeapon::GetRechargeStatus() const {
    return RechargeDelay > 0.f ? (Now() - rechargeStartTime) / RechargeDelay : 1.f;
}

void RangedWeapon::RechargeCall() {
    if (!IsActiveAndEnabled()) return;
    StartRoutine(Recharge());
}

// The flag goes up before the wait so that CheckRecharge starts no second reload meanwhile. A big
// gun is shown here because OnFrame leaves its visibility alone while the flag is set.
engine::Routine RangedWeapon::Recharge() {
    IsRecharging = true;
    rechargeStartTime = Now();
    Raise(RechargeStartedEvent);
    if (BigGun) SetBigGunVisible(true);
    co_await engine::WaitSeconds{RechargeDelay};
    RechargeFinish();
}

void RangedWeapon::CheckRecharge() {
    const int32_t reserve = Reserve();
    if (!IsRecharging && (reserve > 0 || !IsFiniteAmmo) && ammoInCartridgeCount < AmmoCartridgeCapacity)
        RechargeCall();
    // Rounds in the reserve, or an unlimited gun, allow a new offer the next time the reserve runs
    // dry.
    if (reserve > 0 || !IsFiniteAmmo) {
        helpOffered = false;
        return;
    }
    if (!HeroOwned() || helpOffered) return;
    const WeaponController* controller = WeaponController::OfHero();
    if (!controller || controller->CurrentWeapon() != this) return;
    HelpfullAdsManager* help = HelpfullAdsManager::Instance();
    if (!help) return;
    // One offer per emptying of the reserve, not one per step the holder keeps trying.
    helpOffered = true;
    // An offer that throws is logged and goes no further, so the attack-state query that led here
    // still returns its answer.
    try {
        help->OfferAssistance(EnergyCost != 0.f ? HelpfullAdsType::Stamina : HelpfullAdsType::Ammo, nullptr);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void RangedWeapon::SetBigGunVisible(bool visible) {
    // OnFrame calls this every frame for a big gun, so an unchanged state returns before the
    // objects are walked.
    if (bigGunShown == int(visible)) return;
    bigGunShown = int(visible);
    for (const auto& part : WeaponObjects) {
        engine::SceneObject* object = part.Get();
        if (!object) continue;
        // The gun's own object (or one above it) stays on, or its frame hook would stop for
        // good: its renderers are switched instead.
        if (GetTransform().IsChildOf(object->GetTransform())) {
            for (engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>(true))
                renderer->SetEnabled(visible);
        } else {
            object->SetActive(visible);
        }
    }
}

void RangedWeapon::OnFrame() {
    if (!BigGun || IsRecharging) return;
    // The model stays up for TimeToDisableBigGunModel seconds after the last state query, so a
    // holder who keeps asking keeps it visible.
    SetBigGunVisible(!(Now() > LastGetStateTime + TimeToDisableBigGunModel));
}

// --- attack state ------------------------------------------------------------------------

bool RangedWeapon::FriendInLineOfFire(bool humansOnly) const {
    HitEntity* owner = WeaponOwner();
    if (!owner) return false;
    engine::Ray ray;
    // The ray follows the way each shooter aims: the hero's through the crosshair, anyone else's
    // from the muzzle along the owner's facing. Without a camera the hero's check finds no friend
    // and does not hold the shot back.
    if (HeroOwned()) {
        const TargetManager* aim = TargetManager::Instance();
        const engine::Camera* camera = aim ? (aim->Camera.Get() ? aim->Camera.Get() : TargetManager::SceneCamera()) : nullptr;
        if (!camera) return false;
        const glm::vec3 crosshair = aim->CurrCrosshairPosition();
        ray = camera->ScreenPointToRay(glm::vec2(crosshair.x, crosshair.y));
    } else {
        const glm::vec3 from = Muzzle ? Muzzle->Position() : GetTransform().Position();
        ray = engine::Ray(from, owner->GetTransform().Forward());
    }
    // The nearest entity along the ray that is not the shooter himself.
    engine::RaycastHit hits[kFriendCheckHits];
    const int count = engine::Physics::RaycastNonAlloc(ray, hits, AttackDistance, characterLayerMask);
    HitEntity* nearest = nullptr;
    float nearestDistance = 0.f;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = hits[i].Object();
        if (!object || (humansOnly && !object->GetComponent<Human>())) continue;
        HitEntity* entity = object->GetComponent<HitEntity>();
        if (!entity || entity == owner) continue;
        // The distances are compared because the hits are not taken to be in order. Only the
        // nearest entity decides: with an enemy at 5 units and a friend at 8, the answer is false.
        if (!nearest || hits[i].distance < nearestDistance) {
            nearest = entity;
            nearestDistance = hits[i].distance;
        }
    }
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    return nearest && factions && factions->GetRelations(owner->Faction, nearest->Faction) == Relations::Friendly;
}

RangedAttackState RangedWeapon::GetRangedAttackState() {
    LastGetStateTime = Now();
    // Comes before the cooldown and reload tests, so a friend in the way is reported even while
    // the gun could not fire.
    if (FriendInLineOfFire(false)) return RangedAttackState::ShootInFriendly;
    if (Now() - lastAttackTime < AttackDelay) return RangedAttackState::Idle;
    if (IsRecharging) return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0) return RangedAttackState::Shoot;
    // An empty gun asks for its reload here, or for the help offer when the reserve is empty too;
    // the flag is read again below to tell the two apart. A gun with an energy cost reports Idle
    // rather than Recharge.
    CheckRecharge();
    return IsRecharging && EnergyCost == 0.f ? RangedAttackState::Recharge : RangedAttackState::Idle;
}

// Asks the virtual state query again, so an override such as a spin-up also holds back the shot.
// The cooldown is stamped before the events, so a handler that asks for the state already finds
// the gun cooling down. False can also mean that a handler destroyed the gun after the round was
// spent.
bool RangedWeapon::PrepareAttack() {
    if (GetRangedAttackState() != RangedAttackState::Shoot) return false;
    lastAttackTime = Now();
    const engine::Ref<RangedWeapon> self(this);
    ChangeAmmo(-1);
    if (!self) return false;
    Raise(PerformAttackEvent);
    return self.Get() != nullptr;
}

// --- shots -------------------------------------------------------------------------------

glm::vec3 RangedWeapon::GetScatterVector() const {
    if (ScatterAngle == 0.f) return glm::vec3(0.f);
    const float u = engine::Random::Value();
    const float a = engine::Random::Range(0.f, 360.f) * kDegreesToRadians;
    // Squaring the random value crowds the shots towards the centre: 0.5 gives a quarter of the
    // full radius, not half. The angle then spreads them around the Up and Right axes.
    float radius = u * u * maxScatterRadius;
    if (HeroOwned())
        if (const StatsManager* stats = StatsManager::Instance()) radius *= stats->GetPlayerStat(StatsList::ScatterBullets);
    const engine::Transform* basis = Muzzle.Get();
    if (!basis && WeaponOwner()) basis = &WeaponOwner()->GetTransform();
    if (!basis) basis = &GetTransform();
    return std::sin(a) * radius * basis->Up() + std::cos(a) * radius * basis->Right();
}

// Each bullet gets its own cast, which fills in the direction and returns the hit. PrepareAttack
// has run once by then, so a shotgun's pellets together cost one round.
template <class Cast>
void RangedWeapon::FireBullets(HitEntity* owner, Cast&& cast) {
    const int32_t bullets = RangedWeaponType == RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
    const engine::Ref<RangedWeapon> self(this);
    const engine::Ref<HitEntity> shooter(owner);
    for (int32_t i = 0; i < bullets; ++i) {
        glm::vec3 direction(0.f);
        // The cast result is shared by every cast; this bullet keeps its own copy.
        const CastResult result = cast(direction);
        HitEntity* victim = result.HitEntity.Get();
        if (result.TargetType == TargetType::Enemy && victim) {
            // The event is called through a local copy, which stays valid if a handler changes the
            // member or destroys the gun during the call.
            if (const DamageEvent damage = InflictDamageEvent)
                damage(this, shooter.Get(), victim, result.HitPosition, result.HitVector, DefenceIgnorence);
            if (!self) return;
            PlayHitSound(result.HitPosition);
        }
        MakeShootTrace(direction, result.RayLength);
        LastHitDirectionVector = direction;
        LastHitPosition = result.HitPosition;
        Raise(AfterAttackEvent);
        if (!self) return;
        OnShootAlarm(shooter.Get(), result.HitEntity.Get());
    }
}

void RangedWeapon::Attack(HitEntity* owner) {
    if (!PrepareAttack()) return;
    if (!TargetManager::Instance()) return;
    FireBullets(owner, [&](glm::vec3& direction) -> CastResult {
        // Fetched for each bullet, since handlers run between two bullets and the manager may be
        // gone by the next one.
        TargetManager* aim = TargetManager::Instance();
        if (!aim) return CastResult{};
        return aim->ShootFromCamera(owner, ScatterVector(), direction, AttackDistance, this, true);
    });
}

void RangedWeapon::Attack(HitEntity* owner, const glm::vec3& direction) {
    if (!PrepareAttack()) return;
    if (!TargetManager::Instance()) return;
    FireBullets(owner, [&](glm::vec3& shotDirection) -> CastResult {
        TargetManager* aim = TargetManager::Instance();
        if (!aim) return CastResult{};
        // Scatter is added before normalising, so it tilts the shot without changing its length. A
        // sum of zero stays zero instead of being divided by its length.
        const glm::vec3 scattered = direction + ScatterVector();
        const float length = glm::length(scattered);
        shotDirection = length > 0.f ? scattered / length : glm::vec3(0.f);
        if (const engine::Transform* muzzle = Muzzle.Get())
            return aim->ShootFromAt(owner, muzzle->Position(), shotDirection, AttackDistance);
        return aim->ShootAt(owner, scattered, AttackDistance);
    });
}

// Turns the victim into a direction and leaves the rest to the overload above. A null victim
// returns first, so it spends no round.
void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim) {
    if (!victim) return;
    const glm::vec3 target = victim->GetTransform().Position();
    if (const engine::Transform* muzzle = Muzzle.Get()) {
        const glm::vec3 toVictim = target + victim->NPCShootVectorOffset() - muzzle->Position();
        const float length = glm::length(toVictim);
        Attack(owner, length > 0.f ? toVictim / length : glm::vec3(0.f));
    } else {
        Attack(owner, target - (owner ? owner->GetTransform().Position() : GetTransform().Position()));
    }
}

void RangedWeapon::MakeShootTrace(const glm::vec3& direction, float traceLength) {
    if (!Tracer) return;
    if (WeaponManager* effects = WeaponManager::Instance())
        effects->StartTraceSfx(Muzzle ? Muzzle.Get() : &GetTransform(), Tracer.Get(), direction, traceLength);
}

// Shots by anyone but the hero raise no alarm, nor does a range of 0 or less. FireBullets calls
// this per bullet, with a null victim when nothing with a HitEntity was hit.
void RangedWeapon::OnShootAlarm(HitEntity* owner, HitEntity* victim) {
    if (!HeroOwned() || ShootAlarmRange <= 0.f || !owner) return;
    const glm::vec3 at = Muzzle ? Muzzle->Position() : GetTransform().Position();
    EntityManager::Instance().OverallAlarm(WeaponOwner(), victim, at, ShootAlarmRange);
}

}  // namespace game
