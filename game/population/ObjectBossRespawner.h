#pragma once
// The spawn spot of a mission's boss: the boss appears only while the mission `QuestName`
// stands at the step whose text is `TaskName` (any time, with an empty `TaskName`). The spot
// looks once on each switch-on and then every second; once the step is under way it stops
// looking and spawns like any respawner (when nothing is out and the respawn time has
// passed). A spot whose template is not a boss is logged once and never spawns.

#include <string>

#include "game/runtime/respawn/ObjectRespawner.h"

namespace game {

class ObjectBossRespawner : public ObjectRespawner {
public:
    static constexpr const char* CheckName = "CheckTheTask";

    // --- fields, in declaration order
    std::string QuestName;
    std::string TaskName;

    // Looks for the mission at its step; spawns and stops looking once found.
    void CheckTheTask();

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    static void DescribeFields(V& v) {
        ObjectRespawner::DescribeFields(v);
        v.Field("QuestName", &ObjectBossRespawner::QuestName);
        v.Field("TaskName", &ObjectBossRespawner::TaskName);
        v.Method("CheckTheTask", &ObjectBossRespawner::CheckTheTask);
    }

private:
    bool TemplateIsBoss();

    // The step text last found running; looked for afresh on each switch-on.
    std::string foundTaskText;
    bool notBossLogged = false;
};

}  // namespace game
