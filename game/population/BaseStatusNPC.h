#pragma once
// The damageable status of a city NPC, beside its BaseNPC host on the NPC's root. It is
// issued from the pool alive and registered with the combat registry, and hands the alarms
// that the registry spreads to its host.

#include "engine/core/Object.h"
#include "game/player/body/HitEntity.h"
#include "game/population/ActionType.h"
#include "game/runtime/IInitable.h"

namespace game {

class BaseNPC;

class BaseStatusNPC : public HitEntity, public IInitable {
public:
    // The host on the same object, found by the creation hook when not set.
    engine::Ref<game::BaseNPC> BaseNPC;
    bool canDropEnergy = false;

    // --- on issue from the pool: alive with full health and registered; on return: nothing.
    void Init() override;
    void DeInit() override;
    // Hands the alarm to the host.
    virtual void OnStatusAlarm(HitEntity* disturber);

    // The NPC's temper from its model's links; Neutral when it has none.
    ActionType SmartActionType() const;

    void OnCreate() override;

    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
        v.Field("BaseNPC", &BaseStatusNPC::BaseNPC);
        v.Field("canDropEnergy", &BaseStatusNPC::canDropEnergy);
    }
};

}  // namespace game

// The status names the host and the host the status: each header completes the other.
#include "game/population/BaseNPC.h"
