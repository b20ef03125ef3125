/*
 * Holds a respawner back until the wanted mission step is the current one. Switching on checks at
 * once and, if the step is not found, sets up a repeating check under CheckName; the first success
 * cancels that repeat and calls EnableSteps. The template test comes before the mission search, so
 * a template that is not a boss never reaches EnableSteps from here.
 */
#include "game/population/ObjectBossRespawner.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/Log.h"
#include "game/missions/BaseTask.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/Qwest.h"
#include "game/population/HumanoidStatusNPC.h"

ENGINE_REGISTER_COMPONENT(game::ObjectBossRespawner, "ObjectBossRespawner");

namespace game {

void ObjectBossRespawner::OnEnable() {
    // The boss waits for its mission step instead of spawning at once.
    CancelInvoke(CheckName);
    // A step found during an earlier switch-on must not count now. With an empty TaskName the
    // cleared text already matches, so the check passes without any mission.
    foundTaskText.clear();
    const engine::Ref<ObjectBossRespawner> self(this);
    CheckTheTask();
    // The check may already have run EnableSteps, so the spot must still exist and be switched on
    // before a repeat is set up.
    if (!self || !IsActiveAndEnabled() || foundTaskText == TaskName) return;
    InvokeRepeating(CheckName, 1.f, 1.f, [this] { CheckTheTask(); });
}

void ObjectBossRespawner::OnDisable() { CancelInvoke(CheckName); }

bool ObjectBossRespawner::TemplateIsBoss() {
    engine::SceneObject* prefab = ObjectPrefab.object.Live();
    const HumanoidStatusNPC* status = prefab ? prefab->GetComponentInChildren<HumanoidStatusNPC>(true) : nullptr;
    if (status && status->Faction == Faction::Boss) return true;
    if (!notBossLogged) {
        notBossLogged = true;
        engine::Log::Error("Boss respawner " + Owner().Name() + ": its template is not a boss; it spawns nothing");
    }
    return false;
}

void ObjectBossRespawner::CheckTheTask() {
    if (!TemplateIsBoss()) return;
    if (GameEventManager* events = GameEventManager::InstanceOrNull()) {
        for (const Qwest* qwest : events->ActiveQwests) {
            const BaseTask* task = qwest ? qwest->GetCurrentTask() : nullptr;
            if (!task || qwest->Name != QuestName || task->TaskText != TaskName) continue;
            foundTaskText = task->TaskText;
            engine::Log::Info(foundTaskText);
        }
    }
    if (foundTaskText != TaskName) return;
    CancelInvoke(CheckName);
    EnableSteps();
}

}  // namespace game
