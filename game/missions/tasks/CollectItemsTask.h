#pragma once
// A step that asks for mission items: each kill of someone of TargetFaction drops one item of
// PickupType near the body, and taking InitialCountToCollect of them moves the mission on.
// The hero's death loses what he has gathered. Meanwhile the nearest items and people of that
// faction carry marks on the screen.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/missions/BaseTask.h"
#include "game/missions/QwestPickupType.h"
#include "game/player/factions/Faction.h"

namespace game {

class CollectItemsTask : public BaseTask {
public:
    int32_t InitialCountToCollect = 0;
    QwestPickupType PickupType = QwestPickupType::Phone;
    Faction TargetFaction = Faction::NoneFaction;
    int32_t MarksCount = 2;
    std::string MarksTypeNPC = "Kill";
    std::string MarksTypePickUp = "Pickup";
    int32_t itemsCollected = 0;
    engine::Ref<engine::SceneObject> searchGo;

    ~CollectItemsTask() override;
    void TaskStart() override;
    void NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override;
    void PickedQwestItemEvent(const glm::vec3& position, QwestPickupType pickupType, BaseTask* relatedTask) override;
    void PlayerDeadEvent(int32_t type) override;
    std::string TaskStatus() const override;
    void Finished() override;
    void Cancel() override;
    const char* KindName() const override { return "CollectItemsTask"; }

private:
    void StopSearch();
};

}  // namespace game
