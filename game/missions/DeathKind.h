#pragma once
// The kind of the hero's death that the bus's PlayerDeadEvent carries, read from the damage
// of his last hit: water drowns him, an explosion blows him up, bullets and energy shoot
// him, a collision is a car accident while he sits in a vehicle and a fall on foot; a blow or
// any other damage is no kind.

#include "game/missions/SuicideAchievment.h"
#include "game/player/body/DamageType.h"

namespace game {

constexpr SuicideAchievment::DethType DeathKindOf(DamageType lastDamage, bool inVehicle) {
    using Kind = SuicideAchievment::DethType;
    switch (lastDamage) {
        case DamageType::Water: return Kind::Drowing;
        case DamageType::Explosion: return Kind::Explosion;
        case DamageType::Bullet:
        case DamageType::Energy: return Kind::Shooting;
        case DamageType::Collision: return inVehicle ? Kind::CarAccident : Kind::Falling;
        case DamageType::Instant:
        case DamageType::MeleeHit: return Kind::None;
    }
    return Kind::None;
}

}  // namespace game
