/*
 * Checks, row by row, which death kind DeathKindOf returns for a damage type and an in-vehicle
 * flag.
 */
#include <gtest/gtest.h>

#include "game/missions/DeathKind.h"

using namespace game;

namespace {

TEST(DeathKindTest, TheLastHitsDamageNamesTheDeath) {
    using Kind = SuicideAchievment::DethType;
    struct Case {
        DamageType damage;
        bool inVehicle;
        Kind kind;
    };
    // Collision has a row for each flag because the flag decides it: false gives Falling, true
    // gives CarAccident. The cast 99 pins that a value outside the other rows yields None.
    const Case cases[] = {
        {DamageType::Water, false, Kind::Drowing},       {DamageType::Explosion, true, Kind::Explosion},
        {DamageType::Bullet, false, Kind::Shooting},     {DamageType::Energy, false, Kind::Shooting},
        {DamageType::Collision, false, Kind::Falling},   {DamageType::Collision, true, Kind::CarAccident},
        {DamageType::MeleeHit, false, Kind::None},       {DamageType::Instant, true, Kind::None},
        {static_cast<DamageType>(99), false, Kind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeathKindOf(c.damage, c.inVehicle), c.kind)
            << "damage " << int(c.damage) << (c.inVehicle ? " in a vehicle" : " on foot");
}

}  // namespace
