/*
 * Drops mission items at kills of the wanted faction and counts those picked up until there are
 * enough. TaskStart puts two searches, one for items and one for people, on a single scene object
 * held in searchGo. NpcKilledEvent ties each dropped item to this task, and PickedQwestItemEvent
 * counts only items with that tie. Each way out of the step goes through StopSearch.
 */
#include "game/missions/tasks/CollectItemsTask.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/missions/GameEventManager.h"
#include "game/missions/search/SearchProcessing.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/pickups/QuestPickUp.h"
#include "game/runtime/PoolManager.h"

namespace game {

namespace {

// Registered with the pool for each dropped item, so the pickup is reset before the object goes
// back for reuse.
void DeInitItem(engine::SceneObject& object) {
    if (auto* item = object.GetComponent<QuestPickUp>()) item->DeInit();
}

}  // namespace

// The search object lives in the world, not in the task, so it must be removed even when neither
// Finished nor Cancel ran.
CollectItemsTask::~CollectItemsTask() { StopSearch(); }

void CollectItemsTask::TaskStart() {
    // A restarted step would otherwise leave the earlier search object running with its own marks.
    StopSearch();
    if (engine::World* world = engine::World::CurrentOrNull()) {
        engine::SceneObject& search = SearchProcessing::CreateSearchObject(*world, KindName());
        searchGo.Reset(&search);
        // The conditions capture copies of these values, not the task, so the searches never reach
        // back into it.
        const QwestPickupType kind = PickupType;
        const Faction faction = TargetFaction;
        SearchProcessing::Start<QuestPickUp>(search, MarksCount, MarksTypePickUp,
                                             [kind](QuestPickUp* item) { return item->type == kind; });
        SearchProcessing::Start<HumanoidStatusNPC>(search, MarksCount, MarksTypeNPC,
                                                   [faction](HumanoidStatusNPC* npc) { return npc->Faction == faction; });
    }
    StartDialog(DialogData);
    itemsCollected = 0;
}

void CollectItemsTask::NpcKilledEvent(const glm::vec3& position, Faction npcFaction, HitEntity* victim, HitEntity* killer) {
    (void)victim, (void)killer;
    if (npcFaction != TargetFaction) return;
    GameEventManager* events = GameEventManager::InstanceOrNull();
    PoolManager* pool = PoolManager::InstanceOrNull();
    if (!events || !pool) return;
    engine::SceneObject* prefab = nullptr;
    for (const auto& candidate : events->questPickUps) {
        const auto* item = candidate.Get() ? candidate.Get()->GetComponent<QuestPickUp>() : nullptr;
        if (item && item->type == PickupType) {
            prefab = candidate.Get();
            break;
        }
    }
    if (!prefab) return;
    // Taking an object from the pool may run other code, so the manager is checked again before it
    // becomes the item's parent.
    const engine::Ref<GameEventManager> manager(events);
    const glm::vec2 spread = engine::Random::InsideUnitCircle();
    // The drop lands within one unit of the body on the ground plane: a spread of (0.5, -0.5)
    // shifts x by 0.5 and z by -0.5.
    const glm::vec3 at = position + glm::vec3(spread.x, QuestPickUp::QuestItemSpawnY, spread.y);
    engine::SceneObject* dropped = pool->GetFromPool(prefab, at, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* item = dropped ? dropped->GetComponent<QuestPickUp>() : nullptr;
    if (!item || !manager) return;
    pool->AddBeforeReturnEvent(dropped, PoolEventProcessor::PoolEvent(&DeInitItem));
    dropped->GetTransform().SetParent(&manager->GetTransform(), true);
    item->RelatedTask = this;
    // Written again after the change of parent, so the item ends at the computed spot.
    dropped->GetTransform().SetPosition(at);
}

void CollectItemsTask::PickedQwestItemEvent(const glm::vec3& position, QwestPickupType pickupType, BaseTask* relatedTask) {
    (void)position;
    if (relatedTask != this || pickupType != PickupType) return;
    // Counted before the test, so with 3 wanted the third item moves the mission on.
    if (++itemsCollected >= InitialCountToCollect) GoForward();
}

void CollectItemsTask::PlayerDeadEvent(int32_t type) {
    (void)type;
    itemsCollected = 0;
}

std::string CollectItemsTask::TaskStatus() const {
    return TaskText + "\nItem collected " + std::to_string(itemsCollected) + "/" + std::to_string(InitialCountToCollect);
}

void CollectItemsTask::Finished() {
    StopSearch();
    BaseTask::Finished();
}

void CollectItemsTask::Cancel() {
    StopSearch();
    BaseTask::Cancel();
}

void CollectItemsTask::StopSearch() {
    // The object may already be gone, and resetting the reference makes repeated calls harmless.
    if (engine::SceneObject* search = searchGo.Get()) search->GetWorld().Destroy(search);
    searchGo.Reset();
}

}  // namespace game
