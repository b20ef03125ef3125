/*
 * Registers two analytics components under name strings and holds no logic of its own.
 */
#include "engine/core/ComponentType.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/LogEventFirebase.h"

ENGINE_REGISTER_COMPONENT(game::AnalyticsManager, "AnalyticsManager");
ENGINE_REGISTER_COMPONENT(game::LogEventFirebase, "LogEventFirebase");
