/*
 * Declares an achievement that adds two described lists of death kinds to its base, and a name
 * table for those kinds. The class holds data only and overrides nothing of Achievement.
 */
#pragma once
// The suicide achievement: it only names the kinds of the hero's death, which the bus's
// PlayerDeadEvent carries; it counts nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Enum.h"
#include "game/missions/Achievement.h"

namespace game {

class SuicideAchievment : public Achievement {
public:
    enum class DethType : int32_t {
        None = 0,
        Drowing = 1,
        Falling = 2,
        Explosion = 3,
        CarAccident = 4,
        Shooting = 5,
    };

    std::vector<DethType> DeathList;
    std::vector<DethType> deathYouNeed;

    template <class V>
    static void DescribeFields(V& v) {
        // Without this call the fields that the base describes would be missing from this type's
        // description.
        Achievement::DescribeFields(v);
        v.Field("DeathList", &SuicideAchievment::DeathList);
        v.Field("deathYouNeed", &SuicideAchievment::deathYouNeed);
    }
};

inline constexpr engine::EnumEntry<SuicideAchievment::DethType> kDethTypeNames[] = {
    {SuicideAchievment::DethType::None, "None"},
    {SuicideAchievment::DethType::Drowing, "Drowing"},
    {SuicideAchievment::DethType::Falling, "Falling"},
    {SuicideAchievment::DethType::Explosion, "Explosion"},
    {SuicideAchievment::DethType::CarAccident, "CarAccident"},
    {SuicideAchievment::DethType::Shooting, "Shooting"},
};
// Stands in the namespace, not in the class, because argument-dependent lookup on an enum nested
// in a class searches the namespace around that class.
constexpr std::span<const engine::EnumEntry<SuicideAchievment::DethType>> EnumMembers(SuicideAchievment::DethType) {
    return kDethTypeNames;
}

}  // namespace game
