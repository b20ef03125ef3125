#pragma once
// A collectible of one of the city's sets, placed by a collection spot. Taken, the collection
// manager marks its spot found, the hero gets 300 money and, where asked, the collection
// sound plays at him. A respawner of such a template becomes a collection spot.

#include "game/population/CollectionPickUpsManager.h"
#include "game/population/pickups/PickUp.h"

namespace game {

class CollectionPickup : public PickUp {
public:
    static constexpr int32_t CollectionReward = 300;

    CollectionPickUpsManager::CollectionTypes CollectionType = CollectionPickUpsManager::CollectionTypes::Biceps;
    bool collectionPickupSound = false;

    void TakePickUp() override;

    template <class V>
    static void DescribeFields(V& v) {
        PickUp::DescribeFields(v);
        v.Field("CollectionType", &CollectionPickup::CollectionType);
        v.Field("collectionPickupSound", &CollectionPickup::collectionPickupSound);
    }
};

}  // namespace game
