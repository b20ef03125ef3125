#pragma once
// Whether the player allowed app tracking, kept in the preference store ("GoogleAppTracking",
// 1 allowed, 0 not, 0 when never asked). Nothing in the game asks yet.

#include "engine/core/Component.h"

namespace game {

class GoogleAppTrackingConstants : public engine::Component {
public:
    static constexpr const char* TrackingKey = "GoogleAppTracking";

    // Stores the answer and writes the store out.
    static void setAppTracking(bool target);
    static bool hasShownGpAppTrackiing();
};

}  // namespace game
