/*
 * Logs the mission item's name, or its number if it has none, announces the pick-up on the event
 * bus and then runs the common end.
 */
#include "game/population/pickups/QuestPickUp.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Enum.h"
#include "game/missions/GameEventManager.h"
#include "game/shell/InGameLogManager.h"

ENGINE_REGISTER_COMPONENT(game::QuestPickUp, "QuestPickUp");

namespace game {

void QuestPickUp::TakePickUp() {
    const engine::Ref<PickUp> self(this);
    const char* name = engine::EnumName(type);
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog())
        log->RegisterNewMessage(MessageType::QuestItem, name ? name : std::to_string(int32_t(type)));
    if (!self) return;
    // Sent before the base call, because going back to the pool clears RelatedTask.
    if (IEvent* bus = GameEventManager::EventOrLog()) bus->PickedQwestItemEvent(GetTransform().Position(), type, RelatedTask);
    if (self) PickUp::TakePickUp();
}

}  // namespace game
