/*
 * Checks the number behind a faction standing from both sides: which grade a value reads as, and
 * which value a grade writes back. The wanted level is tested on the same scale, where only the
 * part below zero counts. The NPC relation carries a grade but no number here, so its test covers
 * only which pairs it matches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/player/factions/NpcRelations.h"
#include "game/player/factions/PlayerRelations.h"
#include "game/player/factions/WantedLevel.h"

using game::Faction;
using game::PlayerRelations;
using game::Relations;

namespace {

TEST(PlayerRelations, GradesAtMinusTenAndTen) {
    struct Case {
        float value;
        Relations grade;
    };
    // Both bounds belong to the outer grades: -10 is already Hostile and 10 already Friendly,
    // while 9.99 either way stays Neutral.
    const Case cases[] = {{-25.f, Relations::Hostile}, {-10.f, Relations::Hostile}, {-9.99f, Relations::Neutral},
                          {0.f, Relations::Neutral},    {9.99f, Relations::Neutral},  {10.f, Relations::Friendly},
                          {40.f, Relations::Friendly}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerRelations(Faction::Gang, c.value).CurrentRelations(), c.grade) << c.value;
}

TEST(PlayerRelations, SettingAGradeWritesItsThreshold) {
    PlayerRelations r(Faction::Police, 3.5f);
    r.SetCurrentRelations(Relations::Hostile);
    EXPECT_EQ(r.RelationValue, -10.f);
    r.SetCurrentRelations(Relations::Friendly);
    EXPECT_EQ(r.RelationValue, 10.f);
    r.SetCurrentRelations(Relations::Neutral);
    EXPECT_EQ(r.RelationValue, 0.f);
    // A value no grade writes (-10, 0 or 10), so an ignored call can be told from a reset to
    // Neutral.
    r.RelationValue = 4.f;
    r.SetCurrentRelations(Relations(7));  // no grade: ignored
    EXPECT_EQ(r.RelationValue, 4.f);
}

TEST(NpcRelations, ThePairIsUnordered) {
    const game::NpcRelations r(Faction::Gang, Faction::Mafia, Relations::Hostile);
    EXPECT_TRUE(r.Holds(Faction::Gang, Faction::Mafia));
    EXPECT_TRUE(r.Holds(Faction::Mafia, Faction::Gang));
    EXPECT_FALSE(r.Holds(Faction::Gang, Faction::Gang));
    EXPECT_FALSE(r.Holds(Faction::Gang, Faction::Police));
}

TEST(WantedLevel, OnlyAStandingBelowZeroIsWanted) {
    struct Case {
        float standing;
        float progress;
        int stars;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Progress is the standing negated and held within 0 to 10; each full 2 of it earns a star, so
    // 9.5 gives 4 and 10 gives 5. NaN must count as not wanted.
    const Case cases[] = {
        {0.f, 0.f, 0},   {-1.f, 1.f, 0},   {-1.99f, 1.99f, 0}, {-2.f, 2.f, 1},  {-3.f, 3.f, 1},
        {-9.5f, 9.5f, 4}, {-10.f, 10.f, 5}, {-25.f, 10.f, 5},  {3.f, 0.f, 0},   {10.f, 0.f, 0},
        {nan, 0.f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(game::WantedLevel::Progress(c.standing), c.progress) << c.standing;
        EXPECT_EQ(game::WantedLevel::Stars(c.standing), c.stars) << c.standing;
    }
}

}  // namespace
