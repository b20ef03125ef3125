#pragma once
// The city's collectible sets (biceps, ropes and hooks) hidden about the city, each item put
// out by a collection spot under one container. The manager knows every spot, remembers in the
// save store which were found ("Collections", one flag per spot in container order), counts
// each set's items and finds, writes the progress to the message log on every find, tells
// its listeners (the collection achievements) and raises the bus's PickUpCollectionEvent with
// the set's name when a set is complete. It also keeps which spot put out which collectible,
// both ways.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace game {

class ObjectRespawner;

class CollectionPickUpsManager : public engine::Component {
public:
    enum class CollectionTypes : int32_t { Biceps = 0, Rope = 1, Hook = 2 };
    static constexpr const char* CollectionsKey = "Collections";

    struct Reward {
        using RewardAction = std::function<void()>;
        CollectionTypes type = CollectionTypes::Biceps;
        int32_t countForStart = 0;
        RewardAction actionForRewardDelegate;
    };

    // --- fields, in declaration order
    // Forget the saved finds at start.
    bool restart = false;
    engine::Ref<engine::SceneObject> collectionsContainer;
    std::vector<engine::Ref<ObjectRespawner>> collectionRespauners;
    std::vector<bool> collectinBools;
    std::map<CollectionTypes, int32_t> totalAmmount;
    std::map<CollectionTypes, int32_t> countAmmount;
    std::function<void()> OnManagerInitAction;
    engine::Event<CollectionTypes> OnElementTakenEvent;
    bool initialized = false;
    std::vector<Reward> RewardList;

    // The registered manager, else the first one in the loaded scenes; null without.
    static CollectionPickUpsManager* Instance();

    // Pairs the spot with its spawned collectible, dropping any earlier pairing of either.
    void OnPickupCreate(ObjectRespawner* respawner, engine::SceneObject* pickup);
    // The collectible a spot put out, and the spot of a collectible; null when unpaired or gone.
    engine::SceneObject* PickupOf(const ObjectRespawner* respawner) const;
    ObjectRespawner* RespawnerOf(const engine::SceneObject* pickup) const;
    // A collectible (or a weapon) was taken: its spot's item counts as found, the set's
    // progress is logged and told, and a set completed by it raises its event. An object no
    // collection spot placed is ignored.
    void ElementWasTaken(engine::SceneObject* elem);
    // Stores the found flags under "Collections".
    void SaveCollections();
    // The stored flags, when there are as many as spots; otherwise all false, stored anew.
    void LoadCollections();
    // Stores all false, one flag per spot.
    void ResetCollections();
    // Each set's items and finds; found spots are marked taken.
    void RefreshAmmount();
    // One completion reward per set, raising the set's event.
    void AddRevard();

    // The start-up: the spots below the container with their saved finds, the counts and the
    // rewards. Once; a second call does nothing.
    void OnCreate() override;
    void StartUp();

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("restart", &CollectionPickUpsManager::restart);
        v.Field("collectionsContainer", &CollectionPickUpsManager::collectionsContainer);
    }

private:
    static inline engine::Ref<CollectionPickUpsManager> instance;
    // The spot's index in the container, -1 when it is none of them.
    int IndexOf(const ObjectRespawner* respawner) const;
    // Keyed by instance id.
    std::unordered_map<int64_t, engine::ObjectId> pickupOfRespawner;
    std::unordered_map<int64_t, engine::ObjectId> respawnerOfPickup;
};

inline constexpr engine::EnumEntry<CollectionPickUpsManager::CollectionTypes> kCollectionTypesNames[] = {
    {CollectionPickUpsManager::CollectionTypes::Biceps, "Biceps"},
    {CollectionPickUpsManager::CollectionTypes::Rope, "Rope"},
    {CollectionPickUpsManager::CollectionTypes::Hook, "Hook"},
};
constexpr std::span<const engine::EnumEntry<CollectionPickUpsManager::CollectionTypes>> EnumMembers(
    CollectionPickUpsManager::CollectionTypes) {
    return kCollectionTypesNames;
}

}  // namespace game
