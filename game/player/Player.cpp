/*
 * Sets the hero up and answers the small requests made of him about stats, health, ammunition,
 * weapons and pose. Initialization loads the stats, settles health, finds the sibling components
 * and the camera, and marks the hero as initialized at the end. UpdateStats copies stat values
 * into health, defence and sprint cost, then has the locomotion and weapon controllers refresh
 * theirs. Both controllers are looked up on demand and checked for null, so a hero without one
 * skips that part.
 */
#include "game/player/Player.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraManager.h"
#include "game/combat/ammo/AmmoManager.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/input/InputManager.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/guards/DontGoThroughThings.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/population/RagdollStatus.h"
#include "game/services/KelmRemoteConfig.h"
#include "game/shell/DangerIndicator.h"
#include "game/shell/PlayerStoreProfile.h"

ENGINE_REGISTER_COMPONENT(game::Player, "Player");

namespace game {

// --- properties ---------------------------------------------------------------------------

bool Player::ToHighToFly() const {
    const AnimationController* locomotion = Locomotion();
    // The limit is compared with the y of the hero's position, not with his height above the
    // ground, and on foot the answer is false.
    return IsFlying() && locomotion && GetTransform().Position().y > locomotion->MaxHigh;
}

game::WeaponController* Player::WeaponController() {
    if (!weaponController) weaponController.Reset(GetComponent<game::WeaponController>());
    return weaponController.Get();
}

glm::vec3 Player::LookVector() const {
    const glm::vec3 f = GetTransform().Forward();
    const engine::Transform* camera = cam.Get();
    if (!camera) return f;
    glm::vec3 c = camera->Forward();
    const float d = glm::dot(c, f);
    // Taking away twice the part along f turns a backward look forward and keeps its sideways part
    // and length. With f = (0, 0, 1) and c = (0.6, 0, -0.8), d is -0.8 and the result is (0.6, 0,
    // 0.8). This relies on f having length 1.
    if (d < 0.f) c -= 2.f * d * f;
    return c;
}

AnimationController* Player::Locomotion() const {
    if (AnimationController* cached = locomotionCache.Live()) return cached;
    // The cache is mutable so that const queries such as ToHighToFly can fill it. A failed lookup
    // is not remembered and is tried again on the next call.
    locomotionCache.Reset(GetComponent<AnimationController>());
    return locomotionCache.Get();
}

// The vehicle-entry manager tells whether the hero sits in a vehicle.
bool Player::IsSeated() const {
    const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance();
    return entry && entry->inVehicle;
}

// The scene's danger read-out shows the warning; a scene without one shows nothing.
void Player::ShowDangerWarning(const char* message) {
    if (DangerIndicator* indicator = DangerIndicator::Instance()) indicator->Activate(message);
}
void Player::HideDangerWarning() {
    if (DangerIndicator* indicator = DangerIndicator::Instance()) indicator->Deactivate();
}

// The phone comes with the hero's screen; until then there is nothing to close.
void Player::OffMobileWhileSwimming() {}

// --- hooks --------------------------------------------------------------------------------

void Player::OnStart() {
    if (smallDynamicLayerNumber == -1) smallDynamicLayerNumber = engine::Layers::NameToLayer("SmallDynamic");
    // The vehicle-entry manager is cached here once it exists.
}

void Player::OnEnable() {
    // A listener of PlayerEnableEvent may destroy the hero, so this reference is checked before
    // his members are used again.
    const engine::Ref<Player> self(this);
    Human::OnEnable();
    PlayerEnableEvent.Invoke();
    if (!self.Live()) return;
    if (AnimationController* locomotion = Locomotion()) locomotion->SetCapsuleToVertical();
}

void Player::OnDisable() { PlayerDisableEvent.Invoke(); }

// --- set-up and stats ---------------------------------------------------------------------

void Player::Initialization(bool setUpHealth) {
    Human::Initialization(setUpHealth);
    stats.Init();
    // This must come before the lines below: it sets Health.Max from the stat, which serves as the
    // maximum when no remote one is set, and it knows nothing of the remote limit.
    UpdateStats();
    // The remote maximum replaces the stat's when it is set; the hero never starts above it.
    const float statHealth = stats.GetPlayerStat(StatsList::Health);
    const float remoteMax = float(KelmRemoteConfig::player_max_health);
    const float max = remoteMax > 0.f ? remoteMax : Health.Max;
    // With a Health stat of 150 and a remote maximum of 100 the hero starts at 100 of 100; with a
    // stat of 100 and a remote maximum of 200 he starts at 100 of 200.
    Health.Setup(std::min(statHealth > 0.f ? statHealth : Health.Current, max), max);
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    EntityManager::Instance().RegisterPlayer(*this);
    velocityFilter = InputFilter(10, 1.f);
    if (engine::World* world = engine::World::CurrentOrNull())
        playerProfile.Reset(world->FindObjectOfType<PlayerStoreProfile>());
    // References that are already set are kept; the lookups here and below only fill empty ones.
    if (!dontGoThroughThings) dontGoThroughThings.Reset(GetComponent<DontGoThroughThings>());
    if (!rigidbody) rigidbody.Reset(GetComponent<engine::Body>());
    if (!collider) collider.Reset(GetComponent<engine::Collider>());
    if (!agent) agent.Reset(GetComponent<engine::NavMeshAgent>());
    if (engine::NavMeshAgent* navigation = agent.Get())
        navigation->SetEnabled(false);
    else
        engine::Log::Error("Can't find agent");
    CameraManager* cameras = CameraManager::Instance();
    engine::Camera* camera = cameras ? cameras->GetCamera() : nullptr;
    // Without a camera the reference is emptied, and LookVector falls back to the hero's own
    // forward.
    cam.Reset(camera ? &camera->GetTransform() : nullptr);
    inputManager.Reset(&InputManager::Instance());
    if (game::WeaponController* weapons = WeaponController()) weapons->Hold();
    UpdateOnFallImpact();
    state = MoveState::Default;
    if (AnimationController* locomotion = Locomotion()) {
        // Removing first leaves one listener even when Initialization runs again; two would charge
        // the stamina of each jump twice.
        locomotion->JumpEvent.Remove(this, &Player::ChangeStaminaForJump);
        locomotion->JumpEvent.Add(this, &Player::ChangeStaminaForJump);
    }
    if (engine::ParticleSystem* effect = WaterEffect.Get()) effect->Play(false);
    initialized = true;
}

void Player::UpdateStats() {
    const float health = stats.GetPlayerStat(StatsList::Health);
    // A stat of 0 or less counts as missing, which avoids giving the hero a maximum health of 0. A
    // valid stat sets current and maximum health alike, so this call also refills him.
    if (health > 0.f)
        Health.Setup(health, health);
    else
        engine::Log::Warning("Player " + Owner().Name() + ": the stats hold no Health; the authored health stays");
    Health.RegenPerSecond = stats.GetPlayerStat(StatsList::HealthRegeneration);
    // The stat replaces the authored StaminaPerFlySprint, whatever its value.
    StaminaPerFlySprint = stats.GetPlayerStat(StatsList::SuperFlySprintStaminaCost);
    Defence.SetValue(DamageType::Bullet, stats.GetPlayerStat(StatsList::BulletsDefence));
    Defence.SetValue(DamageType::Energy, stats.GetPlayerStat(StatsList::EnergyDefence));
    Defence.SetValue(DamageType::Explosion, stats.GetPlayerStat(StatsList::ExplosionsDefence));
    stats.UpdateStats();
    if (AnimationController* locomotion = Locomotion()) locomotion->UpdatePlayerStats();
    if (game::WeaponController* weapons = WeaponController()) weapons->UpdatePlayerStats();
}

void Player::ResetMoveState() {
    // IsFlying reads defMoveState, so it turns false at once, while `state` is left as it was.
    defMoveState = MoveState::Default;
    if (AnimationController* locomotion = Locomotion()) locomotion->ResetDrag();
}

void Player::ResetRotation() {
    engine::Transform& t = GetTransform();
    t.SetRotation(engine::Quaternion::Euler(0.f, t.EulerAngles().y, 0.f));
}

void Player::AddHealth(float amount) {
    Health.Change(amount);
    // Only the upper end is limited here; this method sets no lower bound for a negative amount.
    if (Health.Current > Health.Max) Health.Current = Health.Max;
    // The driver proxy takes the same change once vehicles have one.
    if (engine::SceneObject* ragdoll = currentRagdoll.Get())
        if (RagdollStatus* status = ragdoll->GetComponentInChildren<RagdollStatus>(true)) {
            // The ragdoll's status has its own health and maximum, so the same amount is applied
            // and capped there separately.
            status->Health.Change(amount);
            if (status->Health.Current > status->Health.Max) status->Health.Current = status->Health.Max;
        }
}

void Player::AddAmmoForCurrentWeapon() {
    game::WeaponController* weapons = WeaponController();
    const Weapon* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
    // With no weapon controller, current weapon or ammo manager this does nothing and reports
    // nothing.
    if (AmmoManager* ammo = weapon ? AmmoManager::Instance() : nullptr) ammo->AddAmmo(weapon->AmmoType);
}

bool Player::CheckIsPlayerWeapon(const Weapon* weapon) {
    game::WeaponController* weapons = WeaponController();
    // A hero without a weapon controller owns no weapon, so the answer is then false.
    return weapons && weapons->CheckIsThisWeaponControllerWeapon(weapon);
}

void Player::ShowWeapon() {
    if (game::WeaponController* weapons = WeaponController()) weapons->ShowWeapon();
}

void Player::BakeRootModelOnPose(engine::SceneObject* newPose) {
    engine::SceneObject* model = rootModel.Get();
    // The source pose comes first and the model that receives it second; if either is absent, the
    // model keeps its pose.
    if (newPose && model) CopyTransformRecurse(newPose->GetTransform(), *model);
}

}  // namespace game
