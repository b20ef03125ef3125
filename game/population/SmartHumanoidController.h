#pragma once
// The combat controller of a humanoid NPC (the Smart kind): it keeps who the NPC means to
// fight (those who hurt or alarmed it, those it saw, and secondary ones such as vehicles), and
// whether it returns to its quiet controller once no target is left. With the maniac flag the
// NPC takes every non-friendly entity for an enemy, not only hostile ones. The decision loop,
// movement and aiming arrive with the combat AI.

#include <vector>

#include "engine/core/Object.h"
#include "game/population/BaseControllerNPC.h"

namespace engine {
class Transform;
}

namespace game {

class BaseStatusNPC;
class HitEntity;

class SmartHumanoidController : public BaseControllerNPC {
public:
    // Seconds without a target before the NPC starts searching (a hit starts them again).
    static constexpr float BackToTargetSearchingTime = 0.5f;

    // --- editor-set
    // Attacks every non-friendly entity in sight, not only hostile ones.
    bool IsFCKingManiac = false;

    // --- run-time state
    std::vector<engine::Ref<HitEntity>> personalTargets;
    std::vector<engine::Ref<HitEntity>> targetInSightSensor;
    std::vector<engine::Ref<HitEntity>> secondaryTargetInSightSensor;
    engine::Ref<BaseStatusNPC> currentStatus;
    engine::Ref<engine::Transform> rootTransform;
    float BackToTargetSearching = 0.f;
    // The return to the quiet controller is armed.
    bool changeOnDummy = false;

    // The status's hit makes the attacker a personal target.
    void Init(BaseNPC* controlledNPC) override;
    // Every list emptied and every subscription removed: a pooled controller starts afresh.
    void DeInit() override;

    // Whoever hurt or alarmed the NPC: a personal target unless friendly, and a target.
    void AddPersonalTarget(HitEntity* newTarget);
    // A target (or a secondary one), once; never a friend, the NPC's own status or a part of it.
    void AddTarget(HitEntity* newTarget, bool toSecondary);
    // Arms the return to the quiet controller (once while installed); hits restart the delay.
    void InitBackToDummyLogic();
    void ResetSearchTimer(HitEntity* disturber);

    template <class V>
    static void DescribeFields(V& v) {
        BaseControllerNPC::DescribeFields(v);
        v.Field("IsFCKingManiac", &SmartHumanoidController::IsFCKingManiac);
    }

private:
    void AggroOnHitEvent(HitEntity* disturber) { AddPersonalTarget(disturber); }
    bool IsFriend(const HitEntity& entity) const;
};

}  // namespace game
