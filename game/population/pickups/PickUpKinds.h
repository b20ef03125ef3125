#pragma once
// The pick-ups that fill up the hero's own values: money (80 to 120, with his VIP bonus), a
// health pack (a fifth, two fifths or four fifths of his maximum, and only while he is hurt),
// energy for his stamina, and a stack of ammunition of one kind. Each writes its line to the
// message log where it has one.

#include "engine/core/Enum.h"
#include "game/combat/ammo/AmmoTypes.h"
#include "game/population/pickups/PickUp.h"
#include "game/population/pickups/PickUpManager.h"

namespace game {

class MoneyPickup : public PickUp {
public:
    void TakePickUp() override;

    template <class V>
    static void DescribeFields(V& v) {
        PickUp::DescribeFields(v);
    }
};

class HealthPickup : public PickUp {
public:
    PickUpManager::HealthPackType HealthPackType = PickUpManager::HealthPackType::Small;

    // The share of the hero's maximum health a pack of the size gives (Random: none).
    static float HealthShare(PickUpManager::HealthPackType size);

    // Nothing at full health: the pack stays where it lies.
    void TakePickUp() override;

    template <class V>
    static void DescribeFields(V& v) {
        PickUp::DescribeFields(v);
        v.Field("HealthPackType", &HealthPickup::HealthPackType);
    }
};

class EnergyPickup : public PickUp {
public:
    float enegryCountInPickUp = 35.f;

    void TakePickUp() override;

    template <class V>
    static void DescribeFields(V& v) {
        PickUp::DescribeFields(v);
        v.Field("enegryCountInPickUp", &EnergyPickup::enegryCountInPickUp);
    }
};

class BulletsPickup : public PickUp {
public:
    AmmoTypes BulletType = AmmoTypes::None;

    void TakePickUp() override;

    template <class V>
    static void DescribeFields(V& v) {
        PickUp::DescribeFields(v);
        v.Field("BulletType", &BulletsPickup::BulletType);
    }
};

}  // namespace game
