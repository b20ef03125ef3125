#pragma once
// Links and combat settings of an NPC model, set on the model in the editor. So far only the
// NPC's temper, which decides who runs at an area alarm.

#include "engine/core/Component.h"
#include "game/population/ActionType.h"

namespace game {

class SpecificNPCLinks : public engine::Component {
public:
    ActionType SmartActionType = ActionType::Coward;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("SmartActionType", &SpecificNPCLinks::SmartActionType);
    }
};

}  // namespace game
