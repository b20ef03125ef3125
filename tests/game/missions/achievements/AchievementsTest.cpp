// The achievements of a game scene: what each kind counts and when it completes, that it pays
// once, and that its progress outlives a restart.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/ui/Slider.h"
#include "game/combat/EntityManager.h"
#include "game/missions/achievements/AchievmentPanel.h"
#include "game/missions/achievements/CarThiefAchievement.h"
#include "game/missions/achievements/CollectionAchievements.h"
#include "game/missions/achievements/CountingAchievements.h"
#include "game/missions/achievements/TaxiDriverAchievement.h"
#include "game/player/body/Human.h"
#include "game/runtime/BaseProfile.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/damage/VehicleStatus.h"
#include "game/vehicles/tank/DrivableTank.h"
#include "game/missions/QwestWorld.h"

using namespace game;

namespace {

// Puts a registered hero into the world, since kills count by who made them. A test adds its
// achievements, runs one frame to start them, then raises game events on the bus and reads
// achiveParams.
class AchievementsTest : public qwest_test::QwestWorld {
protected:
    void SetUp() override {
        QwestWorld::SetUp();
        MakeHero();
    }
    void TearDown() override {
        // The hero is null when Restart failed inside Reopen, because MakeHero is then skipped.
        // Otherwise he is unregistered while his object still exists, before the base takes the
        // world down.
        if (hero) EntityManager::Instance().UnregisterPlayer(*hero);
        QwestWorld::TearDown();
    }
    void MakeHero() {
        hero = world->CreateObject("Hero").AddComponent<Human>();
        hero->Faction = Faction::Player;
        EntityManager::Instance().RegisterPlayer(*hero);
    }
    // Plays the game being closed and opened again. Pointers to achievements, vehicles and
    // characters from before the call must not be used afterwards, so the tests add their
    // achievements anew under the same names. Callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // because a fatal failure in here only leaves this method, not the test.
    void Reopen() {
        EntityManager::Instance().UnregisterPlayer(*hero);
        hero = nullptr;
        ASSERT_NO_FATAL_FAILURE(Restart());
        MakeHero();
    }
    // An achievement of the scene, listed on the manager (it starts with the next frame).
    template <class T>
    T* Add(const std::string& name, int32_t money = 100) {
        T* a = world->CreateObject(name).AddComponent<T>();
        // The name must be set before the first frame, as the saved progress is looked up under
        // it.
        a->achievementName = name;
        a->Rewards.MoneyReward = money;
        manager->allAchievements.emplace_back(a);
        manager->activeAchievements.emplace_back(a);
        return a;
    }
    // Compares by identity and not by name, since two achievements may share a name.
    bool Active(const Achievement* a) const {
        for (const auto& ref : manager->activeAchievements)
            if (ref.Get() == a) return true;
        return false;
    }
    // Game time passes in quarter-second frames.
    void Seconds(int n) { Frames(n * 4, 0.25f); }
    IEvent& Bus() { return *GameEventManager::Instance().Event; }
    // Only announces a death and does nothing to the victim, so one character can be killed fifty
    // times.
    void Kill(HitEntity* victim, HitEntity* killer) { Bus().NpcKilledEvent({0, 0, 0}, Faction::Gang, victim, killer); }
    int32_t Money() const { return info->GetInfoValue(PlayerInfoType::Money); }
    // Each call makes a new object, so two calls with the same model give two different vehicles
    // of that model. The model is reached through VehicleSpecificPrefab, which here points at a
    // component on the vehicle's own object.
    DrivableVehicle* Vehicle(VehicleList model) {
        engine::SceneObject& o = world->CreateObject(std::string(engine::EnumName(model)));
        auto* specific = o.AddComponent<VehicleSpecific>();
        specific->Name = model;
        auto* vehicle = o.AddComponent<DrivableVehicle>();
        vehicle->VehicleSpecificPrefab.Reset(specific);
        return vehicle;
    }

