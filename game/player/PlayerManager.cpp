/*
 * Finds the scene's Player on creation, records him as both the current and the default hero, and
 * prepares his ragdoll before his initializer runs. The queries then answer from those references
 * and, when the current one is no longer live, fall back to the hero known to EntityManager. The
 * ragdoll is cached together with the hero it was made for, so a change of hero leads to a new
 * one. Aiming and sight-line queries build on the same hero lookup, so they follow whoever is
 * current.
 */
#include "game/player/PlayerManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/camera/CameraManager.h"
#include "game/combat/EntityManager.h"
#include "game/combat/weapons/RangedWeapon.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/body/Human.h"
#include "game/player/Player.h"
#include "game/player/PlayerInitializer.h"
#include "game/player/entry/PlayerInteractionsManager.h"
#include "game/player/PlayerSetuperHelper.h"
#include "game/population/DriverStatus.h"
#include "game/population/RagdollStatus.h"
#include "game/progress/equipping/StuffHelper.h"
#include "game/runtime/SceneInstance.h"

ENGINE_REGISTER_COMPONENT(game::PlayerManager, "PlayerManager");

namespace game {

PlayerManager* PlayerManager::Instance() { return FindSceneInstance(instance); }

void PlayerManager::OnCreate() {
    // The first live manager stays registered; a later one still runs the set-up for itself.
    if (!instance.Live()) instance.Reset(this);
    SetUpDefaultPlayer();
}

void PlayerManager::SetUpDefaultPlayer() {
    game::Player* hero = Owner().GetWorld().FindObjectOfType<game::Player>();
    if (!hero) return;
    // Instantiating the ragdoll and running the initializer can execute code that destroys the
    // manager or the hero, so both are held by Ref and checked after those steps.
    const engine::Ref<PlayerManager> self(this);
    const engine::Ref<game::Player> heroRef(hero);
    player.Reset(hero);
    defaultPlayer.Reset(hero);
    animationController.Reset(hero->GetComponent<game::AnimationController>());
    // Current and default start out equal; keeping them apart lets the scene hero's components be
    // found while another model is in use.
    defaultAnimationController = animationController;
    weaponController.Reset(hero->GetComponent<game::WeaponController>());
    defaultWeaponController = weaponController;
    currentStuffHelper.Reset(hero->GetComponentInChildren<StuffHelper>(true));
    defaultStuffHelper = currentStuffHelper;
    defaultPlayerInstance.Reset(&hero->Owner());
    currPlayerInstance = defaultPlayerInstance;
    // A live ragdoll is kept when the set-up runs again, so no second one is made.
    if (!playerRagdollInstance.Live())
        if (engine::SceneObject* ragdollTemplate = hero->Ragdoll.Get()) {
            engine::SceneObject& ragdoll = Owner().GetWorld().Instantiate(*ragdollTemplate);
            defaultRagdollInstance.Reset(&ragdoll);
            playerRagdollInstance.Reset(&ragdoll);
            // PlayerRagdoll() compares this with the current hero to decide whether the cached
            // instance still fits.
            ragdollOwner.Reset(hero);
            defaultRagdollStuffHelper.Reset(ragdoll.GetComponentInChildren<StuffHelper>(true));
            StuffHelper* ragdollHelper = defaultRagdollStuffHelper.Get();
            if (StuffHelper* heroHelper = defaultStuffHelper.Get(); ragdollHelper && heroHelper)
                ragdollHelper->DefaultClotheses = heroHelper->DefaultClotheses;
            ragdoll.SetActive(false);
        }
    if (!self.Live() || !heroRef.Live()) return;
    defaultHelper.Reset(RecordOf(hero->Owner()));
    if (PlayerInitializer* initializer = hero->GetComponent<PlayerInitializer>()) initializer->Initialaize();
    if (!self.Live()) return;
    // Read only after the initializer has run, and only if the manager outlived it.
    if (CameraManager* cameras = CameraManager::Instance()) defaulCameraMode = cameras->ActivateModeOnStart;
}

game::Player* PlayerManager::Player() const {
    if (game::Player* current = player.Live()) return current;
    return dynamic_cast<game::Player*>(Hero());
}

Human* PlayerManager::Hero() const {
    if (game::Player* current = player.Live()) return current;
    return dynamic_cast<Human*>(EntityManager::Instance().Player());
}

game::WeaponController* PlayerManager::WeaponController() const {
    if (game::WeaponController* current = weaponController.Live()) return current;
    // The fallback looks the component up on each call and does not store it, so it follows a
    // change of the registry's hero.
    const Human* hero = Hero();
    return hero ? hero->GetComponent<game::WeaponController>() : nullptr;
}

game::AnimationController* PlayerManager::AnimationController() const {
    if (game::AnimationController* current = animationController.Live()) return current;
    const Human* hero = Hero();
    return hero ? hero->GetComponent<game::AnimationController>() : nullptr;
}

bool PlayerManager::PlayerIsDefault() const {
    const game::Player* current = Player();
    // The null test matters: without it, no current hero and no default hero would compare equal
    // and count as default.
    return current && current == defaultPlayer.Get();
}

bool PlayerManager::IsOriginalPlayer() const {
    return currPlayerInstance.Get() && currPlayerInstance.Get() == defaultPlayerInstance.Get();
}

bool PlayerManager::IsGettingInOrOut() const {
    const game::AnimationController* locomotion = AnimationController();
    return locomotion && locomotion->isGetinOutState;
}

bool PlayerManager::WeaponIsRecharging() const {
    const game::WeaponController* weapons = WeaponController();
    // The cast gives null for no weapon and for one that is not a RangedWeapon, and both count as
    // not reloading.
    const auto* gun = weapons ? dynamic_cast<const RangedWeapon*>(weapons->CurrentWeapon()) : nullptr;
    return gun && gun->IsRecharging;
}

engine::SceneObject* PlayerManager::PlayerRagdoll() {
    Human* hero = Hero();
    engine::SceneObject* made = playerRagdollInstance.Live();
    // Reused only while the hero is the one it was made for; otherwise a new one is built from the
    // current hero's template.
    if (made && ragdollOwner.Get() == hero) return made;
    engine::SceneObject* ragdollTemplate = hero ? hero->Ragdoll.Get() : nullptr;
    if (!ragdollTemplate) return made;
    engine::SceneObject& ragdoll = Owner().GetWorld().Instantiate(*ragdollTemplate);
    ragdoll.SetActive(false);
    playerRagdollInstance.Reset(&ragdoll);
    ragdollOwner.Reset(hero);
    return &ragdoll;
}

HitEntity* PlayerManager::PlayerAsTarget() const {
    Human* hero = Hero();
    if (!hero) return nullptr;
    // A seated hero is aimed at through the driver proxy on his seat.
    if (const PlayerInteractionsManager* entry = PlayerInteractionsManager::Instance(); entry && entry->inVehicle) {
        const DrivableVehicle* vehicle = entry->LastDrivableVehicle.Live();
        if (DriverStatus* driver = vehicle ? vehicle->CurrentDriver.Live() : nullptr) return driver;
    }
    // Reached also when the hero is in a vehicle that has no live driver proxy. A ragdoll without
    // a RagdollStatus leaves the hero himself as the target.
    if (engine::SceneObject* ragdoll = hero->CurrentRagdoll())
        if (RagdollStatus* status = ragdoll->GetComponentInChildren<RagdollStatus>(true)) return status;
    return hero;
}

bool PlayerManager::OnPlayerSignline(const HitEntity* target, float maxDistance) const {
    const Human* hero = Hero();
    if (!hero || !target) return true;
    const glm::vec3 from = hero->GetTransform().Position() + hero->NPCShootVectorOffset();
    const glm::vec3 to = target->GetTransform().Position() + target->NPCShootVectorOffset();
    const float distance = glm::distance(from, to);
    // Coinciding points have no direction, and dividing by a zero distance would give a NaN ray;
    // they count as visible.
    if (!(distance > 0.f)) return true;
    // The ray stops at the shorter of the two lengths. With a target 80 away and maxDistance 50, a
    // wall at 60 is not reached and the answer is still true, so this is no range check.
    return !engine::Physics::Raycast(from, (to - from) / distance, nullptr, std::min(distance, maxDistance),
                                     PlayerSignlineMask);
}

bool PlayerManager::OnPlayerSignline(const engine::Transform* target) const {
    const Human* hero = Hero();
    if (!hero || !target) return true;
    // Unlike the HitEntity overload, this one measures between the bare positions, without the
    // shoot offsets, and has no distance limit.
    const glm::vec3 from = hero->GetTransform().Position();
    const glm::vec3 to = target->Position();
    const float distance = glm::distance(from, to);
    if (!(distance > 0.f)) return true;
    return !engine::Physics::Raycast(from, (to - from) / distance, nullptr, distance, PlayerSignlineMask);
}

}  // namespace game
