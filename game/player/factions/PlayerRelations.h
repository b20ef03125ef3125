#pragma once
// The hero's standing with one faction: a number graded Hostile at -10 or less, Friendly at
// 10 or more, Neutral between.

#include <cstdint>

#include "game/player/factions/Faction.h"
#include "game/player/factions/Relations.h"

namespace game {

struct PlayerRelations {
    static constexpr float HostileRelationsTreshold = -10.f;
    static constexpr float FriendlyRelationsTreshold = 10.f;
    // Standing points per wanted star.
    static constexpr int32_t OneStarWeight = 2;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.f;

    PlayerRelations() = default;
    PlayerRelations(Faction npcFaction, float relationValue) : NpcFaction(npcFaction), RelationValue(relationValue) {}

    Relations CurrentRelations() const {
        if (RelationValue <= HostileRelationsTreshold) return Relations::Hostile;
        if (RelationValue >= FriendlyRelationsTreshold) return Relations::Friendly;
        return Relations::Neutral;
    }
    // Writes 10, 0 or -10; a value that is no grade is ignored.
    void SetCurrentRelations(Relations relations) {
        switch (relations) {
            case Relations::Friendly: RelationValue = FriendlyRelationsTreshold; break;
            case Relations::Neutral: RelationValue = 0.f; break;
            case Relations::Hostile: RelationValue = HostileRelationsTreshold; break;
        }
    }
    // Unbounded.
    void ChangeRelationValue(float value) { RelationValue += value; }

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("NpcFaction", &PlayerRelations::NpcFaction);
        v.Field("RelationValue", &PlayerRelations::RelationValue);
    }
};

}  // namespace game
