/*
 * Keeps a collection achievement's goal and count in step with the collection manager's maps, and
 * completes it when its set's reward is reported. Init subscribes to the manager and, once that
 * has started, copies both numbers; later finds add one each. Finds alone complete nothing, so the
 * count may stand at the goal until PickUpCollectionEvent arrives.
 */
#include "game/missions/achievements/CollectionAchievements.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::GetVelmaroCollectionAchievement, "GetVelmaroCollectionAchievement");
ENGINE_REGISTER_COMPONENT(game::GetVorlanCollectionAchievement, "GetVorlanCollectionAchievement");
ENGINE_REGISTER_COMPONENT(game::GetTalverinCollectionAchievement, "GetTalverinCollectionAchievement");

namespace game {

namespace {

int32_t CountOf(const std::map<CollectionPickUpsManager::CollectionTypes, int32_t>& counts,
                CollectionPickUpsManager::CollectionTypes type) {
    // A set missing from the map reads as 0; operator[] would insert an entry and cannot be used
    // on a const map.
    const auto it = counts.find(type);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace

void CollectionAchievement::Init() {
    Achievement::Init();
    // The old handler goes first, since onTaken holds one handle and a handler left behind would
    // count a find twice.
    Unsubscribe();
    CollectionPickUpsManager* manager = CollectionPickUpsManager::Instance();
    if (!manager) return;
    subscribedTo.Reset(manager);
    // The manager's start-up call is one callback: it is chained, each link doing nothing once
    // its achievement is gone.
    const engine::Ref<CollectionAchievement> self(this);
    manager->OnManagerInitAction = [previous = manager->OnManagerInitAction, self] {
        if (previous) previous();
        CollectionAchievement* a = self.Get();
        if (CollectionPickUpsManager* m = a ? a->subscribedTo.Get() : nullptr) a->TakeCounts(*m);
    };
    onTaken = manager->OnElementTakenEvent.Add(this, [this](CollectionTypes type) {
        if (type == collectionType) ++achiveParams.achiveCounter;
    });
    if (manager->initialized) TakeCounts(*manager);
}

void CollectionAchievement::LoadAchiev() {
    Achievement::LoadAchiev();
    if (const CollectionPickUpsManager* manager = subscribedTo.Get(); manager && manager->initialized) TakeCounts(*manager);
}

// Both numbers are assigned, not added, so repeated calls, such as one from LoadAchiev after one
// from Init, leave the same result.
void CollectionAchievement::TakeCounts(const CollectionPickUpsManager& manager) {
    achiveParams.achiveTarget = CountOf(manager.totalAmmount, collectionType);
    achiveParams.achiveCounter = CountOf(manager.countAmmount, collectionType);
}

void CollectionAchievement::Unsubscribe() {
    if (CollectionPickUpsManager* manager = subscribedTo.Get()) {
        manager->OnElementTakenEvent.Remove(onTaken);
    }
    subscribedTo.Reset();
    onTaken = {};
}

void CollectionAchievement::PickUpCollectionEvent(const std::string& collectionName) {
    if (!achiveParams.isDone && collectionName == engine::EnumName(collectionType)) AchievComplite();
}

}  // namespace game
