#include "game/services/OfflineAdsFullscreen.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::OfflineAdsFullscreen, "OfflineAdsFullscreen");
