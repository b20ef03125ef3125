/*
 * Keeps one found flag per collection spot and derives the progress of each set from those flags.
 * Start-up gathers the spots, loads the flags, marks the spots, counts, and only then builds the
 * rewards, which need the totals. A spawned item is paired with its spot in two maps; when the
 * item is taken, that pairing leads back to the spot's flag, a recount, the log message, the
 * listeners and perhaps a reward. The flags follow the order of collectionRespauners, so an index
 * means the same spot in both lists.
 */
#include "game/population/CollectionPickUpsManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/missions/GameEventManager.h"
#include "game/population/pickups/CollectionPickup.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/PoolManager.h"
#include "game/runtime/SceneInstance.h"
#include "game/runtime/respawn/ObjectRespawner.h"
#include "game/shell/InGameLogManager.h"

ENGINE_REGISTER_COMPONENT(game::CollectionPickUpsManager, "CollectionPickUpsManager");

namespace game {

namespace {

// Packs an id as generation in the high 32 bits and index in the low ones: generation 2, index 5
// gives 8589934597. The result must equal InstanceId() of the same object, because the maps are
// filled by InstanceId() and erased through this key.
int64_t Key(engine::ObjectId id) { return (int64_t(id.generation) << 32) | id.index; }

constexpr CollectionPickUpsManager::CollectionTypes kSets[] = {CollectionPickUpsManager::CollectionTypes::Biceps,
                                                              CollectionPickUpsManager::CollectionTypes::Rope,
                                                              CollectionPickUpsManager::CollectionTypes::Hook};

std::string SetName(CollectionPickUpsManager::CollectionTypes set) { return std::string(engine::EnumName(set)); }

// The set of the collectible a spot puts out, when it puts out one.
const CollectionPickup* ItemOf(const ObjectRespawner& spot) {
    // Reads the template, not a spawned object, so a spot counts towards its set even while its
    // item is not out.
    const engine::SceneObject* prefab = spot.ObjectPrefab.object.Live();
    return prefab ? prefab->GetComponent<CollectionPickup>() : nullptr;
}

}  // namespace

CollectionPickUpsManager* CollectionPickUpsManager::Instance() { return FindSceneInstance(instance); }

void CollectionPickUpsManager::OnCreate() {
    // The first live manager stays registered; a later one still starts up but does not replace
    // it.
    if (!instance.Live()) instance.Reset(this);
    StartUp();
}

void CollectionPickUpsManager::StartUp() {
    if (initialized) return;
    // Raised before the work, so a call that comes back in during start-up returns at once.
    initialized = true;
    collectionRespauners.clear();
    if (engine::SceneObject* container = collectionsContainer.Get())
        for (ObjectRespawner* spot : container->GetComponentsInChildren<ObjectRespawner>(true))
            collectionRespauners.emplace_back(spot);
    if (restart) ResetCollections();
    collectinBools.assign(collectionRespauners.size(), false);
    LoadCollections();
    // Taking items back below can run other objects' code, so the loop checks after each one that
    // the manager still exists.
    const engine::Ref<CollectionPickUpsManager> self(this);
    for (size_t i = 0; i < collectionRespauners.size(); ++i) {
        ObjectRespawner* spot = collectionRespauners[i].Get();
        if (!spot) continue;
        spot->SetCollectionRespawner();
        spot->SetIsTaken(collectinBools[i]);
        // A spot that put its item out before the finds were known takes a found one back.
        engine::SceneObject* placed = spot->GetControlledObject();
        if (!placed || !collectinBools[i]) continue;
        // An item the pool does not accept, or any item when there is no pool, is just switched
        // off.
        if (PoolManager* pool = PoolManager::InstanceOrNull(); !pool || !pool->ReturnToPool(placed))
            placed->SetActive(false);
        if (!self) return;
    }
    RefreshAmmount();
    AddRevard();
    // Called last, so the callback finds the flags, counts and rewards ready.
    if (OnManagerInitAction) OnManagerInitAction();
}

void CollectionPickUpsManager::LoadCollections() {
    // The first pass may find nothing stored or a wrong number of flags; it then stores all false
    // and the second pass reads that back. With 30 spots and 28 stored flags, the old finds are
    // dropped and 30 false flags are used. An empty list is refused on both passes, so a container
    // without spots ends with no flags.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<std::vector<bool>> stored = BaseProfile::ResolveArray<bool>(CollectionsKey);
        if (stored && stored->size() == collectionRespauners.size() && !stored->empty()) {
            collectinBools = *stored;
            return;
        }
        ResetCollections();
    }
    collectinBools.assign(collectionRespauners.size(), false);
}

void CollectionPickUpsManager::ResetCollections() {
    BaseProfile::StoreArray(std::vector<bool>(collectionRespauners.size(), false), CollectionsKey);
}

void CollectionPickUpsManager::SaveCollections() {
    // Before start-up the flags are still empty, and storing them would wipe the saved finds.
    if (!initialized) return;
    BaseProfile::StoreArray(collectinBools, CollectionsKey);
}

