/*
 * Drops pick-ups through PickUpManager and follows them until they are taken, pushed out by the
 * limit or left behind in an inactive sector. The copies come from a pool, so a pointer stays
 * usable after its pick-up has gone; InWorld tells whether it is out and PickupWasTaked whether it
 * counts as taken. dropedPickup holds the drops that are out, oldest first, and shrinks when one
 * goes back to the pool. Effects are read from the hero's health and stamina, the player's money
 * and the message log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/player/entry/CharacterSensor.h"
#include "game/runtime/sectors/SectorManager.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "PickUpWorld.h"

using namespace game;

namespace {

class PickUpTest : public testing_support::PickUpWorld {
protected:
    // Matches a whole line, so a longer message that merely contains the text does not count.
    bool Contains(const std::string& text) const {
        const std::vector<std::string> texts = LogTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Null counts as gone, so a test that expects false should first make sure the pick-up was
    // made.
    static bool InWorld(const PickUp* p) { return p && p->Owner().ActiveInHierarchy(); }
};

TEST_F(PickUpTest, TheTwentyFirstDropSendsTheOldestBackCountedAsTaken) {
    std::vector<engine::Ref<PickUp>> dropped;
    for (int i = 0; i < 21; ++i) dropped.emplace_back(pickups->GenerateMoneyOnPoint(glm::vec3(float(i), 0.f, 0.f)));
    // Checked first because InWorld is false for null too, and a failed drop would pass for one
    // sent back.
    ASSERT_TRUE(std::all_of(dropped.begin(), dropped.end(), [](const auto& p) { return p.Get(); }));
    EXPECT_EQ(pickups->dropedPickup.size(), 20u);
    EXPECT_FALSE(InWorld(dropped[0].Get())) << "the oldest is back in the pool";
    EXPECT_TRUE(pickups->PickupWasTaked(dropped[0].Get()));
    for (int i = 1; i < 21; ++i) {
        EXPECT_TRUE(InWorld(dropped[size_t(i)].Get())) << i;
        EXPECT_FALSE(pickups->PickupWasTaked(dropped[size_t(i)].Get())) << i;
    }
    // Issued again, the first copy is a new drop: untaken and the newest.
    PickUp* again = pickups->GenerateMoneyOnPoint(glm::vec3(0.f));
    EXPECT_FALSE(pickups->PickupWasTaked(again));
    EXPECT_EQ(pickups->dropedPickup.back().Get(), again);
    // This drop made 21 once more, so the oldest left, the one at x = 1, had to go for the count
    // to stay at 20.
    EXPECT_EQ(pickups->dropedPickup.size(), 20u);
}

TEST_F(PickUpTest, ADropGoneBackToThePoolLeavesTheCountOfDrops) {
    PickUp* first = pickups->GenerateMoneyOnPoint(glm::vec3(0.f));
    PickUp* second = pickups->GenerateMoneyOnPoint(glm::vec3(0.f));
    ASSERT_NE(first, nullptr);
    // Goes to the pool directly, past the manager, which still has to strike the drop off its
    // list.
    pool->ReturnToPool(&first->Owner());
    ASSERT_EQ(pickups->dropedPickup.size(), 1u);
    EXPECT_EQ(pickups->dropedPickup.front().Get(), second);
    EXPECT_FALSE(pickups->PickupWasTaked(first)) << "only a limit's or a hand's return counts as taken";
}

TEST_F(PickUpTest, HealthPacksHealOnlyAHurtHeroByTheirShare) {
    Player& hero = HeroPlayer();
    hero.Health.Setup(50.f, 100.f);
    PickUp* large = pickups->GenerateHealthPackOnPoint(glm::vec3(0.f), PickUpManager::HealthPackType::Large);
    ASSERT_NE(large, nullptr);
    large->TakePickUp();
    // 50 and 80 make 130, held at the maximum of 100. The log line gives the pack's full 80, not
    // the 50 that were gained.
    EXPECT_FLOAT_EQ(hero.Health.Current, 100.f);
    EXPECT_TRUE(Contains("+80HP"));
    EXPECT_FALSE(InWorld(large));
    EXPECT_TRUE(pickups->PickupWasTaked(large));

    PickUp* small = pickups->GenerateHealthPackOnPoint(glm::vec3(0.f), PickUpManager::HealthPackType::Small);
    ASSERT_NE(small, nullptr);
    // A refused pack stays out, untaken and without a log line, so the same one can be tried again
    // below once he is hurt.
    small->TakePickUp();
    EXPECT_TRUE(InWorld(small)) << "at full health the pack stays";
    EXPECT_FALSE(pickups->PickupWasTaked(small));
    EXPECT_FALSE(Contains("+20HP"));

    // 90 and 20 would make 110, so this covers the cap for the small pack as well.
    hero.Health.Setup(90.f, 100.f);
    small->TakePickUp();
    EXPECT_FLOAT_EQ(hero.Health.Current, 100.f) << "never above the maximum";
    EXPECT_TRUE(Contains("+20HP"));
}

TEST_F(PickUpTest, MoneyGivesEightyToAHundredAndTwentyAndEnergyFillsStamina) {
    Player& hero = HeroPlayer();
    bool low = false, high = false;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Seeded before the drop, so the draw repeats for a given seed whether it falls at the
        // drop or at the taking.
        engine::Random::SetSeed(seed);
        // Money adds up over the 60 rounds, so a round is judged by the difference.
        const int32_t before = PlayerInfoManager::Money();
        pickups->GenerateMoneyOnPoint(glm::vec3(0.f))->TakePickUp();
        const int32_t gained = PlayerInfoManager::Money() - before;
        EXPECT_GE(gained, 80);
        EXPECT_LE(gained, 120);
        // Limits alone would also pass for a constant 100; one gain below 90 and one above 110
        // show that the amount really spreads.
        low = low || gained < 90;
        high = high || gained > 110;
    }
    EXPECT_TRUE(low && high) << "the whole range is drawn";

    hero.stats.stamina.Setup(50.f, 70.f);
    pickups->GenerateEnergyOnPoint(glm::vec3(0.f))->TakePickUp();
    EXPECT_FLOAT_EQ(hero.stats.stamina.Current, 70.f) << "35 more, held at the maximum";
    EXPECT_TRUE(Contains("+35 enegry"));
}

TEST_F(PickUpTest, OnlyTheHerosSensorOrHisSidesVehicleTakesAPickUp) {
    // He must be hurt, or packs would stay out whoever touched them. The two takings add 20 each,
    // 50 to 70 to 90, so he still needs the second one.
    HeroPlayer().Health.Setup(50.f, 100.f);
    // Drops a fresh pack for each toucher and hands it the toucher's collider directly; true means
    // that the pack is gone.
    auto touch = [&](engine::SceneObject& toucher) {
        PickUp* pack = pickups->GenerateHealthPackOnPoint(glm::vec3(0.f), PickUpManager::HealthPackType::Small);
        pack->OnTriggerBegin(*toucher.GetComponentInChildren<engine::Collider>());
        return !InWorld(pack);
    };
    // The collider sits on a child and the VehicleStatus on the root, so the pick-up has to look
    // upwards from what touched it to learn the side.
    auto vehicle = [&](const char* name, Faction side) -> engine::SceneObject& {
        engine::SceneObject& car = world->CreateObject(name);
        car.AddComponent<VehicleStatus>()->Faction = side;
        engine::SceneObject& body = world->CreateObject("Body");
        body.GetTransform().SetParent(&car.GetTransform(), false);
        body.AddComponent<engine::BoxCollider>();
        return car;
    };
    engine::SceneObject& sensor = world->CreateObject("CharacterSensor");
    sensor.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    sensor.AddComponent<CharacterSensor>();
    // A collider with neither a sensor nor a vehicle above it.
    engine::SceneObject& passer = world->CreateObject("Passer-by");
    passer.AddComponent<engine::SphereCollider>();

    EXPECT_FALSE(touch(vehicle("Police Car", Faction::Police)));
    EXPECT_FALSE(touch(passer));
    EXPECT_TRUE(touch(vehicle("Hero's Car", Faction::Player)));
    EXPECT_TRUE(touch(sensor));
}

TEST_F(PickUpTest, APickUpLeftInAnInactiveSectorIsGoneAtItsNextCheck) {
    // The sectors follow the main camera over the default grid around the origin.
    engine::SceneObject& viewer = world->CreateObject("Main Camera");
    viewer.SetTag("MainCamera");
    viewer.AddComponent<engine::Camera>();
    auto* sectors = world->CreateObject("Sectors").AddComponent<SectorManager>();
    // Gives the sectors time to settle around the camera before anything is dropped.
    Seconds(0.1f);
    PickUp* near = pickups->GenerateMoneyOnPoint(glm::vec3(10.f, 0.f, 10.f));
    PickUp* far = pickups->GenerateMoneyOnPoint(glm::vec3(420.f, 0.f, 420.f));
    Seconds(0.1f);
    EXPECT_TRUE(InWorld(near));
    EXPECT_FALSE(InWorld(far)) << "its first check comes at once";
    // The far drop has left the manager's list too, not just the scene.
    EXPECT_EQ(pickups->dropedPickup.size(), 1u);

    // The viewer walks away: once the sectors move, the pick-up left behind goes within 2 s.
    viewer.GetTransform().SetPosition(glm::vec3(400.f, 0.f, 400.f));
    ASSERT_TRUE([&] {
        // Steps until the sector goes inactive, for at most 500 frames of 0.02 s, which is 10 s.
        // The return asks again because the loop may also end by running out of frames.
        for (int i = 0; i < 500 && sectors->IsInActiveSector(near->GetTransform().Position()); ++i) Frames(1, 0.02f);
        return !sectors->IsInActiveSector(near->GetTransform().Position());
    }());
    // The last check may have come just before the sector went inactive, so a full 2 s interval
    // has to pass, with 0.05 s to spare.
    Seconds(2.05f);
    EXPECT_FALSE(InWorld(near));
    EXPECT_TRUE(pickups->dropedPickup.empty());
}

TEST_F(PickUpTest, MissingTemplatesThrowTheirTextsAndABareManagerIsLogged) {
    engine::SceneObject& bare = world->CreateObject("Bare");
    auto* empty = bare.AddComponent<PickUpManager>();
    struct Case {
        std::function<void()> drop;
        const char* text;
    };
    // The calls are stored and run in the loop below, where the exceptions can be caught. The last
    // case uses the full manager, which has rounds for mm9 alone: a filled list without a match
    // has to throw the same text as an empty one.
    const Case cases[] = {
        {[&] { empty->GenerateMoneyOnPoint(glm::vec3(0.f)); }, "Pickup Money not assigned!"},
        {[&] { empty->GenerateBulletsOnPoint(glm::vec3(0.f), AmmoTypes::Rocket); }, "Pickup bullets for weapon Rocket not assigned!"},
        {[&] { empty->GenerateEnergyOnPoint(glm::vec3(0.f)); }, "Energy prefab not assigned!"},
        {[&] { empty->GenerateHealthPackOnPoint(glm::vec3(0.f), PickUpManager::HealthPackType::Medium); },
         "Pickup for Helathpack type of Medium not assigned!"},
        {[&] { pickups->GenerateBulletsOnPoint(glm::vec3(0.f), AmmoTypes::Rocket); }, "Pickup bullets for weapon Rocket not assigned!"},
    };
    for (const Case& c : cases) {
        try {
            c.drop();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no throw for " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }

    // Without any manager in the scene, asking for one makes a bare one, loudly.
    world->DestroyImmediate(&pickups->Owner());
    world->DestroyImmediate(&bare);
    // InstanceOrNull makes nothing, so the scene is still without a manager when Instance is
    // called.
    EXPECT_EQ(PickUpManager::InstanceOrNull(), nullptr);
    engine::LogCapture capture;
    PickUpManager* made = PickUpManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->moneyPickupPrefabs.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "PickUpManager"));
    // The manager that was made is kept: a second call returns it instead of making another.
    EXPECT_EQ(PickUpManager::Instance(), made);
}

}  // namespace
