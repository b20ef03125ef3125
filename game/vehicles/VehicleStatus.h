#pragma once
// A vehicle's health: the damageable part of every car, bike, boat and helicopter. Shots that
// hit it look a little further for the people sitting inside.

#include "game/player/HitEntity.h"

namespace game {

class VehicleStatus : public HitEntity {
public:
    template <class V>
    static void DescribeFields(V& v) {
        HitEntity::DescribeFields(v);
    }
};

}  // namespace game
