/*
 * Turns the hero's abilities on and off by writing flags on the current player, his locomotion or
 * a component under him, and by showing the matching button. In each kind, Enable and Disable pass
 * through one Switch, so both directions reach the same target. The hero is looked up again on
 * every call and no state is remembered here, so a flag stays on the hero who was current when it
 * was set.
 */
#include "game/progress/catalogue/GameItemAbilities.h"

#include "engine/core/ComponentType.h"
#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/SuperKick.h"

ENGINE_REGISTER_COMPONENT(game::GameItemAbility, "GameItemAbility");
ENGINE_REGISTER_COMPONENT(game::GameItemFly, "GameItemFly");
ENGINE_REGISTER_COMPONENT(game::GameItemRope, "GameItemRope");
ENGINE_REGISTER_COMPONENT(game::GameItemSuperKick, "GameItemSuperKick");
ENGINE_REGISTER_COMPONENT(game::GameItemSuperLanding, "GameItemSuperLanding");
ENGINE_REGISTER_COMPONENT(game::GameItemWallClimb, "GameItemWallClimb");

namespace game {

// --- every ability --------------------------------------------------------------------------

bool GameItemAbility::CanBeEquiped() const {
    const PlayerManager* manager = PlayerManager::Instance();
    // Without a manager the hero's form is unknown, and the ability can't be equipped.
    return manager && manager->PlayerIsDefault();
}

// The parameters are ignored: any ability matches, even for an empty list.
bool GameItemAbility::SameParametrWithOther(std::span<const std::any>) const { return true; }

game::Player* GameItemAbility::CurrentPlayer() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->Player() : nullptr;
}

game::AnimationController* GameItemAbility::CurrentLocomotion() {
    const PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->AnimationController() : nullptr;
}

void GameItemAbility::ShowButton(const engine::Ref<engine::SceneObject>& button, bool shown) {
    if (engine::SceneObject* object = button.Get()) object->SetActive(shown);
}

// --- the kinds ------------------------------------------------------------------------------

void GameItemFly::Enable() { Switch(true); }

void GameItemFly::Disable() {
    // The power goes off before the resets, so they run with the flag already cleared. They follow
    // for the immunity variants too.
    Switch(false);
    if (AnimationController* locomotion = CurrentLocomotion()) locomotion->Reset();
    if (game::Player* player = CurrentPlayer()) player->ResetMoveState();
}

void GameItemFly::Switch(bool on) {
    AnimationController* locomotion = CurrentLocomotion();
    // Explosion immunity wins: with both flags set, collision immunity is never switched. The
    // flags must not change between Enable and Disable, or a different power would be turned off.
    if (ExplosionInvulnerInFly) {
        if (locomotion) locomotion->SetExplosionInvulStatus(on);
    } else if (CollisionInvulnerInFly) {
        if (locomotion) locomotion->SetCollisionInvulStatus(on);
    } else {
        if (locomotion) locomotion->UseSuperFly = on;
        ShowButton(FlyButton, on);
    }
}

void GameItemRope::Switch(bool on) {
    AnimationController* locomotion = CurrentLocomotion();
    if (UseInFly) {
        if (locomotion) locomotion->UseRopeWhileFlying = on;
        // Leaves before the button code, so the in-flight rope never changes ShotRopeButton.
        return;
    }
    if (locomotion) locomotion->useRope = on;
    ShowButton(ShotRopeButton, on);
}

void GameItemSuperKick::Switch(bool on) {
    if (game::Player* player = CurrentPlayer())
        if (SuperKick* kick = player->GetComponentInChildren<SuperKick>(true)) kick->SetEnabled(on);
    // The button follows the switch even when no hero or kick was found.
    ShowButton(KickButton, on);
}

void GameItemSuperLanding::Switch(bool on) {
    game::Player* player = CurrentPlayer();
    if (SuperLandingExplosion) {
        if (player) player->UseSuperLandingExplosion = on;
    } else if (AnimationController* locomotion = CurrentLocomotion()) {
        locomotion->useSuperheroLandings = on;
    }
    // Runs after either flag is written, so the hero updates with the new setting in place.
    if (player) player->UpdateOnFallImpact();
}

void GameItemWallClimb::Switch(bool on) {
    AnimationController* locomotion = CurrentLocomotion();
    if (!locomotion) return;
    locomotion->EnableClimbWalls = on;
    if (!on) locomotion->Reset();
}

}  // namespace game