    Human* hero = nullptr;
};

TEST_F(AchievementsTest, FiftyKillsByTheHeroCompleteTheKillAchievementAndPayOnce) {
    auto* kills = Add<KillAchievement>("Killer");
    Frames(1);
    // The fields are done, count and goal, in that order.
    EXPECT_EQ(kills->achiveParams, (Achievement::SaveLoadAchievmentStruct{false, 0, 50}));
    HitEntity* npc = world->CreateObject("Npc").AddComponent<HitEntity>();
    HitEntity* stranger = world->CreateObject("Stranger").AddComponent<HitEntity>();
    VehicleStatus* car = world->CreateObject("Car").AddComponent<VehicleStatus>();
    // Another's kill, a kill without a killer and a vehicle the hero destroyed count nothing.
    Kill(npc, stranger);
    Kill(npc, nullptr);
    Kill(car, hero);
    EXPECT_EQ(kills->achiveParams.achiveCounter, 0);

    const int32_t before = Money();
    // Stops one short of the goal. Here the fiftieth event itself completes the achievement,
    // unlike the death and level kinds in the next test, which need one event more than the count
    // shows.
    for (int i = 0; i < 49; ++i) Kill(npc, hero);
    EXPECT_FALSE(kills->achiveParams.isDone);
    EXPECT_EQ(Money(), before);
    Kill(npc, hero);
    EXPECT_TRUE(kills->achiveParams.isDone);
    EXPECT_FALSE(Active(kills));
    EXPECT_EQ(Money(), before + 100);
    EXPECT_EQ(panel->HeaderText->GetText(), "Achievment unlocked");
    // Off the active list: more kills neither count nor pay.
    Kill(npc, hero);
    // Calls the handler directly, past the bus, so a finished achievement has to turn the kill
    // down itself and not merely be left out of the event's listeners.
    kills->NpcKilledEvent({0, 0, 0}, Faction::Gang, npc, hero);
    EXPECT_EQ(kills->achiveParams.achiveCounter, 50);
    EXPECT_EQ(Money(), before + 100);
}

// Each kind is brought to one event before its completion, checked to be still open, and then
// given the last event.
TEST_F(AchievementsTest, EachCountingKindCompletesOnItsOwnEvent) {
    struct Case {
        const char* kind;
        Achievement* achievement;
        std::function<void(int)> raise;  // the n-th event, from 1
        int completesOn;
    };
    auto* die = Add<DieAchievment>("Die");
    auto* level = Add<GetLevellAchievement>("Level");
    auto* store = Add<GetStoreAchievement>("Store");
    auto* drown = Add<DrownTankAchievement>("Drown");
    // The achievements start with this frame, so the events are raised only after it.
    Frames(1);
    DrivableVehicle* car = Vehicle(VehicleList::Taxi);
    auto* tank = world->CreateObject("Tank").AddComponent<DrivableTank>();
    const Case cases[] = {
        // The goal is checked before the count: the 21st death completes a goal of 20.
        {"die", die, [&](int) { Bus().PlayerDeadEvent(0); }, 21},
        // Levels 2 to 20 bring the count to the goal; the next level-up completes it.
        {"level", level, [&](int n) { Bus().GetLevelEvent(n + 1); }, 20},
        {"store", store, [&](int) { Bus().GetShopEvent(); }, 10},
        // A car in deep water is no drowned tank.
        {"drown", drown, [&](int n) { Bus().VehicleDrawingEvent(n == 1 ? car : tank); }, 2},
    };
    // For deaths this means 20 events that leave it open and a 21st that completes it. For levels,
    // n + 1 announces levels 2 to 20 first and level 21 last. The check for still being open also
    // shows that the events of the earlier cases did not complete this kind.
    for (const Case& c : cases) {
        for (int n = 1; n < c.completesOn; ++n) c.raise(n);
        EXPECT_FALSE(c.achievement->achiveParams.isDone) << c.kind;
        c.raise(c.completesOn);
        EXPECT_TRUE(c.achievement->achiveParams.isDone) << c.kind;
    }
}

TEST_F(AchievementsTest, AStoreAchievementWithoutAGoalCompletesOnTheFirstPurchase) {
    auto* store = Add<GetStoreAchievement>("Store");
    Frames(1);
    // Overwritten after the starting frame, so that nothing done at start-up can put a goal back.
    store->achiveParams.achiveTarget = 0;
    Bus().GetShopEvent();
    EXPECT_TRUE(store->achiveParams.isDone);
}

TEST_F(AchievementsTest, TheCarThiefCountsEachListedModelOnceAndKeepsWhatIsLeftOverARestart) {
    auto* thief = Add<CarThiefAchievement>("Thief");
    thief->carsYouNeed = {VehicleList::Taxi, VehicleList::Police, VehicleList::Jeep};
    Frames(1);
    // The goal is the length of the list, three models.
    EXPECT_EQ(thief->achiveParams.achiveTarget, 3);
    // The first taxi counts and takes its model off the list. The second taxi is another vehicle
    // of the same model and the van was not listed, so the count stays at 1.
    Bus().GetIntoVehicleEvent(Vehicle(VehicleList::Taxi));
    Bus().GetIntoVehicleEvent(Vehicle(VehicleList::Taxi));
    Bus().GetIntoVehicleEvent(Vehicle(VehicleList::Van));
    EXPECT_EQ(thief->achiveParams.achiveCounter, 1);

    ASSERT_NO_FATAL_FAILURE(Reopen());
    thief = Add<CarThiefAchievement>("Thief");
    // The full list is given again, as a scene would hold it. The saved progress then removes the
    // taxi, leaving two models and a count of 1, and the two remaining rides bring it to 3. They
    // are taken in the reverse of the list's order, which makes no difference.
    thief->carsYouNeed = {VehicleList::Taxi, VehicleList::Police, VehicleList::Jeep};
    Frames(1);
    EXPECT_EQ(thief->carsYouNeed, (std::vector<VehicleList>{VehicleList::Police, VehicleList::Jeep}));
    EXPECT_EQ(thief->achiveParams.achiveCounter, 1);
    Bus().GetIntoVehicleEvent(Vehicle(VehicleList::Jeep));
    Bus().GetIntoVehicleEvent(Vehicle(VehicleList::Police));
    EXPECT_TRUE(thief->achiveParams.isDone);
}

TEST_F(AchievementsTest, TheTaxiDriverAddsUpTaxiRidesOnlyAndKeepsTheTimeOverARestart) {
    auto* taxi = Add<TaxiDriverAchievement>("Taxi");
    Frames(1);
    DrivableVehicle* cab = Vehicle(VehicleList::Taxi);
    Bus().GetIntoVehicleEvent(Vehicle(VehicleList::Van));
    Seconds(60);
    // A minute in a van leaves the full 600 seconds to go.
    EXPECT_FLOAT_EQ(taxi->timeLeft, 600.f);
    // The first ride takes 100 seconds off, the 50 on foot nothing, and the second ride 200, which
    // leaves 600 - 100 - 200 = 300. The death ends the ride without a get-out event, so the last
    // ten seconds do not count either.
    Bus().GetIntoVehicleEvent(cab);
    Seconds(100);
    Bus().GetOutVehicleEvent(cab);
    Seconds(50);
    Bus().GetIntoVehicleEvent(cab);
    Seconds(200);
    Bus().PlayerDeadEvent(0);
    Seconds(10);
    // The second of tolerance leaves room for a frame more or less where a ride starts or ends.
    EXPECT_NEAR(taxi->timeLeft, 300.f, 1.f);

    ASSERT_NO_FATAL_FAILURE(Reopen());
    taxi = Add<TaxiDriverAchievement>("Taxi");
    Frames(1);
    EXPECT_NEAR(taxi->timeLeft, 300.f, 1.f);
    const int32_t before = Money();
    Bus().GetIntoVehicleEvent(Vehicle(VehicleList::Taxi));
    // 290 of the 300 seconds leave about ten, and the next 15 go about five past the end. Both
    // margins are wider than the one-second tolerance above.
    Seconds(290);
    EXPECT_FALSE(taxi->achiveParams.isDone);
    Seconds(15);
    EXPECT_TRUE(taxi->achiveParams.isDone);
    EXPECT_EQ(Money(), before + 100);
}

TEST_F(AchievementsTest, ACollectionAchievementFollowsItsSetAndCompletesOnlyOnItsOwnReward) {
    auto* collections = world->CreateObject("Collections").AddComponent<CollectionPickUpsManager>();
    using Type = CollectionPickUpsManager::CollectionTypes;
    // The totals become the goals and the counts the starting progress: 3 of 6 for Hook and 1 of 4
    // for Biceps. Rope belongs to neither achievement and must not move them.
    collections->totalAmmount = {{Type::Biceps, 4}, {Type::Rope, 5}, {Type::Hook, 6}};
    collections->countAmmount = {{Type::Biceps, 1}, {Type::Rope, 2}, {Type::Hook, 3}};
    auto* hook = Add<GetVelmaroCollectionAchievement>("Hooks");
    auto* biceps = Add<GetVorlanCollectionAchievement>("Biceps");
    Frames(1);
    // The manager started when it was made: the counts are taken at once, and again when it
    // tells of its start-up.
    collections->OnManagerInitAction();
    EXPECT_EQ(hook->achiveParams, (Achievement::SaveLoadAchievmentStruct{false, 3, 6}));
    EXPECT_EQ(biceps->achiveParams, (Achievement::SaveLoadAchievmentStruct{false, 1, 4}));
    // Taking an element moves only the count of its own set, here from 3 to 4.
    collections->OnElementTakenEvent.Invoke(Type::Hook);
    EXPECT_EQ(hook->achiveParams.achiveCounter, 4);
    EXPECT_EQ(biceps->achiveParams.achiveCounter, 1);

    // Completion comes from the reward's name and not from the count: Biceps completes at 1 of 4
    // and Hook at 4 of 6, while Rope completes neither.
    Bus().PickUpCollectionEvent("Rope");
    Bus().PickUpCollectionEvent("Biceps");
    EXPECT_FALSE(hook->achiveParams.isDone);
    EXPECT_TRUE(biceps->achiveParams.isDone);
    Bus().PickUpCollectionEvent("Hook");
    EXPECT_TRUE(hook->achiveParams.isDone);
}

TEST_F(AchievementsTest, ACompletedAchievementStaysCompletedAfterARestartAndPaysNoMore) {
    auto* store = Add<GetStoreAchievement>("Shopper");
    auto* kills = Add<KillAchievement>("Killer");
    Frames(1);
    // Ten purchases reach the store goal, and seven kills leave the other achievement part-way, so
    // the restart has one finished and one open record to bring back.
    for (int i = 0; i < 10; ++i) Bus().GetShopEvent();
    HitEntity* npc = world->CreateObject("Npc").AddComponent<HitEntity>();
    for (int i = 0; i < 7; ++i) Kill(npc, hero);
    ASSERT_TRUE(store->achiveParams.isDone);

    ASSERT_NO_FATAL_FAILURE(Reopen());
    store = Add<GetStoreAchievement>("Shopper");
    kills = Add<KillAchievement>("Killer");
    Frames(1);
    EXPECT_EQ(store->achiveParams, (Achievement::SaveLoadAchievmentStruct{true, 10, 10}));
    // Add put it on the active list again, so it is the starting frame that has to take it off
    // once the record says it is done.
    EXPECT_FALSE(Active(store));
    EXPECT_EQ(kills->achiveParams, (Achievement::SaveLoadAchievmentStruct{false, 7, 50}));
    EXPECT_TRUE(Active(kills));
    // Read after the restart and just before the purchase, so only a second payment could change
    // it.
    const int32_t before = Money();
    Bus().GetShopEvent();
    EXPECT_EQ(Money(), before);
}

TEST_F(AchievementsTest, TwoAchievementsOfOneNameKeepTheirProgressApart) {
    // Has to be in place before the frame below, in which the clash of names is reported.
    engine::LogCapture log;
    auto* first = Add<GetStoreAchievement>("NoNameAchievment");
    auto* second = Add<KillAchievement>("NoNameAchievment");
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another achievement is named \"NoNameAchievment\""));
    // One purchase and three kills give the two records different counts, so a mix-up after the
    // restart would show.
    Bus().GetShopEvent();
    HitEntity* npc = world->CreateObject("Npc").AddComponent<HitEntity>();
    for (int i = 0; i < 3; ++i) Kill(npc, hero);
    // Pausing stores both.
    manager->OnAppPause(true);

    ASSERT_NO_FATAL_FAILURE(Reopen());
    first = Add<GetStoreAchievement>("NoNameAchievment");
    second = Add<KillAchievement>("NoNameAchievment");
    Frames(1);
    // Each gets back its own count and its own goal. With one shared record, both would have read
    // the same values.
    EXPECT_EQ(first->achiveParams, (Achievement::SaveLoadAchievmentStruct{false, 1, 10}));
    EXPECT_EQ(second->achiveParams, (Achievement::SaveLoadAchievmentStruct{false, 3, 50}));
}

