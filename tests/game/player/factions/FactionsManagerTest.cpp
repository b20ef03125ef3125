/*
 * Tests the bookkeeping of who likes whom: a symmetric table of relations between NPC factions,
 * and a numeric standing of the player with each faction that is read as hostile, neutral or
 * friendly. The police standing also drives the wanted level and two sliders; crimes lower it, and
 * calm time raises it again. The manager takes its tuning and the stored standings when its
 * creation hook runs, so tests fill the lists or the preference store before that point. Saved
 * standings travel through BaseProfile as two parallel arrays, one of factions and one of values.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/content/TemplateLibrary.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "game/missions/GameEventManager.h"
#include "game/player/factions/FactionsManager.h"
#include "game/player/body/HitEntity.h"
#include "game/runtime/BaseProfile.h"
#include "game/runtime/PoolManager.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Opens a preference store in the test's own data folder and offers helpers for building a
// manager, passing time and storing standings.
class FactionsTest : public testing_support::WorldTest {
protected:
    // The base runs first because the store's path is built from the data folder it prepares. If
    // opening fails, the assertion is fatal and the test body is not run.
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(engine::Preferences().Open(dataDir + "/preferences.db"));
    }
    // The order is the reverse of the setup: the world goes first, so the store is still open
    // while its objects are being removed.
    void TearDown() override {
        WorldTest::TearDown();
        engine::Preferences().Close();
    }
    // A manager with the given tuning; the creation hook runs once the tuning is in place, as
    // it does for a manager loaded from a scene.
    FactionsManager& Manager(std::vector<NpcRelations> table = {}, std::vector<PlayerRelations> defaults = {}) {
        engine::SceneObject& o = world->CreateObject("Factions");
        // On an active object, AddComponent would run the hook while both lists are still empty,
        // and the defaults would come too late.
        o.SetActive(false);
        auto* m = o.AddComponent<FactionsManager>();
        m->NpcRelationsList = std::move(table);
        m->PlayerDefaultRelations = std::move(defaults);
        o.SetActive(true);
        return *m;
    }
    // The police stand on either side of the pairs, so a search for their friends has to look at
    // both. The hostile pair, the NoneFaction pair and the pair of the police with themselves are
    // there to be passed over.
    static std::vector<NpcRelations> PoliceFriends() {
        return {{Faction::Police, Faction::Civilian, Relations::Friendly},
                {Faction::Military, Faction::Police, Relations::Friendly},
                {Faction::Police, Faction::Gang, Relations::Hostile},
                {Faction::Police, Faction::NoneFaction, Relations::Friendly},
                {Faction::Police, Faction::Police, Relations::Friendly}};
    }
    void Seconds(float s) { Frames(int(s * 50.f + 0.5f), 0.02f); }
    // Entries belong together by index. The two lists may differ in length, which the test of
    // unequal arrays uses.
    void StoreRelations(const std::vector<int32_t>& factions, const std::vector<float>& values) {
        BaseProfile::StoreArray(factions, FactionsManager::PlayerRelationsFactionsArrayName);
        BaseProfile::StoreArray(values, FactionsManager::PlayerRelationsValuesArrayName);
    }
};

// Also depends on the previous test's manager being forgotten when its world was torn down;
// otherwise the first call would find it and not throw.
TEST_F(FactionsTest, InstanceThrowsWithoutAManager) {
    try {
        FactionsManager::Instance();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "FactionsManager is not initialized");
    }
    FactionsManager& m = Manager();
    EXPECT_EQ(&FactionsManager::Instance(), &m);
}

TEST_F(FactionsTest, RelationsBetweenFactions) {
    FactionsManager& m = Manager({{Faction::Gang, Faction::Mafia, Relations::Hostile}},
                                 {{Faction::Gang, -12.f}, {Faction::Yakuza, 10.f}});
    struct Case {
        Faction a, b;
        Relations expected;
    };
    // The rules apply in this order. NoneFaction is neutral to everyone, even itself, so it comes
    // before the rule that a faction is friendly to itself. Next comes the player on either side,
    // judged by standing: -12 is hostile, 10 is friendly, and no record counts as 0, which is
    // neutral. Two different NPC factions use the table in either order, and an unlisted pair is
    // neutral.
    const Case cases[] = {
        {Faction::NoneFaction, Faction::Player, Relations::Neutral},
        {Faction::Gang, Faction::NoneFaction, Relations::Neutral},
        {Faction::NoneFaction, Faction::NoneFaction, Relations::Neutral},
        {Faction::Police, Faction::Police, Relations::Friendly},
        {Faction::Player, Faction::Player, Relations::Friendly},
        {Faction::Player, Faction::Gang, Relations::Hostile},
        {Faction::Yakuza, Faction::Player, Relations::Friendly},
        {Faction::Player, Faction::Military, Relations::Neutral},
        {Faction::Mafia, Faction::Gang, Relations::Hostile},
        {Faction::Mafia, Faction::Yakuza, Relations::Neutral},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.GetRelations(c.a, c.b), c.expected) << engine::EnumName(c.a) << " / " << engine::EnumName(c.b);
}

TEST_F(FactionsTest, AnUnlistedPairIsAddedAsNeutralEvenForOneFaction) {
    FactionsManager& m = Manager();
    // GetRelations answers for equal factions without touching the table. GetNpcRelations goes
    // straight to it, so the same question gives neutral there and leaves a record behind. Asking
    // twice must find that record rather than add another.
    EXPECT_EQ(m.GetRelations(Faction::Police, Faction::Police), Relations::Friendly);
    EXPECT_TRUE(m.NpcRelationsList.empty());
    EXPECT_EQ(m.GetNpcRelations(Faction::Police, Faction::Police), Relations::Neutral);
    ASSERT_EQ(m.NpcRelationsList.size(), 1u);
    EXPECT_EQ(m.GetNpcRelations(Faction::Police, Faction::Police), Relations::Neutral);
    EXPECT_EQ(m.NpcRelationsList.size(), 1u);
    m.GetRelations(Faction::Mafia, Faction::Gang);
    // The pair was asked for as Mafia and Gang and is checked the other way round, since a record
    // has no direction.
    EXPECT_TRUE(m.NpcRelationsList.back().Holds(Faction::Gang, Faction::Mafia));
}

TEST_F(FactionsTest, StandingsAreSetByGradeAndChangedByAmount) {
    FactionsManager& m = Manager();
    // The two overloads behave differently. An amount is added, so 4 + 4 = 8, or 0.8 once divided
    // by 10. A grade replaces the value, so Hostile turns 8 into -10 rather than subtracting from
    // it. No limit applies to amounts: -10 - 30 = -40.
    m.ChangePlayerRelations(Faction::Rednecks, 4.f);
    m.ChangePlayerRelations(Faction::Rednecks, 4.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Rednecks), 8.f);
    EXPECT_FLOAT_EQ(m.GetPlayerRelationNormalized(Faction::Rednecks), 0.8f);
    m.ChangePlayerRelations(Faction::Rednecks, Relations::Hostile);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Rednecks), -10.f);
    EXPECT_EQ(m.GetPlayerRelations(Faction::Rednecks), Relations::Hostile);
    m.ChangePlayerRelations(Faction::Rednecks, -30.f);  // unbounded
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Rednecks), -40.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Boss), 0.f);  // a new record
}

TEST_F(FactionsTest, FriendlyFactionsFollowTheRoot) {
    FactionsManager& m = Manager(PoliceFriends());
    // The change reaches the friends of the police but not the police themselves, so a caller who
    // wants both has to change the root separately.
    m.ChangeFriendlyFactionsRelation(Faction::Police, 3.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Civilian), 3.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Military), 3.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Gang), 0.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), 0.f);  // the same-faction entry is skipped
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::NoneFaction), 0.f);
    // The grade overload is passed on as a grade: the friends go from 3 straight to -10.
    m.ChangeFriendlyFactionsRelation(Faction::Police, Relations::Hostile);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Civilian), -10.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Military), -10.f);
}

TEST_F(FactionsTest, TenCrimesMakeFiveStarsAndTheEleventhOnlyRestartsTheCalm) {
    FactionsManager& m = Manager(PoliceFriends());
    // Each crime takes one point from the police and from their friends, so ten bring both to -10.
    // A star is two points, which makes 10 / 2 = 5.
    for (int i = 0; i < 10; ++i) m.CommitedACrime();
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -10.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Civilian), -10.f);
    EXPECT_EQ(m.GetWantedLevel(), 5);

    // The late crime comes before the 20 s of calm are over, so nothing has recovered yet. At -10
    // it takes no more points, but the calm starts again from here, and recovery is seen only
    // after 19 + 3 = 22 s.
    Seconds(15.f);
    m.CommitedACrime();
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -10.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Civilian), -10.f);
    Seconds(19.f);  // 34 s after the first crimes, 19 s after the last
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -10.f);
    Seconds(3.f);
    EXPECT_GT(m.GetPlayerRelationsValue(Faction::Police), -10.f);
}

TEST_F(FactionsTest, RecoveryStartsAfterTwentySecondsOfCalmAtHalfAPointASecond) {
    FactionsManager& m = Manager(PoliceFriends());
    // This direct change touches the police alone, and the crime then lowers both. The police
    // stand at -3 and the civilians at -1, a gap of 2 that the checks below rely on.
    m.ChangePlayerRelations(Faction::Police, -2.f);
    m.CommitedACrime();
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -3.f);
    EXPECT_EQ(m.GetWantedLevel(), 1);  // trunc(1.5)

    Seconds(19.5f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -3.f);
    // The test allows a range because the rises come in ticks whose exact moment within the
    // interval is not fixed here.
    Seconds(2.f);  // 21.5 s: one or two half points back
    const float early = m.GetPlayerRelationsValue(Faction::Police);
    EXPECT_GE(early, -2.5f - 1e-6f);
    EXPECT_LE(early, -2.f + 1e-6f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Civilian), early + 2.f);
    // Six rises of 0.5 bring the police from -3 to 0, where recovery stops for everyone. The
    // civilians rise in step from -1 to 2, so they can end above zero, and the ten further seconds
    // change neither.
    Seconds(5.f);  // 26.5 s: six rises in all
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), 0.f);
    EXPECT_EQ(m.GetWantedLevel(), 0);
    Seconds(10.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), 0.f);  // never above 0
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Civilian), 2.f);
}

TEST_F(FactionsTest, TheSlidersShowStarsAndHowFarBelowZeroThePoliceStandingIs) {
    engine::SceneObject& o = world->CreateObject("Factions");
    o.SetActive(false);
    auto* m = o.AddComponent<FactionsManager>();
    auto* stars = world->CreateObject("Stars").AddComponent<engine::Slider>();
    auto* sub = world->CreateObject("Sub").AddComponent<engine::Slider>();
    // The sliders are attached while the object is off, because the creation hook sets their
    // maximum and first value.
    m->CopRelationSlider.Reset(stars);
    m->CopRelationSubSlider.Reset(sub);
    o.SetActive(true);
    EXPECT_EQ(stars->MaxValue, 5.f);
    EXPECT_EQ(sub->MaxValue, 10.f);
    EXPECT_EQ(stars->Value(), 0.f);
    EXPECT_EQ(sub->Value(), 0.f);

    struct Case {
        float change;
        float stars, sub;
    };
    // Cumulative changes of the police standing.
    const Case cases[] = {{-3.f, 1.f, 3.f}, {-1.f, 2.f, 4.f}, {-6.f, 5.f, 10.f}, {-4.f, 5.f, 10.f},
                          {14.5f, 0.f, 0.f}, {6.f, 0.f, 0.f}};
    // The standing runs through -3, -4, -10, -14, 0.5 and 6.5. Stars are the points below zero
    // halved and cut to a whole number, so -3 gives 1 and -4 gives 2; the second slider shows the
    // points themselves. At -14 both stay at their maximum, and above zero both show 0.
    for (const Case& c : cases) {
        m->ChangePlayerRelations(Faction::Police, c.change);
        EXPECT_EQ(stars->Value(), c.stars) << "standing " << m->GetPlayerRelationsValue(Faction::Police);
        EXPECT_EQ(sub->Value(), c.sub) << "standing " << m->GetPlayerRelationsValue(Faction::Police);
    }
    // A grade overwrites the 6.5 reached above with -10, and Neutral further down writes 0, so the
    // display has to follow this overload as well.
    m->ChangePlayerRelations(Faction::Police, Relations::Hostile);
    EXPECT_EQ(stars->Value(), 5.f);
    m->ChangePlayerRelations(Faction::Gang, -40.f);  // other factions leave the display alone
    m->ChangePlayerRelations(Faction::Police, Relations::Neutral);
    EXPECT_EQ(stars->Value(), 0.f);
    EXPECT_EQ(sub->Value(), 0.f);
}

TEST_F(FactionsTest, APositivePoliceStandingIsNotWanted) {
    FactionsManager& m = Manager({}, {{Faction::Police, 10.f}});
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), 10.f);
    EXPECT_EQ(m.GetWantedLevel(), 0);
    // Twelve crimes all count, because the standing starts at 10 and ends at -2 without reaching
    // the lower limit. The stars depend on the points below zero, not on the number of crimes.
    for (int i = 0; i < 12; ++i) m.CommitedACrime();
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -2.f);
    EXPECT_EQ(m.GetWantedLevel(), 1);
}

TEST_F(FactionsTest, EachPersonCountsOncePerLife) {
    auto* pool = world->CreateObject("PoolManager").AddComponent<PoolManager>();
    world->CreateObject("Events").AddComponent<GameEventManager>();
    engine::SceneObject& walker = engine::TemplateLibrary::Of(*world).Create("Walker");
    walker.AddComponent<HitEntity>()->Faction = Faction::Civilian;
    FactionsManager& m = Manager(PoliceFriends());

    engine::SceneObject* person = pool->GetFromPool(&walker);
    ASSERT_NE(person, nullptr);
    HitEntity* victim = person->GetComponent<HitEntity>();
    // The civilian is a friend of the police by the table, which makes the attack a crime. The
    // second attack on the same person adds nothing.
    m.PlayerAttackHuman(victim);
    m.PlayerAttackHuman(victim);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -1.f);

    // Back to the pool and out again: a new life, a new crime.
    ASSERT_TRUE(pool->ReturnToPool(person));
    // The pool hands out the very same object, so the victim pointer stays valid. It also means
    // the manager must have forgotten this person on the return, since the address alone cannot
    // tell the two lives apart.
    ASSERT_EQ(pool->GetFromPool(&walker), person);
    m.PlayerAttackHuman(victim);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -2.f);
}

TEST_F(FactionsTest, HurtingSomeoneThePoliceDoNotLikeIsNoCrime) {
    FactionsManager& m = Manager(PoliceFriends());
    HitEntity& gangster = *world->CreateObject("Gangster").AddComponent<HitEntity>();
    gangster.Faction = Faction::Gang;
    HitEntity& biker = *world->CreateObject("Biker").AddComponent<HitEntity>();
    biker.Faction = Faction::Rednecks;  // not in the table: added as neutral
    // Only a victim who is friendly with the police makes a crime: the gangster is hostile to
    // them, the biker neutral, and a null victim is ignored.
    m.PlayerAttackHuman(&gangster);
    m.PlayerAttackHuman(&biker);
    m.PlayerAttackHuman(nullptr);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), 0.f);
    // An unpooled person still counts once.
    HitEntity& civilian = *world->CreateObject("Civilian").AddComponent<HitEntity>();
    civilian.Faction = Faction::Civilian;
    m.PlayerAttackHuman(&civilian);
    m.PlayerAttackHuman(&civilian);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -1.f);
}

TEST_F(FactionsTest, SavingSkipsPoliceAndCivilians) {
    FactionsManager& m = Manager();
    m.ChangePlayerRelations(Faction::Gang, -4.f);
    m.ChangePlayerRelations(Faction::Police, -8.f);
    m.ChangePlayerRelations(Faction::Civilian, 2.f);
    // Saving leaves out the police and the civilians, so one pair is left. The keys below are
    // written out in full, which ties the test to the names under which standings are stored.
    m.SavePlayerRelations();
    EXPECT_EQ(BaseProfile::ResolveArray<int32_t>("PlayerRelationsFactions"),
              (std::optional<std::vector<int32_t>>{{int32_t(Faction::Gang)}}));
    EXPECT_EQ(BaseProfile::ResolveArray<float>("PlayerRelationsValues"),
              (std::optional<std::vector<float>>{{-4.f}}));
}

TEST_F(FactionsTest, ANewGameForgetsTheStoredStandings) {
    StoreRelations({int32_t(Faction::Gang), int32_t(Faction::Mafia)}, {-4.f, 6.f});
    FactionsManager::ClearPlayerRelations();
    // Array elements lie under the array's name followed by their index: this is the first
    // faction, and the next line is the second value. After clearing, the tuning's default of 5
    // applies to the gang, and the mafia starts from 0.
    EXPECT_FALSE(BaseProfile::HasKey("PlayerRelationsFactions0"));
    EXPECT_FALSE(BaseProfile::HasKey("PlayerRelationsValues1"));
    FactionsManager& m = Manager({}, {{Faction::Gang, 5.f}});
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Gang), 5.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Mafia), 0.f);
}

TEST_F(FactionsTest, StoredStandingsReplaceTheListAndDefaultsFillTheRest) {
    // The stored list includes the police, although saving leaves them out, so this shows that
    // loading filters them as well. The stored -4 for the gang wins over the default of 5, and the
    // factions without a stored value take their defaults.
    StoreRelations({int32_t(Faction::Gang), int32_t(Faction::Police), int32_t(Faction::Mafia)}, {-4.f, -8.f, 6.f});
    FactionsManager& m = Manager({}, {{Faction::Gang, 5.f}, {Faction::Police, -1.f}, {Faction::Yakuza, 3.f}});
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Gang), -4.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Mafia), 6.f);
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Police), -1.f);  // never loaded: the default
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Yakuza), 3.f);
}

TEST_F(FactionsTest, WithNothingStoredTheDefaultsStand) {
    // Stored but empty arrays must act like no saved game and not wipe the defaults.
    StoreRelations({}, {});
    FactionsManager& m = Manager({}, {{Faction::Gang, 5.f}});
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Gang), 5.f);
}

TEST_F(FactionsTest, StandingsSurviveASceneChange) {
    {
        FactionsManager& m = Manager();
        m.ChangePlayerRelations(Faction::Military, -6.5f);
        m.SavePlayerRelations();
        // Destruction takes effect with the frame that follows. The inner scope keeps the old
        // reference from being used after that, and the second manager can get the value only from
        // the store.
        world->Destroy(&m.Owner());
        Frames(1);
    }
    FactionsManager& m = Manager();
    EXPECT_EQ(m.GetPlayerRelationsValue(Faction::Military), -6.5f);
}

TEST_F(FactionsTest, UnequalStoredArraysAreReadUpToTheShorter) {
    struct Case {
        std::vector<int32_t> factions;
        std::vector<float> values;
        std::vector<PlayerRelations> expected;
        bool logged;
    };
    const int32_t gang = int32_t(Faction::Gang), mafia = int32_t(Faction::Mafia), boss = int32_t(Faction::Boss);
    // As many pairs are read as the shorter array holds. In the last case 99 is no faction, so it
    // is skipped together with its value: the mafia keeps -3 from its own index and does not slide
    // to -2.
    const Case cases[] = {
        {{gang, mafia, boss}, {-1.f, -2.f}, {{Faction::Gang, -1.f}, {Faction::Mafia, -2.f}}, true},
        {{gang}, {-1.f, -2.f, -3.f}, {{Faction::Gang, -1.f}}, true},
        {{gang, mafia}, {}, {}, true},
        {{gang, 99, mafia}, {-1.f, -2.f, -3.f}, {{Faction::Gang, -1.f}, {Faction::Mafia, -3.f}}, true},
    };
    for (const Case& c : cases) {
        engine::Preferences().Close();
        // Each case gets a store in a new folder, so what one case saved cannot be loaded by the
        // next.
        ASSERT_TRUE(engine::Preferences().Open(testing_support::MakeTempFolder("factions") + "/preferences.db"));
        StoreRelations(c.factions, c.values);
        engine::LogCapture log;
        FactionsManager& m = Manager();
        // Reading back through a save shows just the records that were loaded; asking for a
        // standing would add a record for a missing faction.
        m.SavePlayerRelations();
        const auto factions = BaseProfile::ResolveArray<int32_t>("PlayerRelationsFactions");
        const auto values = BaseProfile::ResolveArray<float>("PlayerRelationsValues");
        std::vector<PlayerRelations> read;
        // Nothing may have been stored when no pair was loaded, and then the list stays empty.
        // Indexing the values by the factions' length relies on one save having written both
        // arrays.
        if (factions)
            for (size_t i = 0; i < factions->size(); ++i) read.emplace_back(Faction((*factions)[i]), (*values)[i]);
        ASSERT_EQ(read.size(), c.expected.size()) << c.factions.size() << " factions, " << c.values.size() << " values";
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].NpcFaction, c.expected[i].NpcFaction);
            EXPECT_EQ(read[i].RelationValue, c.expected[i].RelationValue);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.logged);
        world->Destroy(&m.Owner());
        Frames(1);
    }
}

}  // namespace
