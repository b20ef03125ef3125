#pragma once
// The achievements that count one kind of event towards a goal: kills by the hero, his
// deaths, the levels he reaches, purchases in the store, and a tank driven into deep water.
// Each sets its goal when it is initialised; once done it hears nothing more.

#include "game/missions/Achievement.h"

namespace game {

// 50 kills by the hero's own hand; destroyed vehicles do not count.
class KillAchievement : public Achievement {
public:
    void Init() override;
    void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override;
};

// 20 deaths: the death after the 20th completes it (the goal is checked before counting).
class DieAchievment : public Achievement {
public:
    void Init() override;
    void PlayerDeadEvent(int32_t type) override;
};

// Level 20: the counter follows the level, and the first level-up after it reached the goal
// completes it.
class GetLevellAchievement : public Achievement {
public:
    void Init() override;
    void GetLevelEvent(int32_t level) override;
};

// 10 purchases. A goal of 0 or less completes on the first purchase.
class GetStoreAchievement : public Achievement {
public:
    void Init() override;
    void GetShopEvent() override;
};

// A tank driven into deep water.
class DrownTankAchievement : public Achievement {
public:
    void VehicleDrawingEvent(DrivableVehicle* vehicle) override;
};

}  // namespace game