TEST_F(AchievementsTest, ADamagedRecordStartsAfreshWithTheKindsGoal) {
    // Written under the achievement's name, where its record is looked up, and before the frame
    // that loads it. Text that cannot be read must count as no record: not done, nothing counted,
    // goal 50.
    engine::Preferences().SetString("Killer", "{not json");
    auto* kills = Add<KillAchievement>("Killer");
    Frames(1);
    EXPECT_EQ(kills->achiveParams, (Achievement::SaveLoadAchievmentStruct{false, 0, 50}));
}

TEST_F(AchievementsTest, TheScreensLineShowsProgressOnlyForAnAchievementWithAGoal) {
    auto* store = Add<GetStoreAchievement>("Shopper");
    // The base kind serves as the achievement without a goal.
    auto* plain = Add<Achievement>("Plain");
    Frames(1);
    for (int i = 0; i < 3; ++i) Bus().GetShopEvent();

    auto* item = world->CreateObject("Line").AddComponent<AchievementPanelItem>();
    const auto text = [&](const char* name) { return world->CreateObject(name).AddComponent<engine::Text>(); };
    item->AchievName.Reset(text("Name"));
    item->AchievDescription.Reset(text("Description"));
    item->StatusText.Reset(text("Status"));
    item->StatusSlider.Reset(world->CreateObject("Slider").AddComponent<engine::Slider>());
    item->DoneContrainer.Reset(&world->CreateObject("Done"));
    item->NotDoneContainer.Reset(&world->CreateObject("NotDone"));

    // Three purchases against a goal of ten set the text, the slider's range and its value alike.
    // The slider is display only, hence not interactable.
    item->Init(*store);
    EXPECT_EQ(item->AchievName->GetText(), "Shopper");
    EXPECT_EQ(item->StatusText->GetText(), "3 / 10");
    EXPECT_TRUE(item->StatusSlider->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(item->StatusSlider->MaxValue, 10.f);
    EXPECT_FLOAT_EQ(item->StatusSlider->Value(), 3.f);
    EXPECT_FALSE(item->StatusSlider->Interactable);
    EXPECT_TRUE(item->NotDoneContainer->ActiveSelf());
    EXPECT_FALSE(item->DoneContrainer->ActiveSelf());

    // The same line is filled again, so Init has to hide the slider that the previous achievement
    // showed.
    item->Init(*plain);
    EXPECT_FALSE(item->StatusSlider->Owner().ActiveSelf());
    AchievmentInfo brief;
    // A brief has no done or open state to show, so both containers must go off, including the one
    // that was on before. The name is the one an AchievmentInfo has when nothing is set.
    item->InitInfo(brief);
    EXPECT_EQ(item->AchievName->GetText(), "NoNameAchievment");
    EXPECT_FALSE(item->DoneContrainer->ActiveSelf());
    EXPECT_FALSE(item->NotDoneContainer->ActiveSelf());
}

}  // namespace
