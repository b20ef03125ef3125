#pragma once
// Marks a traffic car that is a robot in disguise. At start the car takes the health, the
// defence and the kill experience of its robot's template, so that shooting the car is as
// hard as shooting the robot; whenever the car gives back a health it stood in with, it takes
// those template values again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RefCodec.h"
#include "engine/core/SceneObject.h"
#include "game/progress/stats/CharacterStat.h"

namespace game {

class VehicleStatus;

class CarTransformer : public engine::Component {
public:
    // The robot NPC the car turns into (carrying a Transformer, a HumanoidNPC and a
    // HumanoidStatusNPC).
    engine::TemplateRef NPCRobotPrefab;

    // The car's health as the robot template's: its values, its defence, its kill experience.
    void OnStart() override;
    // The robot template's health values back on the car's status (none without a template).
    void RestoreHealth(VehicleStatus& status) const;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("NPCRobotPrefab", &CarTransformer::NPCRobotPrefab);
    }
};

}  // namespace game
