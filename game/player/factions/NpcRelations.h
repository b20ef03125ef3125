#pragma once
// One entry of the faction pair table: how two NPC factions stand towards each other. The
// pair is unordered.

#include "game/player/factions/Faction.h"
#include "game/player/factions/Relations.h"

namespace game {

struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;

    NpcRelations() = default;
    NpcRelations(Faction first, Faction second, Relations relations)
        : FirstFaction(first), SecondFaction(second), TheirRelations(relations) {}

    bool Holds(Faction a, Faction b) const {
        return (FirstFaction == a && SecondFaction == b) || (FirstFaction == b && SecondFaction == a);
    }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("FirstFaction", &NpcRelations::FirstFaction);
        v.Field("SecondFaction", &NpcRelations::SecondFaction);
        v.Field("TheirRelations", &NpcRelations::TheirRelations);
    }
};

}  // namespace game
