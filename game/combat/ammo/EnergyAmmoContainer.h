#pragma once
// A reserve that, for the hero, is his stamina: its count is the stamina's current value.

#include "game/combat/ammo/JointAmmoContainer.h"

namespace game {

class CharacterStat;

class EnergyAmmoContainer : public JointAmmoContainer {
public:
    bool IsPlayer = false;

    // The hero's stamina while IsPlayer (read from the hero's stats each time, so the
    // container never holds on to a stat record that went away); null otherwise.
    CharacterStat* stamina() const;

    // The stamina truncated for the hero, the stored count otherwise.
    int32_t GetAmmoCount() const override;

    template <class V>
    static void DescribeFields(V& v) {
        JointAmmoContainer::DescribeFields(v);
        v.Field("IsPlayer", &EnergyAmmoContainer::IsPlayer);
    }
};

}  // namespace game
