/*
 * Raises the player's level as experience comes in. AddExperience books the amount with
 * PlayerInfoManager and, while the total covers ExpForNextLevel, calls LevelUp, works out the next
 * requirement and carries the surplus over. The level and experience themselves live in
 * PlayerInfoManager; only the requirement is kept here, so it has to be worked out again whenever
 * the level changes.
 */
#include "game/progress/LevelManager.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/missions/GameEventManager.h"
#include "game/progress/PlayerInfoManager.h"
#include "game/runtime/BaseProfile.h"
#include "game/shell/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelManager, "LevelManager");

int32_t NextExperienceRequirement(int32_t requirement, float percent) {
    const float x = float(requirement);
    const float next = std::trunc(x + percent * x);
    // A NaN would make the cast undefined; the 0 it becomes stops AddExperience from raising
    // levels.
    if (std::isnan(next)) return 0;
    // 2^31 is the first float beyond the 32-bit range.
    if (next >= 2147483648.f) return INT32_MAX;
    if (next <= -2147483648.f) return INT32_MIN;
    return int32_t(next);
}

LevelManager* LevelManager::Instance() { return instance.Live(); }

void LevelManager::OnCreate() {
    instance.Reset(this);
    ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
}

int32_t LevelManager::CalculateExpForLvl(int32_t lvl, int32_t exp) const {
    if (lvl < 0) {
        engine::Log::Error("LevelManager: level " + std::to_string(lvl) + " is below 0; the first level's requirement is used");
        lvl = 0;
    }
    // Each step truncates, so a closed formula could differ. From 1000 at 10%, level 3 needs 1000,
    // 1100, 1210, then 1331.
    for (int32_t i = 0; i < lvl; ++i) exp = NextExperienceRequirement(exp, PercenOfExpForNextLevel);
    return exp;
}

void LevelManager::AddExperience(int32_t exp, bool useVIPmult) {
    PlayerInfoManager& info = PlayerInfoManager::Checked();
    for (;;) {
        info.ChangeInfoValue(PlayerInfoType::Experience, exp, useVIPmult);
        // A requirement of 0 would leave the surplus as large as the experience, and the loop
        // would never end.
        if (ExpForNextLevel <= 0) {
            engine::Log::Error("LevelManager: the experience needed for the next level is " +
                               std::to_string(ExpForNextLevel) + "; no level is raised");
            return;
        }
        const int32_t experience = PlayerInfoManager::Experience();
        if (experience < ExpForNextLevel) return;
        // Granting 2500 without bonus at level 1 with no experience and a requirement of 1100
        // leaves 1400, which pays the next 1210 too; 190 stays at level 3.
        const int32_t surplus = experience - ExpForNextLevel;
        // The level, its experience and the points reach the store together.
        BaseProfile::StoreTogether([&] {
            LevelUp();
            ExpForNextLevel = CalculateExpForLvl(PlayerInfoManager::Level(), ExpForFirstLevel);
            PlayerInfoManager::SetExperience(0);
            // Experience has just dropped to 0, and a drop doesn't meet its save step, so the
            // values are written outright.
            info.SaveLevelValues();
        });
        exp = surplus;
        // The surplus already contains the bonus; applying it again would count it twice.
        useVIPmult = false;
    }
}

// Leaves the experience and ExpForNextLevel to the caller.
void LevelManager::LevelUp() {
    PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::AddSaturated(PlayerInfoManager::UpgradePoints(), 1));
    PlayerInfoManager::SetLevel(PlayerInfoManager::AddSaturated(PlayerInfoManager::Level(), 1));
    // Read back because the level may have stopped at its upper bound.
    const int32_t level = PlayerInfoManager::Level();
    if (IEvent* bus = GameEventManager::EventOrLog()) bus->GetLevelEvent(level);
    OnLevelUpAction.Invoke();
    if (GameManager::ShowDebugs) engine::Log::Info("new lvl: " + std::to_string(level));
}

}  // namespace game
