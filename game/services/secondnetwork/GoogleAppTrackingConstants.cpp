/*
 * Keeps one yes-or-no answer as an integer preference. Both methods are static and share
 * TrackingKey, so no component instance is needed, and a stored value other than 1 reads as false.
 */
#include "game/services/secondnetwork/GoogleAppTrackingConstants.h"

#include "engine/core/ComponentType.h"
#include "engine/platform/PreferenceStore.h"

ENGINE_REGISTER_COMPONENT(game::GoogleAppTrackingConstants, "GoogleAppTrackingConstants");

namespace game {

void GoogleAppTrackingConstants::setAppTracking(bool target) {
    engine::Preferences().SetInt(TrackingKey, target ? 1 : 0);
    engine::Preferences().Flush();
}

bool GoogleAppTrackingConstants::hasShownGpAppTrackiing() { return engine::Preferences().GetInt(TrackingKey, 0) == 1; }

}  // namespace game
