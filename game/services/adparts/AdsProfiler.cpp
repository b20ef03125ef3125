#include "game/services/adparts/AdsProfiler.h"

#include "engine/core/ComponentType.h"
#include "game/runtime/BaseProfile.h"

ENGINE_REGISTER_COMPONENT(game::AdsProfiler, "AdsProfiler");

namespace game {

bool AdsProfiler::AdsEnabled() { return BaseProfile::ResolveValue<bool>(AdsEnabledKey, true); }

void AdsProfiler::SetAdsEnabled(bool enabled) { BaseProfile::StoreValue<bool>(enabled, AdsEnabledKey); }

}  // namespace game
