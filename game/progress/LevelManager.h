#pragma once
// Turns experience into player levels. The experience needed for the next level starts at
// ExpForFirstLevel and grows by PercenOfExpForNextLevel with every level, each step worked out
// in single precision and truncated.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class LevelManager : public engine::Component {
public:
    int32_t ExpForFirstLevel = 1000;
    float PercenOfExpForNextLevel = 0.1f;
    // What the current level needs to rise.
    int32_t ExpForNextLevel = 0;
    // Runs at every level-up.
    engine::Event<> OnLevelUpAction;

    // The last one created, while it lives.
    static LevelManager* Instance();

    // Registers this one and works out the requirement of the stored level.
    void OnCreate() override;

    // Grants experience (with the VIP bonus when asked) and rises as many levels as it pays
    // for; the surplus of each level carries over, without bonus. A requirement of 0 or less
    // grants the experience and raises nothing (logged).
    void AddExperience(int32_t exp, bool useVIPmult);

    // One upgrade point and one level (the point comes even at the top level), then the level
    // event on the game-event bus with the new level, then OnLevelUpAction.
    void LevelUp();

    // The requirement of level `lvl`, starting from `exp` at level 0. A negative level counts
    // as 0 (logged).
    int32_t CalculateExpForLvl(int32_t lvl, int32_t exp) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ExpForFirstLevel", &LevelManager::ExpForFirstLevel);
        v.Field("PercenOfExpForNextLevel", &LevelManager::PercenOfExpForNextLevel);
        v.Field("ExpForNextLevel", &LevelManager::ExpForNextLevel);
        v.Method("LevelUp", &LevelManager::LevelUp);
    }

private:
    static inline engine::Ref<LevelManager> instance;
};

// One step of the requirement: trunc(x + percent × x) in single precision, held within the
// 32-bit range.
int32_t NextExperienceRequirement(int32_t requirement, float percent);

}  // namespace game
