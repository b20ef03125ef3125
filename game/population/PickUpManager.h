#pragma once
// The scene's pick-up manager, as far as the respawners need it: the set of pick-ups that
// were collected, so that a respawner can tell a collected pick-up from one that went back
// to the pool for another reason. The spawning of drops arrives with the city population.

#include <cstdint>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class PickUp;

class PickUpManager : public engine::Component {
public:
    // The registered manager, else the first one in the loaded scenes; null without.
    static PickUpManager* Instance();

    // Whether the pick-up is in the set of collected pick-ups.
    bool PickupWasTaked(const PickUp* pickUp) const;
    // A pick-up was collected (its own collection calls this).
    void PickupTaked(const PickUp& pickUp);
    // A pick-up issued again starts uncollected.
    void ForgetPickup(const PickUp& pickUp);

    void OnCreate() override;

private:
    static inline engine::Ref<PickUpManager> instance;
    std::unordered_set<int64_t> takenPickups;  // instance ids
};

}  // namespace game
