/*
 * Follows a HitEntity through its life: a hit is recorded, reduced by defence and taken from
 * health, a deadly one is announced through a chain of callbacks, and Initialization or Resurrect
 * brings the entity back. Tests that care about callbacks use Record(), which makes the entity
 * write them to a journal whose exact contents are then compared. Deaths also pass through two
 * shared managers: EntityManager, which knows the registered and the killed entities, and
 * GameEventManager, the bus that tells its listeners about kills. The main fixture sets up that
 * bus with one listener, and the last test runs without it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/SceneLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/LogCapture.h"
#include "engine/math/Quaternion.h"
#include "game/combat/EntityManager.h"
#include "game/combat/sfx/SparksHitEffect.h"
#include "game/missions/GameEventManager.h"
#include "game/player/body/HitEntity.h"
#include "game/player/body/Human.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Points at the running fixture's journal, and is null outside SetUp and TearDown, when Note()
// drops its text.
std::vector<std::string>* g_journal = nullptr;
void Note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

// Hears kills on the game-event bus.
struct KillListener : Achievement {
    // The text captures the state at the moment of the call: "dead" appears only if the Dead flag
    // is already set, "killed" only if EntityManager already counts the victim as killed.
    // Comparing the text therefore also checks that both were done before the bus was told.
    void NpcKilledEvent(const glm::vec3&, game::Faction faction, HitEntity* victim, HitEntity* killer) override {
        Note("NpcKilledEvent " + std::string(engine::EnumName(faction)) + (victim && victim->Dead ? " dead" : "") +
             (victim && EntityManager::Instance().EntityWasKilled(*victim) ? " killed" : "") +
             (killer ? " by " + killer->Owner().Name() : ""));
    }
};

class HitEntityTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_journal = &journal;
        auto& events = world->CreateObject("Events");
        bus = events.AddComponent<GameEventManager>();
        bus->activeAchievements.emplace_back(events.AddComponent<KillListener>());
    }
    void TearDown() override {
        // The base class is torn down while the pointer is still set, so a callback raised during
        // teardown writes into a journal that still exists.
        WorldTest::TearDown();
        g_journal = nullptr;
    }
    HitEntity& Entity(const std::string& name, float health = 100.f) {
        auto* e = world->CreateObject(name).AddComponent<HitEntity>();
        e->Health.Setup(health, health);
        return *e;
    }
    // Records every callback of the entity into the journal.
    void Record(HitEntity& e) {
        e.OnHitEvent.Add([](HitEntity* disturber) { Note("OnHitEvent" + (disturber ? " " + disturber->Owner().Name() : "")); });
        e.DiedEvent.Add([] { Note("DiedEvent"); });
        e.ResurrectedEvent.Add([] { Note("ResurrectedEvent"); });
        e.AddDamageEvent([](float damage, HitEntity*) { Note("DamageEvent " + std::to_string(int(damage))); });
    }
    // The position (1, 2, 3) and the direction are fixed; the effect test relies on that position.
    static void Hit(HitEntity& e, float damage, DamageType type = DamageType::Bullet, HitEntity* owner = nullptr,
                    float reduction = 0.f) {
        e.OnHit(type, owner, damage, glm::vec3(1, 2, 3), glm::vec3(0, 0, 1), reduction);
    }

    std::vector<std::string> journal;
    GameEventManager* bus = nullptr;
};

TEST_F(HitEntityTest, ConstructedValues) {
    HitEntity& e = *world->CreateObject("E").AddComponent<HitEntity>();
    EXPECT_EQ(e.Health.Name, "Health");
    EXPECT_EQ(e.Health.Max, 100.f);
    EXPECT_EQ(e.Health.RegenPerSecond, 0.f);
    EXPECT_EQ(e.KilledByAbillity, WeaponNameList::None);
    EXPECT_EQ(e.ExperienceForAKill, 100.f);
    // This checks reserved room, not entries: ten primitives fit before the list has to
    // reallocate.
    EXPECT_GE(e.Defence.defencePrimitives.capacity(), 10u);
    EXPECT_FALSE(e.IsDead());
}

TEST_F(HitEntityTest, DamageIsReducedByDefenceLessTheReduction) {
    struct Case {
        float defence, minLimit, reduction, healthLeft;
    };
    // The blocked share is the defence less the reduction, but not below 0. The first row blocks
    // 0.4 of 50, so 30 is taken and 70 is left; the third blocks 1 - 0.25 = 0.75, so 12.5 is taken
    // and 87.5 is left.
    const Case cases[] = {
        {0.4f, 0.f, 0.f, 70.f},     // 30 taken
        {0.4f, 0.f, 0.5f, 50.f},    // reduction above the defence: full damage
        {1.f, 0.f, 0.25f, 87.5f},   // 0.75 blocked
        {1.f, 0.f, 0.f, 100.f},     // everything blocked
        {0.4f, 0.f, 0.4f, 50.f},    // reduction equal to the defence
        {-0.5f, -1.f, 0.f, 50.f},   // below 0 blocks nothing and adds nothing
    };
    for (const Case& c : cases) {
        HitEntity& e = Entity("E");
        // The minimum has to be lowered before the write, because SetValue would otherwise clamp
        // the -0.5 of the last row to 0.
        e.Defence.MinLimit = c.minLimit;
        e.Defence.SetValue(DamageType::Bullet, c.defence);
        Hit(e, 50.f, DamageType::Bullet, nullptr, c.reduction);
        EXPECT_FLOAT_EQ(e.Health.Current, c.healthLeft) << "defence " << c.defence << ", reduction " << c.reduction;
        // LastDamage holds what was left after defence, not the 50 that was dealt, so it is 0 when
        // everything is blocked.
        EXPECT_FLOAT_EQ(e.LastDamage, 100.f - c.healthLeft);
        EXPECT_EQ(e.LastDamageType, DamageType::Bullet);
    }
}

TEST_F(HitEntityTest, DefenceOfAnotherTypeDoesNotBlock) {
    HitEntity& e = Entity("E");
    e.Defence.SetValue(DamageType::Explosion, 1.f);
    Hit(e, 50.f, DamageType::Bullet);
    EXPECT_FLOAT_EQ(e.Health.Current, 50.f);
}

TEST_F(HitEntityTest, TheKillingHitRaisesItsCallbacksInOrder) {
    // The hero is a human body.
    HitEntity& shooter = *world->CreateObject("Shooter").AddComponent<Human>();
    // PlayerKillEvent is raised only for kills by the registered player, so the shooter has to be
    // registered before the deadly hit.
    EntityManager::Instance().RegisterPlayer(shooter);
    EntityManager::Instance().PlayerKillEvent.Add(&shooter.Owner(), [](HitEntity* victim) {
        Note("PlayerKillEvent " + victim->Owner().Name() + (victim->Dead ? " dead" : ""));
    });
    HitEntity& victim = Entity("Victim", 40.f);
    victim.Faction = game::Faction::Gang;
    // This registers the victim, so the last check can show that death takes it out of the
    // register. Passing false keeps the 40 health instead of refilling it.
    victim.Initialization(false);
    // Recording has to come after Initialization, which drops the DiedEvent listeners.
    Record(victim);

    Hit(victim, 25.f, DamageType::Bullet, &shooter);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnHitEvent Shooter", "DamageEvent 25"}));
    journal.clear();

    // The first hit left 15 health, so this one kills. Health stops at 0, yet the damage callback
    // still reports the full 25, and it comes last, after all the death callbacks.
    Hit(victim, 25.f, DamageType::Bullet, &shooter);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnHitEvent Shooter", "PlayerKillEvent Victim dead", "DiedEvent",
                                                 "NpcKilledEvent Gang dead killed by Shooter", "DamageEvent 25"}));
    EXPECT_TRUE(victim.IsDead());
    EXPECT_EQ(victim.Health.Current, 0.f);
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(victim));
    EXPECT_FALSE(EntityManager::Instance().IsRegistered(victim));
}

TEST_F(HitEntityTest, AKillByAnyoneButTheHeroRaisesNoPlayerKill) {
    HitEntity& hero = Entity("Hero");
    EntityManager::Instance().RegisterPlayer(hero);
    int playerKills = 0;
    EntityManager::Instance().PlayerKillEvent.Add(&hero.Owner(), [&](HitEntity*) { ++playerKills; });
    HitEntity& other = Entity("Other");
    HitEntity& victim = Entity("Victim");
    victim.Initialization(true);
    Hit(victim, 500.f, DamageType::Bullet, &other);
    // This death has no killer at all, so both another entity and a null owner are covered.
    Entity("Ownerless").Die();
    EXPECT_EQ(playerKills, 0);
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(victim));
}

TEST_F(HitEntityTest, AHitOnADeadEntityChangesNothing) {
    auto& sparks = *world->CreateObject("Sparks").AddComponent<SparksHitEffect>();
    HitEntity& killer = Entity("Killer");
    HitEntity& other = Entity("Other");
    HitEntity& e = Entity("E");
    e.HitEffect = HitEffectType::Sparks;
    e.Die(&killer);
    ASSERT_TRUE(e.IsDead());
    // Put back at the origin so that any later move would show that the effect had been played
    // again.
    sparks.GetTransform().SetPosition(glm::vec3(0.f));
    Record(e);
    // The fixture's listener has already noted the kill made by Die() above.
    journal.clear();

    e.OnHit(DamageType::Explosion, &other, 10.f, glm::vec3(5, 5, 5), glm::vec3(1, 0, 0), 0.f);
    e.OnHitCustom(10.f);
    EXPECT_FALSE(e.OnHealthPickUp(30.f));
    e.OnDie();
    EXPECT_EQ(e.LastHitOwner.Get(), &killer);
    // Instant was recorded by Die(); the Explosion hit must not replace it.
    EXPECT_EQ(e.LastDamageType, DamageType::Instant);
    EXPECT_EQ(e.Health.Current, 0.f);
    EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(0.f));
    EXPECT_TRUE(journal.empty());
}

TEST_F(HitEntityTest, AnImmortalEntityRecordsTheHitAndShowsItButNeverSuffers) {
    auto& sparks = *world->CreateObject("Sparks").AddComponent<SparksHitEffect>();
    HitEntity& attacker = Entity("Attacker");
    HitEntity& e = Entity("E");
    e.Immortal = true;
    e.HitEffect = HitEffectType::Sparks;
    Record(e);

    e.OnHit(DamageType::MeleeHit, &attacker, 500.f, glm::vec3(4, 5, 6), glm::vec3(0, 1, 0), 0.f);
    // The hit is recorded at its full 500 although no health is lost. These checks come before
    // Die() below, which is an Instant hit itself.
    EXPECT_EQ(e.LastDamage, 500.f);
    EXPECT_EQ(e.LastHitOwner.Get(), &attacker);
    EXPECT_EQ(e.LastDamageType, DamageType::MeleeHit);
    EXPECT_EQ(e.LastHitVector, glm::vec3(0, 1, 0));
    EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(4, 5, 6));

    e.Die();
    e.OnHitCustom(500.f);
    EXPECT_EQ(e.Health.Current, 100.f);
    EXPECT_FALSE(e.IsDead());
    EXPECT_TRUE(journal.empty());
}

TEST_F(HitEntityTest, DieIsAnInstantHitOfTwiceTheHealth) {
    struct Case {
        float instantDefence;
        bool dies;
        float healthLeft;
    };
    // Die() deals 200 to an entity with 100 health. A defence of 0.5 lets exactly 100 through,
    // which still kills; 0.6 lets 80 through and leaves 20. An entity with enough Instant defence
    // therefore survives Die().
    const Case cases[] = {{0.f, true, 0.f}, {0.5f, true, 0.f}, {0.6f, false, 20.f}, {1.f, false, 100.f}};
    for (const Case& c : cases) {
        HitEntity& e = Entity("E");
        e.Defence.SetValue(DamageType::Instant, c.instantDefence);
        e.Die();
        EXPECT_EQ(e.IsDead(), c.dies) << "Instant defence " << c.instantDefence;
        EXPECT_NEAR(e.Health.Current, c.healthLeft, 1e-4f) << "Instant defence " << c.instantDefence;
        EXPECT_EQ(e.LastDamageType, DamageType::Instant);
        EXPECT_EQ(e.LastHitOwner.Get(), nullptr);
    }
    HitEntity& killer = Entity("Killer");
    HitEntity& e = Entity("E");
    e.Die(&killer);
    EXPECT_TRUE(e.IsDead());
    EXPECT_EQ(e.LastHitOwner.Get(), &killer);
}

TEST_F(HitEntityTest, CustomDamageSkipsDefenceRecordAndCallbacksButStillKills) {
    HitEntity& e = Entity("E", 30.f);
    // Full Instant defence would stop Die() completely, so the health lost below shows that custom
    // damage does not consult it.
    e.Defence.SetValue(DamageType::Instant, 1.f);
    Record(e);
    e.OnHitCustom(20.f);
    EXPECT_FLOAT_EQ(e.Health.Current, 10.f);
    EXPECT_EQ(e.LastDamage, 0.f);
    EXPECT_TRUE(journal.empty());
    e.OnHitCustom(20.f);
    EXPECT_TRUE(e.IsDead());
    // Only the death is announced: the deadly custom hit raises neither OnHitEvent nor
    // DamageEvent, and no killer is named.
    EXPECT_EQ(journal, (std::vector<std::string>{"DiedEvent", "NpcKilledEvent NoneFaction dead killed"}));
}

TEST_F(HitEntityTest, HealthPickUpHealsOnlyALivingHurtEntityAndAnswersFalse) {
    HitEntity& e = Entity("E");
    // The answer is false whether or not health was restored, so a caller cannot tell from it if
    // the pick-up was used. Here nothing is missing; later 50 rises to 80, and the next 30 is cut
    // off at the maximum of 100.
    EXPECT_FALSE(e.OnHealthPickUp(30.f));
    EXPECT_EQ(e.Health.Current, 100.f);
    Hit(e, 50.f);
    EXPECT_FALSE(e.OnHealthPickUp(30.f));
    EXPECT_EQ(e.Health.Current, 80.f);
    EXPECT_FALSE(e.OnHealthPickUp(30.f));
    EXPECT_EQ(e.Health.Current, 100.f);
}

TEST_F(HitEntityTest, InitializationDropsDeathListenersAndRegistersAgain) {
    HitEntity& e = Entity("E");
    Record(e);
    e.Die();
    ASSERT_TRUE(EntityManager::Instance().EntityWasKilled(e));
    journal.clear();

    // Raising the maximum shows that the refill goes to the current Max, not to the health the
    // entity was created with.
    e.Health.Max = 150.f;
    e.Initialization(true);
    EXPECT_FALSE(e.IsDead());
    EXPECT_EQ(e.Health.Current, 150.f);
    EXPECT_EQ(e.LastDamageType, DamageType::Instant);
    EXPECT_TRUE(EntityManager::Instance().IsRegistered(e));
    EXPECT_FALSE(EntityManager::Instance().EntityWasKilled(e));

    // The damage is twice the new 150, hence 300. Code that needs DiedEvent has to subscribe again
    // after each Initialization.
    e.Die();
    // The old DiedEvent listener is gone; the hit and damage listeners stay.
    EXPECT_EQ(journal, (std::vector<std::string>{"OnHitEvent", "NpcKilledEvent NoneFaction dead killed", "DamageEvent 300"}));
}

TEST_F(HitEntityTest, InitializationCanKeepTheHealth) {
    HitEntity& e = Entity("E");
    Hit(e, 60.f);
    // The entity is hurt first, because a refill would read 100 here instead of 40.
    e.Initialization(false);
    EXPECT_EQ(e.Health.Current, 40.f);
}

TEST_F(HitEntityTest, ResurrectBringsOnlyADeadEntityBack) {
    HitEntity& e = Entity("E");
    Record(e);
    Hit(e, 30.f);
    journal.clear();
    // The entity is alive with 70 health, so the call neither heals it nor raises
    // ResurrectedEvent.
    e.Resurrect();
    EXPECT_EQ(e.Health.Current, 70.f);
    EXPECT_TRUE(journal.empty());

    e.Die();
    journal.clear();
    // From death, the health returns to full and EntityManager no longer counts the entity as
    // killed.
    e.Resurrect();
    EXPECT_FALSE(e.IsDead());
    EXPECT_EQ(e.Health.Current, 100.f);
    EXPECT_FALSE(EntityManager::Instance().EntityWasKilled(e));
    EXPECT_EQ(journal, (std::vector<std::string>{"ResurrectedEvent"}));
}

TEST_F(HitEntityTest, RemovedDamageListenersAreNotCalled) {
    HitEntity& e = Entity("E");
    int calls = 0;
    // The handle has to be kept, since two lambdas cannot be compared and the listener could not
    // be found again without it.
    engine::EventHandle h = e.AddDamageEvent([&](float, HitEntity*) { ++calls; });
    Hit(e, 10.f);
    e.RemoveDamageEvent(h);
    Hit(e, 10.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(HitEntityTest, DeadByDamageComparesWithTheCurrentHealth) {
    HitEntity& e = Entity("E", 40.f);
    EXPECT_FALSE(e.DeadByDamage(39.9f));
    // The comparison includes equality: damage that exactly matches the remaining health counts as
    // deadly.
    EXPECT_TRUE(e.DeadByDamage(40.f));
}

TEST_F(HitEntityTest, ShootOffsetIsTurnedIntoWorldAxes) {
    HitEntity& e = Entity("E");
    e.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    e.GetTransform().SetEulerAngles(glm::vec3(0, 90, 0));
    e.SetNPCShootVectorOffset(glm::vec3(0, 1.5f, 2));
    EXPECT_EQ(e.NpcShootVectorOffset, glm::vec3(0, 1.5f, 2));
    // Built from the entity's own axes, so the check does not depend on which way a positive yaw
    // turns. The position (10, 0, 0) must not appear in the result, because it is an offset and
    // not a point in the world.
    const glm::vec3 expected = e.GetTransform().Up() * 1.5f + e.GetTransform().Forward() * 2.f;
    const glm::vec3 offset = e.NPCShootVectorOffset();
    EXPECT_NEAR(offset.x, expected.x, 1e-5f);
    EXPECT_NEAR(offset.y, 1.5f, 1e-5f);
    EXPECT_NEAR(offset.z, expected.z, 1e-5f);
    EXPECT_NEAR(std::abs(offset.x), 2.f, 1e-5f);  // forward turned onto the x axis
}

TEST_F(HitEntityTest, AHitPlaysTheEntitysEffectWhenTheSceneHasIt) {
    HitEntity& e = Entity("E");
    e.HitEffect = HitEffectType::Sparks;
    Hit(e, 1.f);  // no sparks in the scene: nothing happens
    auto& sparks = *world->CreateObject("Sparks").AddComponent<SparksHitEffect>();
    Hit(e, 1.f);
    EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(1, 2, 3));
    e.HitEffect = HitEffectType::Blood;
    // Moved away from (1, 2, 3), so that sparks wrongly played for a Blood hit would be noticed.
    sparks.GetTransform().SetPosition(glm::vec3(0.f));
    Hit(e, 1.f);
    EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(0.f));
}

TEST_F(HitEntityTest, EditorFieldsComeFromContent) {
    // MainCollider is given as an object's name and resolves to the BoxCollider on that object.
    // Defence sets only MinLimit, so MaxLimit has to keep its default of 1.
    testing_support::WriteFile(contentDir, "Scenes/Street.json", R"({"objects":[
      {"name":"Cop","components":[{"type":"BoxCollider"},{"type":"HitEntity","fields":{
          "Faction":"Police","MainCollider":"Cop","HitEffect":"Sparks","Immortal":true,
          "Health":{"Name":"Health","Max":250,"Current":250},
          "Defence":{"defencePrimitives":[{"DamageType":"Bullet","DefenceMultiplier":0.5}],"MinLimit":-1},
          "ExperienceForAKill":40,"NpcShootVectorOffset":[0,1.6,0]}}]}]})");
    // Capturing starts before the load, so errors logged while the scene is read are counted.
    engine::LogCapture log;
    ASSERT_NE(engine::SceneLibrary::Of(*world).LoadNow("Street"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    engine::SceneObject* cop = world->Find("Cop");
    ASSERT_NE(cop, nullptr);
    auto* e = cop->GetComponent<HitEntity>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Faction, game::Faction::Police);
    EXPECT_EQ(e->MainCollider.Get(), cop->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(e->HitEffect, HitEffectType::Sparks);
    EXPECT_TRUE(e->Immortal);
    EXPECT_EQ(e->Health.Max, 250.f);
    EXPECT_EQ(e->Defence.GetValue(DamageType::Bullet), 0.5f);
    EXPECT_EQ(e->Defence.MinLimit, -1.f);
    EXPECT_EQ(e->Defence.MaxLimit, 1.f);
    // Loading a list with a single entry must not lose the room reserved for ten.
    EXPECT_GE(e->Defence.defencePrimitives.capacity(), 10u);
    EXPECT_EQ(e->ExperienceForAKill, 40.f);
    EXPECT_EQ(e->NpcShootVectorOffset, glm::vec3(0, 1.6f, 0));
}

using HitEntityWithoutBus = testing_support::WorldTest;

TEST_F(HitEntityWithoutBus, ADeathWithoutTheBusIsCompleteAndTheMissingBusIsLogged) {
    HitEntity& e = *world->CreateObject("E").AddComponent<HitEntity>();
    // A local journal is used because this fixture does not set the global pointer.
    std::vector<std::string> journal;
    e.DiedEvent.Add([&] { journal.push_back("died"); });
    e.AddDamageEvent([&](float, HitEntity*) { journal.push_back("damage"); });
    engine::LogCapture log;
    EXPECT_NO_THROW(e.Die());
    EXPECT_TRUE(e.IsDead());
    // The bus is told between DiedEvent and the damage callback, so "damage" being present shows
    // that the hit carried on past the missing bus.
    EXPECT_EQ(journal, (std::vector<std::string>{"died", "damage"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameEventManager is not initialized"));
}

}  // namespace
