#pragma once
// The host of a city NPC: it links the model and the NPC's status and takes the alarms that
// the status hears. The behaviour controllers it switches between arrive with the city
// population; until then an alarm from someone the NPC is not friendly with goes no further
// than OnAlarm.

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "game/population/SpecificNPCLinks.h"

namespace game {

class HitEntity;
class BaseStatusNPC;

class BaseNPC : public engine::Component {
public:
    // The behaviour controllers an NPC switches between.
    enum class NPCControllerType : int32_t { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

    engine::Ref<SpecificNPCLinks> SpecificNpcLinks;
    engine::Ref<BaseStatusNPC> StatusNpc;
    // The NPC's calm controller kind, the one it returns to after a fight.
    NPCControllerType QuietControllerType = NPCControllerType::Pedestrian;

    // Someone disturbed the NPC. Nothing when the disturber's side is friendly with the NPC's.
    virtual void OnAlarm(HitEntity* disturber);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SpecificNpcLinks", &BaseNPC::SpecificNpcLinks);
        v.Field("StatusNpc", &BaseNPC::StatusNpc);
        v.Field("QuietControllerType", &BaseNPC::QuietControllerType);
    }
};

inline constexpr engine::EnumEntry<BaseNPC::NPCControllerType> kNPCControllerTypeNames[] = {
    {BaseNPC::NPCControllerType::None, "None"},
    {BaseNPC::NPCControllerType::Simple, "Simple"},
    {BaseNPC::NPCControllerType::Smart, "Smart"},
    {BaseNPC::NPCControllerType::Pedestrian, "Pedestrian"}};
constexpr std::span<const engine::EnumEntry<BaseNPC::NPCControllerType>> EnumMembers(BaseNPC::NPCControllerType) {
    return kNPCControllerTypeNames;
}

}  // namespace game

// The status names the host and the host the status: each header completes the other.
#include "game/population/BaseStatusNPC.h"
