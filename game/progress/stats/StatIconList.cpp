/*
 * Finds a stat's label record by a linear search, returned by value so callers get their own copy.
 */
#include "game/progress/stats/StatIconList.h"

#include "engine/core/ComponentType.h"

ENGINE_REGISTER_COMPONENT(game::StatIconList, "StatIconList");

namespace game {

StatIcon StatIconList::GetDefinition(StatsList typeStat) const {
    for (const StatIcon& entry : m_Details)
        if (entry.statType == typeStat) return entry;
    return StatIcon{};
}

}  // namespace game
