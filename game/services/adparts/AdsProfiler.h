#pragma once
// Whether ads are enabled for this player, kept in the save store ("AdsEnabled", true until
// set). Nothing in the game reads it yet.

#include "engine/core/Component.h"

namespace game {

class AdsProfiler : public engine::Component {
public:
    static constexpr const char* AdsEnabledKey = "AdsEnabled";

    static bool AdsEnabled();
    static void SetAdsEnabled(bool enabled);
};

}  // namespace game
