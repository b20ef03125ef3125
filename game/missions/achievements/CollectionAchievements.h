#pragma once
// The collection achievements: one per collectible set, done when the set's completion reward
// is paid. On initialising, each follows its set's counts on the collection manager: the
// goal and count when the manager has started (at once when it already has), and one more on
// every find of its set.

#include "engine/core/Event.h"
#include "game/missions/Achievement.h"
#include "game/population/CollectionPickUpsManager.h"

namespace game {

class CollectionAchievement : public Achievement {
public:
    using CollectionTypes = CollectionPickUpsManager::CollectionTypes;

    CollectionTypes collectionType = CollectionTypes::Biceps;

    // The base's fresh record, then the subscriptions (a second call replaces the first's).
    void Init() override;
    // The stored record, with the counts of a manager that has started over it.
    void LoadAchiev() override;
    // Done when the reward of its own set is paid.
    void PickUpCollectionEvent(const std::string& collectionName) override;
    void OnDestroy() override { Unsubscribe(); }

    template <class V>
    static void DescribeFields(V& v) {
        Achievement::DescribeFields(v);
        v.Field("collectionType", &CollectionAchievement::collectionType);
    }

protected:
    explicit CollectionAchievement(CollectionTypes type) : collectionType(type) {}

private:
    void TakeCounts(const CollectionPickUpsManager& manager);
    void Unsubscribe();
    engine::Ref<CollectionPickUpsManager> subscribedTo;
    engine::EventHandle onTaken;
};

class GetVelmaroCollectionAchievement : public CollectionAchievement {
public:
    GetVelmaroCollectionAchievement() : CollectionAchievement(CollectionTypes::Hook) {}
};

class GetVorlanCollectionAchievement : public CollectionAchievement {
public:
    GetVorlanCollectionAchievement() : CollectionAchievement(CollectionTypes::Biceps) {}
};

class GetTalverinCollectionAchievement : public CollectionAchievement {
public:
    GetTalverinCollectionAchievement() : CollectionAchievement(CollectionTypes::Rope) {}
};

}  // namespace game
