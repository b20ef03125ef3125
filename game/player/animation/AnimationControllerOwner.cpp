// What the locomotion controller asks of the hero who owns it.

#include "game/player/animation/AnimationController.h"
#include "game/player/Player.h"
#include "game/progress/stats/StatsManager.h"

namespace game {

Player* AnimationController::OwnerPlayer() const { return player.Get(); }

// False when there is no owner, so the callers need no null check of their own.
bool AnimationController::OwnerWantsFlight() const {
    const Player* owner = OwnerPlayer();
    return owner && owner->IsFlying();
}

void AnimationController::AbortOwnerMoveToCar() {
    if (Player* owner = OwnerPlayer()) owner->AbortMoveToCar();
}

// Without an owner the stamina comes from the shared StatsManager, and without that it is null,
// which the rope code takes as no stamina limit.
CharacterStat* AnimationController::OwnerStamina() const {
    if (Player* owner = OwnerPlayer()) return &owner->stats.stamina;
    StatsManager* stats = StatsManager::Instance();
    return stats ? &stats->stamina : nullptr;
}

}  // namespace game
