/*
 * Registers the five component classes of the header under their own names; their behaviour is
 * defined inline there, so nothing else is needed here.
 */
#include "game/services/secondnetwork/AdmobShells.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::AdmobInitlizationManager, "AdmobInitlizationManager");
ENGINE_REGISTER_COMPONENT(game::AdmobRewardedInterstitialManager, "AdmobRewardedInterstitialManager");
ENGINE_REGISTER_COMPONENT(game::IdleMrecManager, "IdleMrecManager");
ENGINE_REGISTER_COMPONENT(game::LowIntersititialManager, "LowIntersititialManager");
ENGINE_REGISTER_COMPONENT(game::AppOpenAdLauncher, "AppOpenAdLauncher");
