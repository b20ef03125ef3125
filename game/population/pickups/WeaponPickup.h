#pragma once
// A weapon lying in the city. Taken, it is the hero's: a weapon he owns already gives a stack
// of its ammunition, any other is granted as a gift; either way it goes into his hands, the
// message log names it and the weapon sound plays. A weapon placed by a collection spot
// counts as found there.

#include <cstdint>

#include "engine/core/Object.h"
#include "game/population/pickups/PickUp.h"

namespace game {

class GameItemWeapon;

class WeaponPickup : public PickUp {
public:
    int32_t GameItemWeaponId = 0;
    // The catalogue's item of GameItemWeaponId, looked up when taken.
    engine::Ref<GameItemWeapon> WeaponItem;

    // An id the catalogue does not know as a weapon is logged and the pick-up stays.
    void TakePickUp() override;

    template <class V>
    static void DescribeFields(V& v) {
        PickUp::DescribeFields(v);
        v.Field("GameItemWeaponId", &WeaponPickup::GameItemWeaponId);
    }
};

}  // namespace game
