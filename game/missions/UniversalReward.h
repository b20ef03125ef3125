#pragma once
// What a mission or an achievement pays: money (or gems), experience, a catalogue item and
// changes of the factions' respect for the player. Each part that is paid writes its line in
// the message log.

#include <cstdint>
#include <string>
#include <vector>

#include "game/player/factions/Faction.h"
#include "game/progress/PlayerInfoType.h"

namespace game {

struct FactionRelationReward {
    game::Faction Faction = game::Faction::NoneFaction;
    float ChangeRelationValue = 0.f;

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("Faction", &FactionRelationReward::Faction);
        v.Field("ChangeRelationValue", &FactionRelationReward::ChangeRelationValue);
    }
};

struct UniversalReward {
    int32_t ExperienceReward = 0;
    // Money, or gems when RewardInGems.
    int32_t MoneyReward = 0;
    bool RewardInGems = false;
    int32_t ItemRewardID = 0;
    std::vector<FactionRelationReward> RelationRewards;

    // Pays every part there is.
    void GiveReward() const;
    // Whether anything would be paid: money, experience, an item the catalogue knows, or a
    // relation change.
    bool IsHaveReward() const;

    // `amount` as the log shows it: with the VIP bonus of `type` added ("100 + 20") while the
    // player has a VIP level.
    static std::string AmountText(int32_t amount, PlayerInfoType type);
    // Pays `amount` as money or gems with its log line, as the money part of a reward does.
    static void GiveMoney(int32_t amount, bool inGems);

    template <class V>
    static void DescribeFields(V& v) {
        v.Field("ExperienceReward", &UniversalReward::ExperienceReward);
        v.Field("MoneyReward", &UniversalReward::MoneyReward);
        v.Field("RewardInGems", &UniversalReward::RewardInGems);
        v.Field("ItemRewardID", &UniversalReward::ItemRewardID);
        v.Field("RelationRewards", &UniversalReward::RelationRewards);
    }
};

}  // namespace game