// Recounts from zero each time, so repeated calls do not add up. A spot whose template is no
// collectible keeps its flag but counts for no set.
void CollectionPickUpsManager::RefreshAmmount() {
    for (CollectionTypes set : kSets) {
        int32_t total = 0, count = 0;
        for (size_t i = 0; i < collectionRespauners.size(); ++i) {
            ObjectRespawner* spot = collectionRespauners[i].Get();
            const CollectionPickup* item = spot ? ItemOf(*spot) : nullptr;
            if (!item || item->CollectionType != set) continue;
            ++total;
            if (i < collectinBools.size() && collectinBools[i]) ++count;
        }
        totalAmmount[set] = total;
        countAmmount[set] = count;
    }
    for (size_t i = 0; i < collectionRespauners.size() && i < collectinBools.size(); ++i)
        if (ObjectRespawner* spot = collectionRespauners[i].Get(); spot && collectinBools[i]) spot->SetIsTaken(true);
}

// Copies the totals, so it must follow RefreshAmmount. It appends to RewardList, and a second call
// would make each reward fire twice.
void CollectionPickUpsManager::AddRevard() {
    for (CollectionTypes set : kSets) {
        Reward reward;
        reward.type = set;
        reward.countForStart = totalAmmount[set];
        reward.actionForRewardDelegate = [set] {
            if (IEvent* bus = GameEventManager::EventOrLog()) bus->PickUpCollectionEvent(SetName(set));
        };
        RewardList.push_back(std::move(reward));
    }
}

int CollectionPickUpsManager::IndexOf(const ObjectRespawner* respawner) const {
    for (size_t i = 0; i < collectionRespauners.size(); ++i)
        if (respawner && collectionRespauners[i].Get() == respawner) return int(i);
    return -1;
}

void CollectionPickUpsManager::OnPickupCreate(ObjectRespawner* respawner, engine::SceneObject* pickup) {
    if (!respawner || !pickup) return;
    const int64_t spot = respawner->InstanceId();
    const int64_t item = pickup->InstanceId();
    // Keeps the two maps one to one by removing stale partners before writing. If spot A had item
    // X and now puts out Y, the entry X to A goes; if the pool had earlier given Y to spot B, the
    // entry B to Y goes as well.
    if (auto old = pickupOfRespawner.find(spot); old != pickupOfRespawner.end())
        respawnerOfPickup.erase(Key(old->second));
    if (auto old = respawnerOfPickup.find(item); old != respawnerOfPickup.end())
        pickupOfRespawner.erase(Key(old->second));
    pickupOfRespawner[spot] = pickup->Id();
    respawnerOfPickup[item] = respawner->Id();
}

engine::SceneObject* CollectionPickUpsManager::PickupOf(const ObjectRespawner* respawner) const {
    if (!respawner) return nullptr;
    auto it = pickupOfRespawner.find(respawner->InstanceId());
    // The maps hold ids rather than pointers, so an object destroyed since the pairing resolves to
    // null.
    return it == pickupOfRespawner.end() ? nullptr : dynamic_cast<engine::SceneObject*>(engine::Object::Resolve(it->second));
}

ObjectRespawner* CollectionPickUpsManager::RespawnerOf(const engine::SceneObject* pickup) const {
    if (!pickup) return nullptr;
    auto it = respawnerOfPickup.find(pickup->InstanceId());
    return it == respawnerOfPickup.end() ? nullptr : dynamic_cast<ObjectRespawner*>(engine::Object::Resolve(it->second));
}

void CollectionPickUpsManager::ElementWasTaken(engine::SceneObject* elem) {
    ObjectRespawner* respawner = RespawnerOf(elem);
    if (!respawner) return;
    const int index = IndexOf(respawner);
    if (index < 0) {
        // A spot outside the container still keeps its item found.
        respawner->SetIsTaken(true);
        return;
    }
    // Changes the flag in memory only; SaveCollections writes it to the store.
    collectinBools[size_t(index)] = true;
    RefreshAmmount();
    const CollectionPickup* item = elem ? elem->GetComponent<CollectionPickup>() : nullptr;
    if (!item) return;
    const CollectionTypes set = item->CollectionType;
    const int32_t count = countAmmount[set];
    // Listeners may destroy the manager, hence the check after Invoke. The set and count are local
    // copies for the same reason.
    const engine::Ref<CollectionPickUpsManager> self(this);
    if (InGameLogManager* log = InGameLogManager::InstanceOrLog())
        log->RegisterNewMessage(MessageType::Collect, "You have collected " + std::to_string(count) + " / " +
                                                          std::to_string(totalAmmount[set]) + " of " + SetName(set));
    OnElementTakenEvent.Invoke(set);
    if (!self) return;
    // Works on a copy, so a reward action may change RewardList or destroy the manager without
    // breaking the loop. With 10 items in the set, the tenth find matches countForStart and fires;
    // the ninth does not.
    const std::vector<Reward> rewards = RewardList;
    for (const Reward& reward : rewards)
        if (reward.type == set && reward.countForStart == count && reward.actionForRewardDelegate)
            reward.actionForRewardDelegate();
}

}  // namespace game
