/*
 * Reports the hero's stamina as the ammunition count, so 7.9 reads as 7, and falls back to the
 * stored count when IsPlayer is off or no StatsManager exists.
 */
#include "game/combat/ammo/EnergyAmmoContainer.h"

#include "engine/core/ComponentType.h"
#include "game/progress/stats/StatsManager.h"

ENGINE_REGISTER_COMPONENT(game::EnergyAmmoContainer, "EnergyAmmoContainer");

namespace game {

CharacterStat* EnergyAmmoContainer::stamina() const {
    StatsManager* stats = IsPlayer ? StatsManager::Instance() : nullptr;
    return stats ? &stats->stamina : nullptr;
}

int32_t EnergyAmmoContainer::GetAmmoCount() const {
    if (const CharacterStat* s = stamina()) return int32_t(s->Current);
    return ammoCount;
}

}  // namespace game
