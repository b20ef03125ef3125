/*
 * Starts a mission when the hero's sensor enters its trigger, then retires the trigger.
 */
#include "game/missions/interface/QwestStart.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "game/missions/GameEventManager.h"
#include "game/player/entry/CharacterSensor.h"
#include "game/runtime/PoolManager.h"

ENGINE_REGISTER_COMPONENT(game::QwestStart, "QwestStart");

namespace game {

bool IsPlayerSensor(const engine::Collider& other) { return other.Owner().GetComponent<CharacterSensor>() != nullptr; }

void QwestStart::OnTriggerBegin(engine::Collider& other) {
    GameEventManager* events = manager.Get();
    // A contact refused here leaves the mission in place, so a later entry can still start it.
    if (!events || !qwest || events->TimeQwestActive() || !IsPlayerSensor(other)) return;
    const engine::Ref<QwestStart> self(this);
    events->StartQwest(qwest);
    // Starting the mission may destroy this trigger, so nothing of it is touched before this
    // check.
    if (!self) return;
    qwest = nullptr;
    if (PoolManager* pool = PoolManager::InstanceOrNull(); !pool || !pool->ReturnToPool(&Owner())) Owner().SetActive(false);
}

}  // namespace game
