#pragma once
// Links and combat settings of an NPC model, set on the model in the editor: the bones that
// weapons and effects hang on, the model's colliders, the weapon set the NPC fights with, its
// temper (who runs at an alarm, who fights and until when) and how long it sprints away.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/population/ActionType.h"

namespace game {

class SpecificNPCLinks : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Hips;
    engine::Ref<engine::SceneObject> Head;
    engine::Ref<engine::SceneObject> LeftHand;
    engine::Ref<engine::SceneObject> RightHand;
    std::vector<engine::Ref<engine::Collider>> ModelColliders;
    // A template whose root carries a WeaponForSmartHumanoidNPC.
    engine::TemplateRef UsingWeapons;
    ActionType SmartActionType = ActionType::Coward;
    // Seconds a fleeing NPC sprints before it runs at its normal speed.
    float SmartSprintTime = 2.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Hips", &SpecificNPCLinks::Hips);
        v.Field("Head", &SpecificNPCLinks::Head);
        v.Field("LeftHand", &SpecificNPCLinks::LeftHand);
        v.Field("RightHand", &SpecificNPCLinks::RightHand);
        v.Field("ModelColliders", &SpecificNPCLinks::ModelColliders);
        v.Field("UsingWeapons", &SpecificNPCLinks::UsingWeapons);
        v.Field("SmartActionType", &SpecificNPCLinks::SmartActionType);
        v.Field("SmartSprintTime", &SpecificNPCLinks::SmartSprintTime);
    }
};

}  // namespace game
