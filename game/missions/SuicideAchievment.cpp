/*
 * Registers the achievement component under the name "SuicideAchievment".
 */
#include "game/missions/SuicideAchievment.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::SuicideAchievment, "SuicideAchievment");
