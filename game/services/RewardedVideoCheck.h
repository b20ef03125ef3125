#pragma once
// Marks a vehicle whose entry a watched rewarded video unlocks. Once the reward is granted
// the vehicle needs no more ads; the home vehicle comes unlocked.

#include "engine/core/Component.h"

namespace game {

class RewardedVideoCheck : public engine::Component {
public:
    // The video was granted (entry needs no ad any more).
    bool rewardedVideoBool = false;
    bool homeVehicle = false;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("rewardedVideoBool", &RewardedVideoCheck::rewardedVideoBool);
        v.Field("homeVehicle", &RewardedVideoCheck::homeVehicle);
    }
};

}  // namespace game
